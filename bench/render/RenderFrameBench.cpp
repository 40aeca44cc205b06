// Cost of one rendered frame of a city-sized scene under the engine (runtime frame, scene
// gathering, renderer, interface, present), against a bare OpenGL loop drawing the same
// triangles with everything batched in advance. Runs on whatever OpenGL the display has;
// under xvfb-run that is Mesa's software renderer. GLACIVAR_BENCH_PICTURES=DIR writes a
// picture of each side there, to check that both draw the same scene;
// GLACIVAR_BENCH_QUALITY=0|1|2 picks the engine's quality level (2, the highest, by default;
// the bare loop always draws the highest level's shadows).
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "app/WindowLoop.h"
#include "bench/render/BareRenderer.h"
#include "bench/render/BenchScene.h"
#include "bench/support/RatioReporter.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using bench::BenchScene;
using engine::GameObject;
using engine::Vector3;

// Simulated seconds per frame. It is fixed, so the animation depends on the number of frames drawn
// and not on how fast a side draws them.
constexpr float kStep = 1.0f / 60.0f;

// Reads a clock as seconds: 2 s and 500000000 ns give 2.5. Callers use only the difference between
// two readings of the same clock.
double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Moves one ball along the path given by BenchScene. It keeps its own time, advanced by kStep per
// Update, so the first Update places the ball for t = 1/60 and not for t = 0. Until then the
// object hasn't been put on its path.
class Mover : public engine::Component {
public:
    int index = 0;
    float time = 0.0f;
    void Update() override {
        time += kStep;
        transform()->SetPosition(BenchScene::MoverPosition(index, time));
    }
};

// Turns the scene description into engine objects, in a runtime whose services and window are
// already set up. Whatever is changed here has to be matched in the bare loop, or the two sides no
// longer draw the same picture and their ratio loses its meaning.
void BuildScene(engine::Runtime& rt, const BenchScene& scene) {
    engine::RenderWorld& world = engine::RenderWorld::Of(rt);
    GameObject* cam = rt.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(scene.cameraPosition);
    cam->transform()->SetEulerAngles(scene.cameraEuler);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->farClipPlane = scene.farClip;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = scene.background;
    GameObject* sun = rt.CreateObject("Sun");
    sun->transform()->SetEulerAngles(scene.sunEuler);
    sun->AddComponent<engine::Light>();

    // One material per colour, shared by all boxes of that colour, so 2001 boxes use 8 materials.
    std::shared_ptr<engine::Material> boxMaterials[BenchScene::kBoxColours];
    for (int c = 0; c < BenchScene::kBoxColours; ++c) {
        boxMaterials[c] = engine::Material::Lit(BenchScene::BoxColour(c));
    }
    for (const BenchScene::Box& b : scene.boxes) {
        GameObject* o = world.CreatePrimitive(rt, engine::PrimitiveType::Box, "Box");
        o->transform()->SetPosition(b.position);
        o->transform()->SetLocalScale(b.scale);
        o->GetComponent<engine::MeshRenderer>()->SetMaterial(boxMaterials[b.colour]);
    }
    std::shared_ptr<engine::Material> moverMaterials[BenchScene::kMoverColours];
    for (int c = 0; c < BenchScene::kMoverColours; ++c) {
        moverMaterials[c] = engine::Material::Lit(BenchScene::MoverColour(c));
    }
    // Movers take their colours in consecutive runs: 200 / 4 = 50, so movers 0 to 49 get colour 0
    // and mover 199 gets 199 / 50 = 3. The mover count must stay a multiple of the colour count;
    // with 202 movers, index 201 would give 4, past the end of the array.
    const int perColour = BenchScene::kMovers / BenchScene::kMoverColours;
    for (int i = 0; i < BenchScene::kMovers; ++i) {
        GameObject* o = world.CreatePrimitive(rt, engine::PrimitiveType::Sphere, "Mover");
        o->transform()->SetLocalScale({2, 2, 2});
        o->GetComponent<engine::MeshRenderer>()->SetMaterial(moverMaterials[i / perColour]);
        o->AddComponent<Mover>()->index = i;
    }
    for (int l = 0; l < BenchScene::kLines; ++l) {
        auto* line = rt.CreateObject("Line")->AddComponent<engine::LineRenderer>();
        std::vector<Vector3> points;
        for (int p = 0; p < BenchScene::kLinePoints; ++p) {
            points.push_back(BenchScene::LinePoint(l, p));
        }
        line->SetPositions(points);
        line->startWidth = line->endWidth = 0.3f;
    }
    for (int s = 0; s < BenchScene::kParticleSystems; ++s) {
        rt.BeginBuild();
        GameObject* o = rt.CreateObject("Sparks");
        o->transform()->SetPosition(BenchScene::EmitterPosition(s));
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        // The burst alone asks for the full 100 particles, and 20 per second living 5 seconds also
        // makes 100, so the settings aim at the particle count the scene declares.
        ps->maxParticles = BenchScene::kParticlesEach;
        ps->startLifetime = 5.0f;
        ps->rateOverTime = 20.0f;
        ps->burstCount = BenchScene::kParticlesEach;
        ps->startSpeed = 2.0f;
        ps->startSize = 0.8f;
        rt.EndBuild();
    }

    GameObject* root = rt.CreateObject("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    // Widgets become children of the canvas in the order the scene lists them, images before
    // labels. An empty text is what marks a widget as an image.
    for (const BenchScene::Widget& w : scene.widgets) {
        GameObject* o = rt.CreateObject(w.text.empty() ? "Image" : "Label", root->transform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(w.size);
        rect->SetAnchoredPosition(w.position);
        if (w.text.empty()) {
            o->AddComponent<engine::Image>()->color = w.color;
        } else {
            auto* text = o->AddComponent<engine::Text>();
            text->text = w.text;
            text->fontSize = 28;
            text->color = w.color;
        }
    }
}

struct FrameCosts {
    double cpuMsPerFrame = 0.0;   // every thread of the process (the software rasteriser too)
    double mainMsPerFrame = 0.0;  // the main thread only
};

// Runs `frame` for the benchmark's iterations and returns the CPU cost per frame. Both sides go
// through here, so they share the same warm-up and the same clocks. Wall time is left to the
// benchmark library, which starts timing when the loop over `state` begins; opening the window and
// warming up are therefore not in it.
template <class FrameFn>
FrameCosts Measure(benchmark::State& state, FrameFn frame) {
    for (int i = 0; i < 30; ++i) {
        frame();  // warm up: shaders, uploads, the glyph atlas
    }
    // Read after the warm-up, so that one-time work doesn't count towards the average.
    const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double main0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    FrameCosts c;
    // At least 1, which keeps the divisions below finite if no iteration ran.
    const double n = static_cast<double>(frames > 0 ? frames : 1);
    c.cpuMsPerFrame = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1000.0 / n;
    c.mainMsPerFrame = (Seconds(CLOCK_THREAD_CPUTIME_ID) - main0) * 1000.0 / n;
    // A rate counter is divided by the elapsed time when reported, so passing the frame count
    // yields frames per second.
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = c.cpuMsPerFrame;
    state.counters["main_ms"] = c.mainMsPerFrame;
    return c;
}

// CPU costs by benchmark name, kept for the summary in main. The library may call a benchmark
// function several times while it looks for a long enough iteration count; each call overwrites
// the entry, so the last one stays.
std::map<std::string, FrameCosts>& Costs() {
    static std::map<std::string, FrameCosts> costs;
    return costs;
}

// Times the engine side. Each call builds a new runtime, window and scene. The window is declared
// after the runtime and so is destroyed before it.
void BM_EngineFrame(benchmark::State& state) {
    const BenchScene scene;
    engine::Runtime rt;
    auto& input = rt.AddService<engine::Input>();
    rt.AddService<engine::UiSystem>(rt, input);
    app::WindowOptions options;
    options.width = BenchScene::kWidth;
    options.height = BenchScene::kHeight;
    // Waiting for the display's refresh would cap the frame rate and hide the real cost of a
    // frame.
    options.vsync = false;
    options.resizable = false;
    options.requireDisplay = false;
    std::string error;
    auto window = app::GameWindow::Open(rt, options, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildScene(rt, scene);
    if (const char* q = std::getenv("GLACIVAR_BENCH_QUALITY")) {
        // atoi turns text that isn't a number into 0, which selects level 0.
        engine::QualitySettings::Of(rt).SetQualityLevel(std::atoi(q));
    }
    engine::GlRenderer& renderer = window->renderer();
    // The picture is taken before Measure, so neither the extra frame nor writing the file is
    // timed.
    if (const char* dir = std::getenv("GLACIVAR_BENCH_PICTURES")) {
        rt.Frame(kStep);  // the movers and the particles take their places first
        window->SaveScreenshot(std::string(dir) + "/engine.png");
    }
    Costs()["BM_EngineFrame"] = Measure(state, [&] {
        window->PumpEvents();
        rt.Frame(kStep);
        window->Present();
        // Waits until the GPU has finished, so each frame pays for its own drawing and doesn't
        // leave it queued for a later one. The bare loop waits in the same way.
        renderer.gl().Finish();
    });
    // Read once after the timed loop, so these counters are a single reading and not an average
    // over frames.
    const engine::RenderStats& s = renderer.stats();
    state.counters["draws"] = s.drawCalls;
    state.counters["tris"] = static_cast<double>(s.triangles);
}

void BM_BareFrame(benchmark::State& state) {
    // The renderer keeps a reference to the scene, so the scene is declared first and outlives it.
    const BenchScene scene;
    bench::BareRenderer bare(scene);
    if (!bare.Open()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // Set before Measure, so the first warm-up frame writes the picture and the timed frames
    // don't.
    if (const char* dir = std::getenv("GLACIVAR_BENCH_PICTURES")) {
        bare.picturePath = std::string(dir) + "/bare.png";
    }
    Costs()["BM_BareFrame"] = Measure(state, [&] { bare.Frame(kStep); });
}

// Wall time decides the results and the iteration count, since CPU time would leave out waiting
// for the GPU. Each benchmark runs for at least 3 seconds to even out slow frames.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    engine::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf(
        "\n%d static boxes, %d moving objects, %d lines, %d particles, %d widgets at %dx%d\n",
        BenchScene::kStaticBoxes, BenchScene::kMovers, BenchScene::kLines,
        BenchScene::kParticleSystems * BenchScene::kParticlesEach,
        BenchScene::kImages + BenchScene::kTexts, BenchScene::kWidth, BenchScene::kHeight);
    const std::map<std::string, double>& milliseconds = reporter.realTimes;
    // The comparison needs both results; if either is missing, for example because a command-line
    // filter left it out, only the scene's size is printed.
    const auto a = milliseconds.find("BM_EngineFrame");
    const auto b = milliseconds.find("BM_BareFrame");
    if (a != milliseconds.end() && b != milliseconds.end()) {
        const FrameCosts& ours = Costs()["BM_EngineFrame"];
        const FrameCosts& bare = Costs()["BM_BareFrame"];
        // 1000 / time gives frames per second only for times in milliseconds, the unit set at
        // registration: 8 ms is 125 fps.
        std::printf("engine %7.2f ms/frame (%5.1f fps), cpu %7.2f ms, main thread %7.2f ms\n",
                    a->second, 1000.0 / a->second, ours.cpuMsPerFrame, ours.mainMsPerFrame);
        std::printf("bare   %7.2f ms/frame (%5.1f fps), cpu %7.2f ms, main thread %7.2f ms\n",
                    b->second, 1000.0 / b->second, bare.cpuMsPerFrame, bare.mainMsPerFrame);
        // The engine's cost over the bare loop's: 1.00 means equal, and 2.00 means the engine
        // takes twice as long.
        std::printf("ratio  frame time %.2f, cpu %.2f, main thread %.2f\n", a->second / b->second,
                    ours.cpuMsPerFrame / bare.cpuMsPerFrame,
                    ours.mainMsPerFrame / bare.mainMsPerFrame);
    }
    return 0;
}

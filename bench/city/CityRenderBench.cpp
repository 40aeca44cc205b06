// Frames of the city in a 1280x720 window, from a busy avenue at street level and from a tower
// roof, at each quality level: the engine (runtime frame, renderer, present) against a bare
// OpenGL loop that draws the same meshes with the same passes (BareCityRenderer). Under
// xvfb-run this is Mesa's software rasteriser; the goals are the engine within 1.5x of the bare
// loop, and medium quality at 30 frames a second or better.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/WindowLoop.h"
#include "bench/city/BareCityRenderer.h"
#include "bench/city/CityDrawList.h"
#include "bench/support/RatioReporter.h"
#include "content/ContentData.h"
#include "content/city/CityBuilder.h"
#include "core/GameLayers.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

using bench::CityView;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Used for the engine's camera and for the bare loop's draw list, so both leave out the same
// layer.
constexpr uint32_t kGameplayMask = ~(1u << game::layers::MapPlane);

// Reads a clock as seconds. Measure passes CPU-time clocks, whose readings mean something only as
// differences.
double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The two views, from places of the city's layout.
CityView ViewOf(const content::CityLayout& city, const std::string& name) {
    CityView v;
    // Any name other than "street" gets the roof view. The far clip keeps its CityView default,
    // which EngineCity copies to its camera.
    if (name == "street") {
        // In the right lane of the avenue past the bank, looking up the street.
        const content::Place* p = city.FindPlace("crossing.4.3");
        // The offset is along the world's axes, not turned by the place's heading: sideways into
        // lane 1, at eye height, and 25 units back along z.
        v.position = p->position + engine::Vector3{city.streets.LaneOffset(1), 1.7f, -25.0f};
        v.euler = {3.0f, 0.0f, 0.0f};
    } else {
        // On the helipad tower's roof, looking out over downtown.
        const content::Place* p = city.FindPlace("helipad.pad");
        v.position = p->position + engine::Vector3{0.0f, 2.0f, 0.0f};
        v.euler = {14.0f, 215.0f, 0.0f};
    }
    return v;
}

// Per-frame figures of one benchmark, kept for the table that main prints: cpuMs covers all
// threads of the process, mainMs only the thread that runs the frames.
struct Costs {
    double cpuMs = 0.0;
    double mainMs = 0.0;
    double draws = 0.0;
};
// Keyed by benchmark name, such as "Engine/street/q0". The library may call a benchmark several
// times while it looks for an iteration count; each call overwrites the entry, so the last run is
// the one kept.
std::map<std::string, Costs>& AllCosts() {
    static std::map<std::string, Costs> costs;
    return costs;
}

// Runs one frame function under the benchmark's timer and stores its CPU cost under the given
// name. The warm-up frames come before the clocks are read and before the timed loop, so they
// count in neither.
template <class FrameFn>
void Measure(benchmark::State& state, const std::string& name, FrameFn frame) {
    for (int i = 0; i < 20; ++i) {
        frame();  // warm up: shaders, uploads
    }
    // Both CPU clocks are read because a software rasteriser can work on threads of its own: that
    // time shows in the process clock but not in the thread clock.
    const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double main0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    // At least 1, so the divisions below hold even if no frame ran.
    const double n = static_cast<double>(frames > 0 ? frames : 1);
    Costs& c = AllCosts()[name];
    c.cpuMs = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1000.0 / n;
    c.mainMs = (Seconds(CLOCK_THREAD_CPUTIME_ID) - main0) * 1000.0 / n;
    // A rate counter is divided by the elapsed time, which is wall time here because of
    // UseRealTime: 90 frames in 3 seconds show as 30.
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["main_ms"] = c.mainMs;
}

// Sets up a whole engine with window, city and camera on every call, all of it outside the timed
// loop. A window that fails to open skips the benchmark with the reason.
void EngineCity(benchmark::State& state, std::string view, int quality) {
    engine::Runtime rt;
    rt.AddService<engine::Input>();
    rt.AddService<engine::PhysicsWorld>();
    app::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.resizable = false;
    options.requireDisplay = false;
    std::string error;
    auto window = app::GameWindow::Open(rt, options, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const content::CityLayout city = content::BuildCity(rt, content::DataFile("city.json"));
    engine::QualitySettings::Of(rt).SetQualityLevel(quality);
    const CityView v = ViewOf(city, view);
    engine::GameObject* eye = rt.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition(v.position);
    eye->transform()->SetEulerAngles(v.euler);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->farClipPlane = v.farClip;
    camera->cullingMask = kGameplayMask;
    // The picture takes a frame of its own before Measure, so writing it is not timed. View
    // "street" at quality 1 goes to engine-street-q1.png.
    if (const char* dir = std::getenv("GLACIVAR_BENCH_PICTURES")) {
        rt.Frame(kStep);
        window->SaveScreenshot(std::string(dir) + "/engine-" + view + "-q" +
                               std::to_string(quality) + ".png");
    }
    const std::string name = "Engine/" + view + "/q" + std::to_string(quality);
    Measure(state, name, [&] {
        window->PumpEvents();
        rt.Frame(kStep);
        window->Present();
        // Waits until GL has carried out the frame's commands; without it the timer could stop
        // while drawing is still queued.
        window->renderer().gl().Finish();
    });
    // Must follow Measure: the counts are those the renderer holds after the last frame.
    AllCosts()[name].draws = window->renderer().stats().drawCalls;
    state.counters["draws"] = window->renderer().stats().drawCalls;
    state.counters["ktris"] = static_cast<double>(window->renderer().stats().triangles) / 1000.0;
}

// The runtime here is only the source of the scene: the draw list is taken from it once, and no
// engine frame is run. The quality levels come from a separate settings object set to the same
// level as in EngineCity.
void BareCity(benchmark::State& state, std::string view, int quality) {
    engine::Runtime rt;
    const content::CityLayout city = content::BuildCity(rt, content::DataFile("city.json"));
    const bench::CityDrawList list = bench::CityDrawList::From(rt, kGameplayMask);
    engine::QualitySettings levels;
    levels.SetQualityLevel(quality);
    bench::BareCityRenderer bare(list, levels.current(), kWidth, kHeight);
    if (!bare.Open()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const CityView v = ViewOf(city, view);
    if (const char* dir = std::getenv("GLACIVAR_BENCH_PICTURES")) {
        bare.picturePath =
            std::string(dir) + "/bare-" + view + "-q" + std::to_string(quality) + ".png";
    }
    const std::string name = "Bare/" + view + "/q" + std::to_string(quality);
    Measure(state, name, [&] { bare.Frame(v); });
    AllCosts()[name].draws = bare.drawCalls;
    state.counters["draws"] = bare.drawCalls;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    // Two views, three levels and two sides make 12 benchmarks. The names matter: the table at the
    // end finds each pair again by the same "Engine/" and "Bare/" strings.
    for (const std::string view : {"street", "rooftop"}) {
        for (int q = 0; q < 3; ++q) {
            const std::string tail = view + "/q" + std::to_string(q);
            benchmark::RegisterBenchmark(("Engine/" + tail).c_str(), EngineCity, view, q)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(2.0);
            benchmark::RegisterBenchmark(("Bare/" + tail).c_str(), BareCity, view, q)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(2.0);
        }
    }
    benchmark::Initialize(&argc, argv);
    // True when arguments are left over that the library did not take, such as a mistyped flag.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    engine::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-8s %-4s %18s %18s %7s %12s %8s\n", "view", "qual", "engine ms (fps)",
                "bare ms (fps)", "ratio", "main ms e/b", "draws e/b");
    for (const std::string view : {"street", "rooftop"}) {
        for (int q = 0; q < 3; ++q) {
            const std::string tail = view + "/q" + std::to_string(q);
            const auto e = reporter.realTimes.find("Engine/" + tail);
            const auto b = reporter.realTimes.find("Bare/" + tail);
            // A pair with one side missing, for example after a filter on the command line, gets
            // no row.
            if (e == reporter.realTimes.end() || b == reporter.realTimes.end()) {
                continue;
            }
            // References into a std::map stay valid when the next lookup adds an entry.
            const Costs& ce = AllCosts()["Engine/" + tail];
            const Costs& cb = AllCosts()["Bare/" + tail];
            // Times are taken as milliseconds: 30 against 20 prints 33.3 and 50.0 frames a second
            // and a ratio of 1.50.
            std::printf(
                "%-8s q%-3d %8.2f (%5.1f)    %8.2f (%5.1f)    %5.2f  %5.2f/%5.2f  %4.0f/%4.0f\n",
                view.c_str(), q, e->second, 1000.0 / e->second, b->second, 1000.0 / b->second,
                e->second / b->second, ce.mainMs, cb.mainMs, ce.draws, cb.draws);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process, over all benchmarks
    // that ran.
    std::printf("peak resident size: %.0f MB (the city, its window and the GL driver's copies)\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}

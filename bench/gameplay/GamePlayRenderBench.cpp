// Frames of free roaming in a 1280x720 window at each quality level: the whole game (the
// runtime's frame with the traffic, the walkers and the interface, the renderer, present)
// against a bare OpenGL loop (BareCityRenderer) drawing the same meshes the gameplay camera
// sees, from the same place, with the interface the player sees over them (BareInterface:
// the game's interface triangles and pictures, the small map's picture among them, so the
// bare loop draws the map once). Under xvfb-run this is Mesa's software rasteriser; the goal
// is the game within 1.5x of the bare loop. Both windows stay open and the loops take turns
// in short slices, so changes in the machine's load fall on both alike. It also prints where
// a game frame goes, pass by pass, and checks that a frame with the map pictures kept is the
// same as one with them drawn afresh.
//   xvfb-run -a -s "-screen 0 1920x1080x24" glacivar_bench_gameplay_render [seconds]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "app/WindowLoop.h"
#include "bench/city/BareCityRenderer.h"
#include "bench/city/CityDrawList.h"
#include "bench/gameplay/BareInterface.h"
#include "core/GameLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/PassTimes.h"
#include "platform/runtime/FrameTimers.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr uint32_t kGameplayMask = ~(1u << game::layers::MapPlane);

constexpr const char* kMenuToFreeRoaming = R"(wait 1
click @AcceptPrivacy
wait 4
click @OnHeroSelectionPlayButtonClicked
wait 1
click @OnFreeModeButtonClicked
wait 1
click @OnModeSelectionPlayButtonClicked
wait 3
click @SwitchScene
wait 12
)";

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "gameplay render bench: %s\n", why.c_str());
    std::exit(1);
}

// Time and frames of one of the loops, added up over the slices it ran.
struct Stopwatch {
    double seconds = 0.0;
    int frames = 0;

    // Runs `frame` for at least `budget` seconds (and at least one frame).
    template <class Frame>
    void Run(double budget, Frame frame) {
        const double start = Now();
        do {
            frame();
            ++frames;
        } while (Now() - start < budget);
        seconds += Now() - start;
    }
    double ms() const { return frames > 0 ? seconds * 1000.0 / frames : 0.0; }
};

// The loops take turns in short slices, so a change in the machine's load while the
// benchmark runs falls on all of them alike.
constexpr int kRounds = 6;

struct Level {
    double engineMs = 0.0;
    double bareMs = 0.0;
    int engineDraws = 0;
    int bareDraws = 0;
    int picturesKept = 0;      // map pictures the last frame left as they were
    bool keptMatches = false;  // the screen with kept map pictures equals a fresh drawing
    double cityOnlyMs = 0.0;   // the bare loop without the interface
    // Where a game frame goes, from a second, timed run: the runtime's frame without its
    // rendering step, then the renderer pass by pass (each pass ended by a glFinish).
    double simulationMs = 0.0;
    std::array<double, engine::PassTimes::kPasses> passMs{};
};

// Frames with the runtime's and the renderer's timers on: what the frame spends outside
// drawing, and in each of the renderer's passes.
void TimeParts(engine::Runtime& rt, app::GameWindow& window, Level& level, int frames) {
    engine::FrameTimers& timers = rt.frameTimers();
    engine::PassTimes& passes = window.renderer().passTimes();
    timers.Reset();
    passes.Reset();
    timers.SetEnabled(true);
    passes.SetEnabled(true);
    for (int i = 0; i < frames; ++i) {
        window.PumpEvents();
        rt.Frame(kStep);
        window.Present();
        window.renderer().gl().Finish();
    }
    timers.SetEnabled(false);
    passes.SetEnabled(false);
    double simulation = 0.0;
    for (size_t p = 0; p < engine::FrameTimers::kPhases; ++p) {
        if (static_cast<engine::FramePhase>(p) != engine::FramePhase::Rendering) {
            simulation += timers.Seconds(static_cast<engine::FramePhase>(p));
        }
    }
    level.simulationMs = simulation * 1000.0 / std::max<double>(1.0, timers.frames());
    for (size_t p = 0; p < engine::PassTimes::kPasses; ++p) {
        level.passMs[p] = passes.MsPerFrame(static_cast<engine::RenderPass>(p));
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Error);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    const fs::path dir =
        fs::temp_directory_path() / ("gameplay-render-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "settings.json") << R"({"worldClockUrl": "http://127.0.0.1:9/"})";

    std::vector<Level> levels(3);
    bench::CityDrawList list;
    bench::CityView view;
    bench::InterfaceFrame hud;
    {
        app::Options options;
        options.mode = app::RunMode::Window;
        options.dataDir = dir.string();
        app::Game game(options, dir.string());
        engine::Runtime& rt = game.runtime();
        app::WindowOptions settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        settings.resizable = false;
        settings.requireDisplay = false;
        std::string error;
        std::unique_ptr<app::GameWindow> window = app::GameWindow::Open(rt, settings, &error);
        if (!window) {
            Fail(error);
        }
        // Through the menu into free roaming without drawing (the frames are the same).
        window->renderer().drawEveryFrame = false;
        const app::ScriptPlay played =
            app::PlayScript(rt, kMenuToFreeRoaming, "render", kStep, [&] {
                window->PumpEvents();
                rt.Frame(kStep);
            });
        if (played.status != app::ScriptDriver::Status::Finished ||
            rt.Find("ThirdPersonCamera") == nullptr) {
            Fail("free roaming did not start: " + played.failure);
        }
        window->renderer().drawEveryFrame = true;
        const auto gameFrame = [&] {
            window->PumpEvents();
            rt.Frame(kStep);
            window->Present();
            window->renderer().gl().Finish();
        };
        for (int i = 0; i < 20; ++i) {
            gameFrame();  // shaders, uploads, and the interface built
        }
        // What the gameplay camera sees, from where, and the interface over it.
        engine::GameObject* eye = rt.Find("ThirdPersonCamera");
        const auto* camera = eye->GetComponent<engine::Camera>();
        view.position = eye->transform()->position();
        view.euler = eye->transform()->eulerAngles();
        view.fieldOfView = camera->fieldOfView;
        view.nearClip = camera->nearClipPlane;
        view.farClip = camera->farClipPlane;
        list = bench::CityDrawList::From(rt, camera->cullingMask & kGameplayMask);
        hud = bench::InterfaceFrame::From(window->renderer());

        const char* pictures = std::getenv("GLACIVAR_BENCH_PICTURES");
        for (int q = 0; q < 3; ++q) {
            Level& level = levels[static_cast<size_t>(q)];
            engine::QualitySettings::Of(rt).SetQualityLevel(q);
            engine::QualitySettings quality;
            quality.SetQualityLevel(q);
            bench::BareCityRenderer bare(list, quality.current(), kWidth, kHeight);
            bench::BareInterface interface(hud);
            if (!bare.Open() || !interface.Open(bare.gl())) {
                Fail("the bare loop could not open its window");
            }
            // The player sees the interface over the city: the bare loop draws it too.
            const auto withInterface = [&](int width, int height) {
                interface.Draw(width, height);
            };
            const auto bareFrame = [&] { bare.Frame(view); };
            for (int i = 0; i < 20; ++i) {
                bareFrame();
            }
            window->MakeCurrent();
            for (int i = 0; i < 20; ++i) {
                gameFrame();
            }
            Stopwatch ours, full, city;
            const double slice = seconds / kRounds;
            for (int r = 0; r < kRounds; ++r) {
                window->MakeCurrent();
                ours.Run(slice, gameFrame);
                bare.MakeCurrent();
                bare.overlay = withInterface;
                full.Run(slice, bareFrame);
                bare.overlay = nullptr;
                city.Run(slice, bareFrame);
            }
            level.engineMs = ours.ms();
            level.bareMs = full.ms();
            level.cityOnlyMs = city.ms();
            if (pictures != nullptr) {
                bare.picturePath =
                    std::string(pictures) + "/gameplay-bare-q" + std::to_string(q) + ".png";
                bareFrame();
                bare.overlay = withInterface;
                bare.picturePath =
                    std::string(pictures) + "/gameplay-bare-ui-q" + std::to_string(q) + ".png";
                bareFrame();
            }
            bare.overlay = withInterface;
            bareFrame();
            level.bareDraws = bare.drawCalls + interface.drawCalls;
            interface.Release();

            window->MakeCurrent();
            gameFrame();
            level.engineDraws = static_cast<int>(window->renderer().stats().drawCalls);
            level.picturesKept = static_cast<int>(window->renderer().stats().picturesKept);
            TimeParts(rt, *window, level, 30);
            // The same frame twice, keeping the map pictures and drawing them afresh.
            std::vector<uint8_t> kept, fresh;
            window->renderer().DrawFrame(rt);
            window->renderer().ReadPixels(kept);
            window->renderer().keepPictures = false;
            window->renderer().DrawFrame(rt);
            window->renderer().ReadPixels(fresh);
            window->renderer().keepPictures = true;
            level.keptMatches = !kept.empty() && kept == fresh;
            if (pictures != nullptr) {
                window->SaveScreenshot(std::string(pictures) + "/gameplay-q" + std::to_string(q) +
                                       ".png");
            }
        }
        window.reset();
    }
    fs::remove_all(dir);

    std::printf("free roaming at 1280x720, the game against the bare loop on the same meshes\n");
    std::printf("and the same interface (the city alone: without the interface)\n");
    std::printf("%-8s %18s %18s %7s %10s %12s %6s %5s\n", "quality", "game ms (fps)",
                "bare ms (fps)", "ratio", "draws g/b", "city alone", "ratio", "maps");
    for (int q = 0; q < 3; ++q) {
        const Level& l = levels[static_cast<size_t>(q)];
        std::printf("q%-7d %8.2f (%5.1f)    %8.2f (%5.1f)    %5.2f  %4d/%4d %9.2f ms %6.2f %5s\n",
                    q, l.engineMs, 1000.0 / l.engineMs, l.bareMs, 1000.0 / l.bareMs,
                    l.engineMs / l.bareMs, l.engineDraws, l.bareDraws, l.cityOnlyMs,
                    l.engineMs / l.cityOnlyMs, l.keptMatches ? "same" : "DIFF");
    }
    std::printf(
        "goal: the game within 1.5x of the bare loop; maps: the screen with the kept map\n"
        "picture is the same as with the map drawn afresh\n");
    std::printf("\nwhere a game frame goes, ms (timed apart, each pass ended by a glFinish)\n");
    std::printf("%-8s %6s %10s", "quality", "kept", "simulation");
    for (size_t p = 0; p < engine::PassTimes::kPasses; ++p) {
        std::printf(" %15s", engine::RenderPassName(static_cast<engine::RenderPass>(p)));
    }
    std::printf("\n");
    for (int q = 0; q < 3; ++q) {
        const Level& l = levels[static_cast<size_t>(q)];
        std::printf("q%-7d %6d %10.2f", q, l.picturesKept, l.simulationMs);
        for (const double ms : l.passMs) {
            std::printf(" %15.2f", ms);
        }
        std::printf("\n");
    }
    return 0;
}

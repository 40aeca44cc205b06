// Frames of free roaming in a 1280x720 window at each quality level: the whole game (the
// runtime's frame with the traffic, the walkers and the interface, the renderer, present)
// against a bare OpenGL loop (BareCityRenderer) drawing the same meshes the gameplay camera
// sees, taken at the end of the engine's frames, from the same place. Under xvfb-run this is
// Mesa's software rasteriser; the goal is the game within 1.5x of the bare loop.
//   xvfb-run -a -s "-screen 0 1920x1080x24" glacivar_bench_gameplay_render [seconds]
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameScriptTarget.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "app/WindowLoop.h"
#include "bench/city/BareCityRenderer.h"
#include "bench/city/CityDrawList.h"
#include "core/GameLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRenderer.h"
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

// Milliseconds a frame of `frame` over at least `seconds`, after a warm-up.
template <class Frame>
double MsPerFrame(double seconds, Frame frame) {
    for (int i = 0; i < 20; ++i) {
        frame();  // shaders, uploads
    }
    const double start = Now();
    int frames = 0;
    while (Now() - start < seconds || frames < 10) {
        frame();
        ++frames;
    }
    return (Now() - start) * 1000.0 / frames;
}

struct Level {
    double engineMs = 0.0;
    double bareMs = 0.0;
    int engineDraws = 0;
    int bareDraws = 0;
};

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
        app::Script script;
        if (!app::ParseScript(kMenuToFreeRoaming, script, error)) {
            Fail(error);
        }
        app::GameScriptTarget target(rt, nullptr);
        app::ScriptDriver driver(std::move(script), "render", target);
        double realTime = 0.0;
        app::ScriptDriver::Status status;
        while ((status = driver.Step(realTime)) == app::ScriptDriver::Status::Running) {
            window->PumpEvents();
            rt.Frame(kStep);
            realTime += kStep;
        }
        if (status != app::ScriptDriver::Status::Finished ||
            rt.Find("ThirdPersonCamera") == nullptr) {
            Fail("free roaming did not start: " + driver.failure());
        }
        window->renderer().drawEveryFrame = true;
        for (int q = 0; q < 3; ++q) {
            engine::QualitySettings::Of(rt).SetQualityLevel(q);
            levels[static_cast<size_t>(q)].engineMs = MsPerFrame(seconds, [&] {
                window->PumpEvents();
                rt.Frame(kStep);
                window->Present();
                window->renderer().gl().Finish();
            });
            levels[static_cast<size_t>(q)].engineDraws = window->renderer().stats().drawCalls;
            if (const char* pictures = std::getenv("GLACIVAR_BENCH_PICTURES")) {
                window->SaveScreenshot(std::string(pictures) + "/gameplay-q" + std::to_string(q) +
                                       ".png");
            }
        }
        // What the gameplay camera sees now, and from where.
        engine::GameObject* eye = rt.Find("ThirdPersonCamera");
        const auto* camera = eye->GetComponent<engine::Camera>();
        view.position = eye->transform()->position();
        view.euler = eye->transform()->eulerAngles();
        view.fieldOfView = camera->fieldOfView;
        view.nearClip = camera->nearClipPlane;
        view.farClip = camera->farClipPlane;
        list = bench::CityDrawList::From(rt, camera->cullingMask & kGameplayMask);
        window.reset();
    }
    for (int q = 0; q < 3; ++q) {
        engine::QualitySettings quality;
        quality.SetQualityLevel(q);
        bench::BareCityRenderer bare(list, quality.current(), kWidth, kHeight);
        if (!bare.Open()) {
            Fail("the bare loop could not open its window");
        }
        if (const char* pictures = std::getenv("GLACIVAR_BENCH_PICTURES")) {
            bare.picturePath =
                std::string(pictures) + "/gameplay-bare-q" + std::to_string(q) + ".png";
        }
        levels[static_cast<size_t>(q)].bareMs = MsPerFrame(seconds, [&] { bare.Frame(view); });
        levels[static_cast<size_t>(q)].bareDraws = bare.drawCalls;
    }
    fs::remove_all(dir);

    std::printf("free roaming at 1280x720, the game against the bare loop on the same meshes\n");
    std::printf("%-8s %18s %18s %7s %10s\n", "quality", "game ms (fps)", "bare ms (fps)", "ratio",
                "draws g/b");
    for (int q = 0; q < 3; ++q) {
        const Level& l = levels[static_cast<size_t>(q)];
        std::printf("q%-7d %8.2f (%5.1f)    %8.2f (%5.1f)    %5.2f  %4d/%4d\n", q, l.engineMs,
                    1000.0 / l.engineMs, l.bareMs, 1000.0 / l.bareMs, l.engineMs / l.bareMs,
                    l.engineDraws, l.bareDraws);
    }
    std::printf("goal: the game within 1.5x of the bare loop\n");
    return 0;
}

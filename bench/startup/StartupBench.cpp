// How long the game takes to start and to put the hero in the player's hands, headless (the
// same work a window does, without drawing), on a data directory whose consent is given:
//   - cold start: the program run that stops at once (process, libraries, services, the
//     boot scene), and in the process the game made and stepped until the main menu is up;
//   - Play to control: from the mission list's Play (and from the loading screen's tap to go
//     on) until the hero's controls are up. Headless frames follow each other at once, so the
//     times are the work; the game seconds column is what a window adds by waiting (the
//     loading screen, the intro flight).
//   glacivar_bench_startup [runs]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Times {
    double programRun = 0.0;     // a run of the program that stops at once
    double toMenu = 0.0;         // in process: the game made and stepped until the menu is up
    double menuGame = 0.0;       // game seconds of it
    double playToControl = 0.0;  // from the mission list's Play
    double playGame = 0.0;
    double goToControl = 0.0;  // from the loading screen's tap
    double goGame = 0.0;
    double longestFrame = 0.0;  // the dearest single frame after the tap
};

void Fail(const std::string& why) {
    std::fprintf(stderr, "startup bench: %s\n", why.c_str());
    std::exit(1);
}

bool Play(engine::Runtime& rt, const char* text) {
    const app::ScriptPlay played = app::PlayScript(rt, text, "startup", kFrame);
    if (played.status != app::ScriptDriver::Status::Finished) {
        Fail(played.failure);
    }
    return true;
}

// Frames until `done`, at most `limit` game seconds; returns the game seconds, keeps the
// longest frame.
double FramesUntil(engine::Runtime& rt, const std::function<bool()>& done, double limit,
                   double& longest) {
    double game = 0.0;
    while (!done()) {
        if (game > limit) {
            Fail("gave up waiting after " + std::to_string(limit) + " game seconds");
        }
        const Clock::time_point start = Clock::now();
        rt.Frame(kFrame);
        longest = std::max(longest, Since(start));
        game += kFrame;
    }
    return game;
}

bool ActiveScene(engine::Runtime& rt, const char* name) {
    return rt.activeScene() != nullptr && rt.activeScene()->name == name;
}

Times Measure(const std::string& program, const fs::path& dir) {
    Times t;
    // A run that stops at once.
    const std::string command = "'" + program + "' --headless --seconds 0 --data-dir '" +
                                dir.string() + "' >/dev/null 2>&1";
    Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0) {
        Fail("the program run failed: " + command);
    }
    t.programRun = Since(start);

    // The game made and stepped until the main menu's first frame.
    start = Clock::now();
    app::Options options;
    options.mode = app::RunMode::Headless;
    options.dataDir = dir.string();
    app::Game game(options, dir.string());
    engine::Runtime& rt = game.runtime();
    double longest = 0.0;
    t.menuGame = FramesUntil(
        rt, [&] { return ActiveScene(rt, "MainMenu"); }, 30.0, longest);
    rt.Frame(kFrame);
    t.toMenu = Since(start);

    // The menu's way to the first mission's list.
    Play(rt,
         "wait 4\nclick @OnHeroSelectionPlayButtonClicked\nwait 1\n"
         "click @OnModeSelectionPlayButtonClicked\nwait 1\n");
    auto controls = [&] { return rt.Find("Canvas/PlayerControls") != nullptr; };
    start = Clock::now();
    longest = 0.0;
    Play(rt, "click @OnLevelSelectionPlayClicked\nwait 3\n");
    const double loading = Since(start);
    const Clock::time_point go = Clock::now();
    Play(rt, "click @SwitchScene\n");
    t.goGame = FramesUntil(rt, controls, 60.0, longest);
    t.goToControl = Since(go);
    t.playToControl = loading + t.goToControl;
    t.playGame = 3.0 + t.goGame;
    t.longestFrame = longest;
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Error);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const fs::path program = fs::canonical("/proc/self/exe").parent_path() / "../../app/glacivar";
    if (!fs::exists(program)) {
        Fail("no program at " + program.string());
    }
    const fs::path dir = fs::temp_directory_path() / ("startup-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "settings.json") << R"({"worldClockUrl": "http://127.0.0.1:9/"})";
    // Give the consent once, so every measured start goes from the boot screen to the menu.
    {
        app::Options options;
        options.mode = app::RunMode::Headless;
        options.dataDir = dir.string();
        app::Game game(options, dir.string());
        Play(game.runtime(), "wait 1\nclick @AcceptPrivacy\nwait 5\n");
        game.Shutdown();
    }
    std::vector<Times> all;
    for (int i = 0; i < runs; ++i) {
        all.push_back(Measure(program.string(), dir));
    }
    fs::remove_all(dir);
    // The best of the runs: a busy machine only ever adds.
    auto best = [&](double Times::*field) {
        double b = all.front().*field;
        for (const Times& t : all) {
            b = std::min(b, t.*field);
        }
        return b;
    };
    std::printf("%-34s %10s %12s %8s %8s\n", "step", "real s", "game s", "goal s", "ratio");
    auto row = [](const char* what, double real, double game, double goal) {
        std::printf("%-34s %10.3f %12.2f %8.2f %8.2f\n", what, real, game, goal, real / goal);
    };
    row("program run that stops at once", best(&Times::programRun), 0.0, 0.5);
    row("cold start to the main menu", best(&Times::toMenu), best(&Times::menuGame), 0.5);
    row("mission list's Play to control", best(&Times::playToControl), best(&Times::playGame), 2.0);
    row("loading screen's tap to control", best(&Times::goToControl), best(&Times::goGame), 2.0);
    std::printf("longest frame after the tap: %.3f s\n", best(&Times::longestFrame));
    std::printf("best of %d runs; the ratio is real time over the goal (under 1 meets it)\n", runs);
    return 0;
}

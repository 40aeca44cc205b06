/*
 * Runs the autopilot over a set of missions and turns the outcome into an exit code. Unlocking
 * comes first, on a store object of its own that is gone before Game starts on the same data
 * directory. Game and then the autopilot on its runtime are built next, and either the window
 * callback or the loop here steps them. They are taken down in reverse.
 */
#include "app/AutoplayRunner.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "app/Game.h"
#include "app/HeadlessLoop.h"
#include "autopilot/Autopilot.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Runtime.h"

namespace app {
namespace {

constexpr const char* kLockSuffix = "_isLocked";

std::string LockKey(int mission) {
    return "Level" + std::to_string(mission) + kLockSuffix;
}

}  // namespace

// A key the store does not have reads as 1 and so counts as locked. For the list 3, 9 on a fresh
// store, 3 opens Level2 and Level3, then 9 finds those open and reports Level4 to Level9. For 5, 6
// only 5 is handled, since 6 has its predecessor in the list.
bool UnlockAskedMissions(const std::string& dataDir, const std::vector<int>& missions,
                         std::ostream& out) {
    engine::PlayerPrefs store(dataDir + "/prefs.sqlite3");
    bool changed = false;
    for (const int m : missions) {
        const bool reachedByThisRun =
            std::find(missions.begin(), missions.end(), m - 1) != missions.end();
        if (m <= 1 || reachedByThisRun || store.GetInt(LockKey(m), 1) == 0) {
            continue;
        }
        int from = 0;
        for (int k = 2; k <= m; ++k) {
            if (store.GetInt(LockKey(k), 1) != 0) {
                store.SetInt(LockKey(k), 0);
                from = from == 0 ? k : from;
                changed = true;
            }
        }
        out << "autoplay: Level" << m << " was locked; unlocked "
            << (from == m ? "it" : "Level" + std::to_string(from) + " to Level" + std::to_string(m))
            << " in the store" << std::endl;
    }
    return !changed || store.Save();
}

int RunAutoplay(const Options& options, const std::string& dataDir, std::ostream& out,
                std::ostream& err, const AutoplayWindow& window) {
    if (options.autoplayWindow && !window) {
        err << "glacivar: autoplay --window needs the program's window\n";
        return 1;
    }
    if (!UnlockAskedMissions(dataDir, options.autoplayMissions, out)) {
        err << "glacivar: cannot save the unlocked missions in " << dataDir << "\n";
        return 1;
    }
    std::string error;
    Options run = options;
    // Game makes sound and opens addresses only when the mode is Window, so the copy gets a mode
    // that Game tells apart.
    run.mode = options.autoplayWindow ? RunMode::Window : RunMode::Headless;
    Game game(run, dataDir);
    if (!game.CanSave(&error)) {
        err << "glacivar: " << error << "\n";
        return 1;
    }
    autopilot::AutoplayRequest request;
    request.missions = options.autoplayMissions;
    request.tutorial = options.autoplayTutorial;
    request.calls = options.autoplayCalls;
    engine::Runtime& runtime = game.runtime();
    auto autopilot = std::make_unique<autopilot::Autopilot>(runtime, request, out);
    autopilot::Autopilot& pilot = *autopilot;
    if (options.autoplayVerbose) {
        pilot.ShowProgress(&err);
    }

    int windowCode = 0;
    if (options.autoplayWindow) {
        windowCode = window(runtime, options, [&pilot] { return pilot.Step(); });
    } else {
        // As fast as the simulation steps: the same fixed frames as any headless run.
        while (pilot.Step() && !runtime.quitRequested()) {
            runtime.Frame(LoopSettings::kFrameStep);
        }
    }
    // Read while pilot still refers to a live object. A window failure wins over the autopilot's
    // own code, and a run stopped before the autopilot finished, as by a quit request, gives 3.
    const int code = windowCode != 0 ? windowCode : pilot.finished() ? pilot.exitCode() : 3;
    autopilot.reset();  // its hands leave the controls before the game goes
    game.Shutdown();
    return code;
}

}  // namespace app

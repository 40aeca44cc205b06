#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}

namespace app {

// Plays the game in a window at real speed, calling `step` before each frame until it says
// stop; returns 0, or 1 when no window could be had. The program gives one (app/WindowLoop);
// without it autoplay --window cannot run.
using AutoplayWindow =
    std::function<int(engine::Runtime&, const Options&, const std::function<bool()>& step)>;

// `glacivar autoplay`: the autopilot plays the missions asked for, the tutorial and call
// missions through the player's controls, on the data directory's progress. Headless it steps
// the game with the fixed frame step as fast as it can; with --window a person watches it at
// real speed. Prints a line per mission and a closing line on `out`; returns 0 when every
// mission asked for was won, 3 otherwise, 1 when it could not run.
int RunAutoplay(const Options& options, const std::string& dataDir, std::ostream& out,
                std::ostream& err, const AutoplayWindow& window = {});

// Before the game starts: a mission asked for that the store has not unlocked, with the one
// before it not asked for (so no win of this run can unlock it), gets the missions up to it
// unlocked in the preference store, as `glacivar prefs set LevelN_isLocked int 0` would. Says
// so on `out` for each range it unlocks; false when the store could not be saved.
bool UnlockAskedMissions(const std::string& dataDir, const std::vector<int>& missions,
                         std::ostream& out);

}  // namespace app

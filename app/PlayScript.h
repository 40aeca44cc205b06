#pragma once

#include <functional>
#include <string>

#include "app/HeadlessLoop.h"
#include "app/ScriptDriver.h"

namespace engine {
class Runtime;
}

namespace app {

// How a script played by PlayScript ended.
struct ScriptPlay {
    ScriptDriver::Status status = ScriptDriver::Status::Finished;  // Finished, Quit or Failed
    std::string failure;  // "NAME:LINE: what went wrong" when it failed
};

// Plays a script's text to its end from where the game stands, its waits counting frames of
// `step` seconds from this call: the way benchmarks, previews and scene tests drive the game
// through the menu. `frame`, when given, runs each frame in place of a bare
// runtime.Frame(step), for a caller that pumps a window's events or presents around it. A
// line that does not parse fails before the first frame; a step that fails ends the script
// there, the game as that step left it.
ScriptPlay PlayScript(engine::Runtime& runtime, const std::string& text, const std::string& name,
                      float step = LoopSettings::kFrameStep,
                      const std::function<void()>& frame = {});

}  // namespace app

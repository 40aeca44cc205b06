/*
 * Parses the text, then alternates one driver step with one game frame until the driver reports
 * something other than Running.
 */
#include "app/PlayScript.h"

#include <utility>

#include "app/GameScriptTarget.h"
#include "app/Script.h"
#include "platform/runtime/Runtime.h"

namespace app {

ScriptPlay PlayScript(engine::Runtime& runtime, const std::string& text, const std::string& name,
                      float step, const std::function<void()>& frame) {
    Script script;
    std::string error;
    if (!ParseScript(text, script, error)) {
        return {ScriptDriver::Status::Failed, name + ":" + error};
    }
    GameScriptTarget target(runtime, nullptr);
    ScriptDriver driver(std::move(script), name, target);
    double realTime = 0.0;
    ScriptDriver::Status status;
    while ((status = driver.Step(realTime)) == ScriptDriver::Status::Running) {
        if (frame) {
            frame();
        } else {
            runtime.Frame(step);
        }
        // The script's clock is the sum of the steps played, not wall time: with a step of 0.5,
        // `wait 1` lets two frames pass.
        realTime += step;
    }
    return {status, status == ScriptDriver::Status::Failed ? driver.failure() : std::string()};
}

}  // namespace app

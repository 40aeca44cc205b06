/*
 * Steps the runtime with a fixed frame time until a quit request, the end of the script or the
 * time limit. The script is stepped before the limit is tested, so it still gets its turn at the
 * last moment, and with a limit of 0 no frame runs.
 */
#include "app/HeadlessLoop.h"

#include "platform/runtime/Runtime.h"

namespace app {

LoopOutcome RunFixedLoop(engine::Runtime& runtime, const LoopSettings& settings) {
    // Summed steps can land just short of the limit, such as 0.9999999 against 1, and would
    // otherwise cost an extra frame.
    constexpr double kEpsilon = 1e-6;
    bool scriptDone = settings.script == nullptr;
    while (!runtime.quitRequested()) {
        const double now = runtime.time().unscaledTime;
        if (!scriptDone) {
            switch (settings.script->Step(now)) {
                case ScriptDriver::Status::Running:
                    break;
                case ScriptDriver::Status::Finished:
                    scriptDone = true;
                    break;
                case ScriptDriver::Status::Quit:
                    return {};
                case ScriptDriver::Status::Failed:
                    return {2, settings.script->failure()};
            }
            // A finished script ends the run unless --seconds asks for more.
            if (scriptDone && settings.seconds < 0.0) {
                return {};
            }
        }
        if (settings.seconds >= 0.0 && now + kEpsilon >= settings.seconds) {
            return {};
        }
        runtime.Frame(LoopSettings::kFrameStep);
        if (settings.afterFrame) {
            settings.afterFrame();
        }
    }
    return {};
}

}  // namespace app

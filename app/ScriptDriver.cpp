/*
 * Plays the commands as a state machine that is resumed by each Step call, with the caller running
 * a game frame after every Running. The next command's index, an open wait's deadline and the
 * settle frames still owed carry over between calls. Commands that need no frames run one after
 * another within a single step.
 */
#include "app/ScriptDriver.h"

namespace app {
namespace {

// Real time advances in float frame steps; this keeps `wait 1` at 60 frames.
constexpr double kWaitEpsilon = 1e-6;

}  // namespace

// The index stays on the failed command, so another Step would run it again; callers stop at
// Failed.
ScriptDriver::Status ScriptDriver::Fail(const ScriptCommand& cmd, const std::string& message) {
    // The message may repeat the line's argument; both are shown as excerpts.
    failure_ = ScriptExcerpt(name_, 200) + ":" + std::to_string(cmd.line) + ": " +
               ScriptExcerpt(message, 200) + " (\"" + ScriptExcerpt(cmd.text) + "\")";
    return Status::Failed;
}

ScriptDriver::Status ScriptDriver::Step(double realTime) {
    using Kind = ScriptCommand::Kind;
    // Settle frames run out before the next command is looked at, so a wait after a click starts
    // counting once the click has settled.
    if (settleFrames_ > 0) {
        --settleFrames_;
        return Status::Running;
    }
    while (next_ < script_.commands.size()) {
        const ScriptCommand& cmd = script_.commands[next_];
        std::string problem;
        switch (cmd.kind) {
            case Kind::Wait:
                // The deadline is fixed on the first visit only; later steps compare against it.
                // `wait 0` passes within the same step.
                if (!waiting_) {
                    waiting_ = true;
                    waitUntil_ = realTime + cmd.seconds;
                }
                if (realTime + kWaitEpsilon < waitUntil_) {
                    return Status::Running;
                }
                waiting_ = false;
                break;
            case Kind::Click:
                // A leading '@' names an operation and is stripped; anything else is a path.
                problem = cmd.argument[0] == '@' ? target_.ClickOperation(cmd.argument.substr(1))
                                                 : target_.ClickPath(cmd.argument);
                break;
            case Kind::Press:
                problem = target_.Press(cmd.argument);
                break;
            case Kind::Release:
                problem = target_.Release(cmd.argument);
                break;
            case Kind::Tap:
                problem = target_.Tap(cmd.argument);
                break;
            case Kind::Axis:
                problem = target_.Axis(cmd.argument, cmd.value);
                break;
            case Kind::Dump:
                problem = target_.Dump(cmd.argument);
                break;
            case Kind::Screenshot:
                problem = target_.Screenshot(cmd.argument);
                break;
            case Kind::Quit:
                ++next_;
                return Status::Quit;
        }
        if (!problem.empty()) {
            return Fail(cmd, problem);
        }
        ++next_;
        if (const int settle = target_.SettleFrames(cmd.kind == Kind::Click); settle > 0) {
            // Returning Running already lets one frame pass. For a settle of 2, one is left over:
            // the next step uses it up and the one after runs the next command.
            settleFrames_ = settle - 1;
            return Status::Running;
        }
    }
    return Status::Finished;
}

}  // namespace app

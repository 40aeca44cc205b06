#pragma once

#include <string>

#include "app/Script.h"
#include "app/ScriptTarget.h"

namespace app {

// Plays a script against the game between frames. Step() runs every command up to the
// next unfinished wait; waits count real seconds of the loop.
class ScriptDriver {
public:
    enum class Status { Running, Finished, Quit, Failed };

    ScriptDriver(Script script, std::string scriptName, ScriptTarget& target)
        : script_(std::move(script)), name_(std::move(scriptName)), target_(target) {}

    Status Step(double realTime);
    // Why the script failed: "FILE:LINE: message".
    const std::string& failure() const { return failure_; }

private:
    Status Fail(const ScriptCommand& cmd, const std::string& message);

    Script script_;
    std::string name_;
    ScriptTarget& target_;
    size_t next_ = 0;
    int settleFrames_ = 0;
    bool waiting_ = false;
    double waitUntil_ = 0.0;
    std::string failure_;
};

}  // namespace app

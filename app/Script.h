#pragma once

#include <string>
#include <vector>

namespace app {

// One line of a QA script.
struct ScriptCommand {
    enum class Kind { Wait, Click, Press, Release, Tap, Axis, Dump, Screenshot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;      // 1-based, for messages
    std::string text;  // the line as written
    std::string argument;
    double seconds = 0.0;  // wait
    float value = 0.0f;    // axis
};

struct Script {
    std::vector<ScriptCommand> commands;
};

// Parses a script: one command a line; blank lines and lines starting with '#' are skipped.
// Returns false with "LINE: reason" in error for the first bad line.
bool ParseScript(const std::string& source, Script& out, std::string& error);

}  // namespace app

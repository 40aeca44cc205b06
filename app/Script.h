#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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
// Returns false with "LINE: reason" in error for the first bad line; the line is quoted as
// an excerpt (below).
bool ParseScript(const std::string& source, Script& out, std::string& error);

// Text from a script as it may be shown on a terminal: control characters become '?', and
// past `limit` bytes it is cut (at a character boundary) with "..." after it.
std::string ScriptExcerpt(std::string_view text, size_t limit = 80);

// The most a script file may hold; a longer one (or a device that never ends) is refused.
inline constexpr size_t kMaxScriptBytes = 1024 * 1024;

}  // namespace app

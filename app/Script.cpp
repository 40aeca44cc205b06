/*
 * Turns script text into a list of commands, one line at a time. Each line is trimmed, split at
 * its first blank into a verb and the rest, and the rest is checked as that verb requires. The
 * first bad line ends the parse, leaving the commands before it in the output. Whether a named
 * button or path exists is not checked here; that shows when the command runs.
 */
#include "app/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {
namespace {

// The carriage return counts as blank because getline strips only the newline, so scripts with
// Windows line ends parse the same.
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) {
        return "";
    }
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool ParseNumber(const std::string& text, double& out) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

// The limit counts bytes of the text alone; the "..." comes on top, so a cut result can be three
// bytes longer.
std::string ScriptExcerpt(std::string_view text, size_t limit) {
    size_t length = text.size();
    if (length > limit) {
        // Reading text[length] below stays in range because the text is longer than the limit.
        // With limit 2, "aé" (three bytes) would be cut inside the "é", so the length drops to 1
        // and the result is "a...".
        length = limit;
        // Back off a cut that would fall inside a UTF-8 character.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::string out(text.substr(0, length));
    for (char& c : out) {
        // Where char is signed, the bytes of a UTF-8 character are negative and would pass for
        // control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            c = '?';
        }
    }
    return length < text.size() ? out + "..." : out;
}

bool ParseScript(const std::string& source, Script& out, std::string& error) {
    using Kind = ScriptCommand::Kind;
    std::istringstream in(source);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so messages give the line's number
        // in the source.
        ++lineNumber;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // A verb standing alone finds no blank; substr then takes the whole line and the rest is
        // empty.
        const size_t space = line.find_first_of(" \t");
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
        auto bad = [&](const std::string& why) {
            error = std::to_string(lineNumber) + ": " + why + " (\"" + ScriptExcerpt(line) + "\")";
            return false;
        };
        ScriptCommand cmd;
        cmd.line = lineNumber;
        cmd.text = line;
        cmd.argument = rest;
        if (verb == "wait") {
            cmd.kind = Kind::Wait;
            if (!ParseNumber(rest, cmd.seconds) || cmd.seconds < 0.0) {
                return bad("wait needs a number of seconds");
            }
        } else if (verb == "click" || verb == "press" || verb == "release" || verb == "tap" ||
                   verb == "dump" || verb == "screenshot") {
            if (rest.empty()) {
                return bad(verb + " needs an argument");
            }
            cmd.kind = verb == "click"     ? Kind::Click
                       : verb == "press"   ? Kind::Press
                       : verb == "release" ? Kind::Release
                       : verb == "tap"     ? Kind::Tap
                       : verb == "dump"    ? Kind::Dump
                                           : Kind::Screenshot;
        } else if (verb == "axis") {
            cmd.kind = Kind::Axis;
            // Splits at the last blank, so an axis name may hold blanks itself: "Mouse X 0.5"
            // gives "Mouse X" and 0.5. A lone "0.5" has no separator and is refused.
            const size_t sep = rest.find_last_of(" \t");
            double v = 0.0;
            if (sep == std::string::npos || !ParseNumber(Trim(rest.substr(sep)), v) ||
                std::fabs(v) > 1000.0) {
                return bad("axis needs a name and a value");
            }
            cmd.argument = Trim(rest.substr(0, sep));
            cmd.value = static_cast<float>(v);
        } else if (verb == "quit") {
            if (!rest.empty()) {
                return bad("quit takes no argument");
            }
            cmd.kind = Kind::Quit;
        } else {
            return bad("unknown command '" + ScriptExcerpt(verb, 24) + "'");
        }
        out.commands.push_back(std::move(cmd));
    }
    return true;
}

}  // namespace app

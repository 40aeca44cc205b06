/*
 * Checks the verb and its argument count before opening the store, then lists, reads or changes
 * it. The verbs that change something edit the store through its object and end in one shared save
 * step, whose result becomes the exit code. A value for `set` is parsed in full before the store
 * is touched.
 */
#include "app/PrefsCommand.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/prefs/PlayerPrefs.h"

namespace app {
namespace {

constexpr const char* kPrefsUsage =
    "usage: glacivar prefs list | get KEY | set KEY int|float|string VALUE | delete KEY | reset";

// Parses into a long long first, so the range test sees the true value: "2147483648" fits there
// but is refused as an int. `out` is left alone on failure.
bool ParseInt(const std::string& text, int& out) {
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // strtoll on an empty text leaves `end` at the terminator, just as a complete parse does, so
    // emptiness needs its own test. Trailing text such as the "x" of "12x" stops the parse early
    // and is caught by `*end`.
    if (text.empty() || *end != '\0' || errno != 0 || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ParseFloat(const std::string& text, float& out) {
    // strtof sets errno on a range error but never clears it, so a stale value would make a good
    // number fail. "1e39" is too large for a float and is refused.
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // The game's floats are levels and distances: "nan" and "inf" are never one of them.
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kPrefsUsage << "\n";
        return 2;
    }
    const std::string& verb = args[0];
    const size_t n = args.size();
    // The counts include the verb itself, so `set KEY TYPE VALUE` makes four.
    const bool shapeOk = (verb == "list" && n == 1) || (verb == "get" && n == 2) ||
                         (verb == "set" && n == 4) || (verb == "delete" && n == 2) ||
                         (verb == "reset" && n == 1);
    if (!shapeOk) {
        err << kPrefsUsage << "\n";
        return 2;
    }
    // Only `set` could create an empty key; `get` and `delete` merely look theirs up and report it
    // when it isn't there.
    if (verb == "set" && args[1].empty()) {
        err << "a key cannot be empty\n";
        return 2;
    }
    engine::PlayerPrefs prefs(dataDir + "/prefs.sqlite3");
    // A change that did not reach the file is a failure, whatever the reason (logged above).
    auto save = [&prefs, &err]() {
        if (prefs.Save()) {
            return 0;
        }
        err << "the change was not saved to " << prefs.Path() << "\n";
        return 1;
    };
    if (verb == "list") {
        for (const engine::PrefEntry& e : prefs.Entries()) {
            out << e.key << "\t" << engine::PrefEntry::TypeName(e.type) << "\t" << e.Text() << "\n";
        }
        return 0;
    }
    const std::string& key = args[1];
    if (verb == "get") {
        for (const engine::PrefEntry& e : prefs.Entries()) {
            if (e.key == key) {
                out << e.Text() << "\n";
                return 0;
            }
        }
        err << "no key '" << key << "'\n";
        return 1;
    }
    if (verb == "delete") {
        // Checked first so that a mistyped key ends with code 1 and no save, instead of passing
        // for a successful delete.
        if (!prefs.HasKey(key)) {
            err << "no key '" << key << "'\n";
            return 1;
        }
        prefs.DeleteKey(key);
        return save();
    }
    if (verb == "reset") {
        prefs.DeleteAll();
        return save();
    }
    // set KEY TYPE VALUE
    const auto type = engine::PrefEntry::TypeFromName(args[2]);
    const std::string& value = args[3];
    // An unknown type name gives an empty optional, which has to be turned away before the switch
    // dereferences it.
    if (!type) {
        err << "type must be int, float or string, not '" << args[2] << "'\n";
        return 2;
    }
    // Each numeric case parses before it sets, so a bad value returns 2 with the key as it was:
    // `int 1.5` stops at the point and is refused.
    switch (*type) {
        case engine::PrefEntry::Type::Int: {
            int v = 0;
            if (!ParseInt(value, v)) {
                err << "'" << value << "' is not a whole number in the int range\n";
                return 2;
            }
            prefs.SetInt(key, v);
            break;
        }
        case engine::PrefEntry::Type::Float: {
            float v = 0.0f;
            if (!ParseFloat(value, v)) {
                err << "'" << value << "' is not a number\n";
                return 2;
            }
            prefs.SetFloat(key, v);
            break;
        }
        case engine::PrefEntry::Type::String:
            prefs.SetString(key, value);
            break;
    }
    return save();
}

}  // namespace app

/*
 * Turns the argument list into Options or an error text, in one pass from left to right followed
 * by checks across options. The pass picks the mode from words such as autoplay and stores values;
 * the end settles the modes that depend on run options and refuses combinations that clash. Order
 * matters for the autoplay options, which are known only once the word autoplay has been read. A
 * failed result can still carry options read before the error, so callers have to look at the
 * error first.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "autopilot/MissionList.h"

namespace app {
namespace {

// Takes the text only if strtod uses it up to the end: 2.5 passes, 2.5s stops at the s and fails.
// errno is cleared first because strtod leaves it alone on success; 1e999 sets it. The finite test
// refuses inf and nan, which strtod does accept. On failure out keeps its value.
bool ParseSeconds(const std::string& text, double& out) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end == nullptr || *end != '\0' || errno != 0 || !std::isfinite(v) ||
        v < 0.0) {
        return false;
    }
    out = v;
    return true;
}

// For 1280x720 the x is at index 4 and the first strtol must stop exactly there, so 12a0x720
// fails. Missing numbers need no test of their own: x720 and 1280x give a 0 that falls below the
// minimum, and a number too large for long is clamped by strtol and exceeds the maximum. w and h
// change only when both sides pass.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    char* end = nullptr;
    const long pw = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) {
        return false;
    }
    const long ph = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || pw < 320 || ph < 240 || pw > 7680 || ph > 4320) {
        return false;
    }
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

constexpr int kMaxCalls = 50;

}  // namespace

const char* UsageText() {
    return "usage:\n"
           "  glacivar                                  play in a window\n"
           "  glacivar --headless [--seconds S] [--script FILE] [--dump FILE|-]\n"
           "  glacivar --screenshot FILE.png [--seconds S] [--script FILE]\n"
           "  glacivar prefs list | get KEY | set KEY int|float|string VALUE | delete KEY | reset\n"
           "  glacivar notifications                    the scheduled reminders\n"
           "  glacivar autoplay [--missions LIST] [--tutorial] [--calls N] [--window] [--verbose]\n"
           "                                            the autopilot plays (LIST: 1-30, 7, "
           "3,5,9-12)\n"
           "common:\n"
           "  --data-dir DIR           saved data (default $XDG_DATA_HOME/glacivar)\n"
           "  --platform desktop|android|ios\n"
           "  --size WxH               window size (default 1280x720)\n"
           "  --fullscreen             start in fullscreen\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Held apart from o.mode, which has to stay Window during the loop for notifications and
    // autoplay to be accepted; the mode is set from it at the end.
    bool headless = false;
    // Tells a list given with --missions from none, for the default further down.
    bool missionsGiven = false;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own i, so the value is not read again as an option. The next
        // argument is taken whatever it looks like, which lets --dump receive a lone dash.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "prefs" && o.mode != RunMode::Prefs) {
            o.mode = RunMode::Prefs;
            // Everything after "prefs" belongs to it, except the common options.
            for (++i; i < args.size(); ++i) {
                // A --data-dir with nothing after it goes to prefsArgs like the rest.
                if (args[i] == "--data-dir" && i + 1 < args.size()) {
                    o.dataDir = args[++i];
                } else {
                    o.prefsArgs.push_back(args[i]);
                }
            }
            break;
        } else if (a == "notifications" && o.mode == RunMode::Window) {
            o.mode = RunMode::Notifications;
        } else if (a == "autoplay" && o.mode == RunMode::Window) {
            o.mode = RunMode::Autoplay;
        } else if (a == "--missions" && o.mode == RunMode::Autoplay) {
            std::string why;
            if (!value(v)) {
                return fail("--missions needs a list such as 1-30, 7 or 3,5,9-12");
            }
            const auto missions = autopilot::ParseMissionList(v, &why);
            if (!missions) {
                return fail("--missions: " + why);
            }
            o.autoplayMissions = *missions;
            missionsGiven = true;
        } else if (a == "--tutorial" && o.mode == RunMode::Autoplay) {
            o.autoplayTutorial = true;
        } else if (a == "--calls" && o.mode == RunMode::Autoplay) {
            char* end = nullptr;
            // With no value n is -1 and v stays empty, so the test below refuses it before looking
            // at end. Text such as 7x leaves end at the x; 0 and 51 fail the range.
            const long n = value(v) ? std::strtol(v.c_str(), &end, 10) : -1;
            if (v.empty() || end == nullptr || *end != '\0' || n < 1 || n > kMaxCalls) {
                return fail("--calls needs a number of call missions from 1 to " +
                            std::to_string(kMaxCalls));
            }
            o.autoplayCalls = static_cast<int>(n);
        } else if (a == "--window" && o.mode == RunMode::Autoplay) {
            o.autoplayWindow = true;
        } else if (a == "--verbose" && o.mode == RunMode::Autoplay) {
            o.autoplayVerbose = true;
        } else if (a == "--help" || a == "-h") {
            // Ends parsing at once, so what follows --help is not checked, while an error before
            // it has already been returned.
            o.mode = RunMode::Help;
            return result;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--seconds") {
            double s = 0.0;
            if (!value(v) || !ParseSeconds(v, s)) {
                return fail("--seconds needs a number of seconds (0 or more)");
            }
            o.seconds = s;
        } else if (a == "--script") {
            if (!value(o.scriptPath) || o.scriptPath.empty()) {
                return fail("--script needs a file");
            }
        } else if (a == "--dump") {
            if (!value(o.dumpPath) || o.dumpPath.empty()) {
                return fail("--dump needs a file or -");
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath) || o.screenshotPath.empty()) {
                return fail("--screenshot needs a .png file");
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) {
                return fail("--data-dir needs a directory");
            }
        } else if (a == "--platform") {
            if (!value(o.platform) ||
                (o.platform != "desktop" && o.platform != "android" && o.platform != "ios")) {
                return fail("--platform is desktop, android or ios");
            }
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, o.width, o.height)) {
                return fail("--size is WIDTHxHEIGHT, such as 1920x1080");
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    if (o.mode == RunMode::Prefs) {
        return result;
    }
    if (o.mode == RunMode::Notifications) {
        if (headless || !o.screenshotPath.empty() || !o.scriptPath.empty()) {
            return fail("notifications only lists; it takes no run options");
        }
        return result;
    }
    if (o.mode == RunMode::Autoplay) {
        // o.seconds is tested for presence, not value, so --seconds 0 is refused here as well.
        if (headless || !o.screenshotPath.empty() || !o.scriptPath.empty() || !o.dumpPath.empty() ||
            o.seconds) {
            return fail("autoplay plays by itself; it takes no run options (--window shows it)");
        }
        // The whole career unless only the tutorial or calls were asked for.
        if (!missionsGiven && !o.autoplayTutorial && o.autoplayCalls == 0) {
            for (int m = 1; m <= 30; ++m) {
                o.autoplayMissions.push_back(m);
            }
        }
        return result;
    }
    if (headless && !o.screenshotPath.empty()) {
        return fail("--headless draws nothing, so it cannot take --screenshot");
    }
    // Only Window can be left here, as the other modes set by the loop have returned.
    if (!o.screenshotPath.empty()) {
        o.mode = RunMode::Screenshot;
    } else if (headless) {
        o.mode = RunMode::Headless;
    }
    return result;
}

}  // namespace app

// Fuzz target: the command line, one argument per line of the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

// Traps when an accepted command line breaks a promise the rest of the program builds on. A
// refused line is a normal result and ends the run early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    // An empty line still makes an argument: "a\n" gives "a" and "", and an empty input gives one
    // empty argument.
    for (size_t start = 0; start <= input.size();) {
        // Without a further newline find returns npos, the largest size_t, so min falls back to
        // the end.
        const size_t end = std::min(input.find('\n', start), input.size());
        args.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    const app::ParseResult r = app::ParseCommandLine(args);
    if (!r.error.empty()) {
        return 0;
    }
    // What a run relies on once the line is taken.
    const app::Options& o = r.options;
    if (o.width < 320 || o.width > 7680 || o.height < 240 || o.height > 4320 ||
        (o.seconds && (!std::isfinite(*o.seconds) || *o.seconds < 0.0)) ||
        (o.mode == app::RunMode::Screenshot && o.screenshotPath.empty()) ||
        (o.mode != app::RunMode::Prefs && !o.prefsArgs.empty()) ||
        (!o.platform.empty() && o.platform != "desktop" && o.platform != "android" &&
         o.platform != "ios")) {
        __builtin_trap();
    }
    return 0;
}

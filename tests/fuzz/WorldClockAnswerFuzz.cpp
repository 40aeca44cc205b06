// Fuzz target: a world-clock answer, read with the reward clock's format and with a format
// taken from the input itself (the format is a setting too).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/DateTime.h"
#include "platform/services/WorldClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto t =
        engine::WorldClock::ReadAnswer(input, "yyyy-MM-dd'T'HH:mmzzz", "datetime", error);
    if (t) {
        // A moment that was read writes and reads back to itself.
        const auto back = engine::DateTime::ParseRoundTrip(t->ToRoundTrip());
        if (!back || back->ticks != t->ticks || back->offsetMinutes != t->offsetMinutes) {
            __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    // First line: a format; the rest: the answer.
    const size_t newline = input.find('\n');
    if (newline != std::string_view::npos) {
        engine::WorldClock::ReadAnswer(input.substr(newline + 1), input.substr(0, newline),
                                       "datetime", error);
    }
    engine::DateTime::ParseRoundTrip(input);
    return 0;
}

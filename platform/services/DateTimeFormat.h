#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services/DateTime.h"

namespace engine {

// Reads a date-time text that must match a custom format exactly, with the format letters
// of the common date-time libraries:
//   yyyy yy  MM M  dd d  HH H  mm m  ss s   year, month, day, hour (0-23), minute, second
//   f..fffffff   exactly that many fraction digits;  F..FFFFFFF   up to that many
//   zzz (+02:00)  zz (+02)  z (+2)   offset;  K   "Z", an offset like +02:00, or nothing
//   'text' "text" \c   literal text;  any other character stands for itself
// A format letter it does not know (month names, am/pm) makes every text fail, so a format
// that cannot be honoured is never half-read. Without an offset in the format the time
// reads as UTC.
class DateTimeFormat {
public:
    static constexpr size_t MaxTextLength = 256;

    // The moment, or nothing with `error` saying why.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              std::string& error);
};

}  // namespace engine

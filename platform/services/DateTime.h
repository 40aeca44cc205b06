#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A length of time in 100 ns ticks, the resolution of the saved date-time texts.
struct TimeSpan {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    static TimeSpan FromHours(double hours) {
        return {static_cast<int64_t>(hours * static_cast<double>(TicksPerHour))};
    }
    static TimeSpan FromSeconds(double seconds) {
        return {static_cast<int64_t>(seconds * static_cast<double>(TicksPerSecond))};
    }
    static TimeSpan FromDays(int64_t days) { return {days * TicksPerDay}; }

    double TotalHours() const {
        return static_cast<double>(ticks) / static_cast<double>(TicksPerHour);
    }
    double TotalSeconds() const {
        return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond);
    }
    // The parts of the span, each with the span's sign, like a clock read off it.
    int64_t Hours() const { return ticks / TicksPerHour; }
    int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }

    TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    TimeSpan& operator+=(TimeSpan o) {
        ticks += o.ticks;
        return *this;
    }
    auto operator<=>(const TimeSpan&) const = default;
};

// A reading of a clock: the date and time it showed, in ticks since 0001-01-01 00:00, and
// its offset from UTC. Two readings compare and subtract as moments (by UTC), whatever
// their offsets; the text keeps the offset the clock had.
struct DateTime {
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int MaxOffsetMinutes = 14 * 60;

    int64_t ticks = 0;  // the clock's own date and time
    int offsetMinutes = 0;

    int64_t UtcTicks() const { return ticks - offsetMinutes * TimeSpan::TicksPerMinute; }

    // A valid date and time, or nothing (month 13, 31 April, 24:00, an offset beyond 14 h).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute,
                                             int second, int64_t fractionTicks = 0,
                                             int offsetMinutes = 0);
    // The moment of a Unix time (seconds and extra 100 ns ticks), read with this offset.
    static DateTime FromUnix(int64_t seconds, int64_t extraTicks, int offsetMinutes);

    // The round-trip text ("O"): 2024-05-01T12:34:56.1234567+02:00.
    std::string ToRoundTrip() const;
    // Reads a round-trip text; also takes "Z" or no offset (both read as UTC). Anything
    // else, or a date that does not exist, gives nothing.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    // Moves the moment; keeps the offset. Beyond the calendar's range gives nothing.
    std::optional<DateTime> Plus(TimeSpan span) const;
    // The same, clamped to the calendar's range (the reward clock runs on for years).
    DateTime operator+(TimeSpan span) const;
    TimeSpan operator-(const DateTime& o) const { return {UtcTicks() - o.UtcTicks()}; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
    int64_t FractionTicks() const { return ticks % TimeSpan::TicksPerSecond; }
};

}  // namespace engine

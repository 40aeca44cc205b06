/*
 * Converts between calendar dates, tick counts and the round-trip text. Dates go through a day
 * number counted from 1970, which kDaysToEpoch shifts to the 0001-01-01 origin of the ticks.
 * ParseRoundTrip checks the layout and leaves the ranges to FromParts, while ToRoundTrip and the
 * date getters go back through CivilOf. The ticks hold the clock's own time, so the offset is
 * added when coming from Unix time and has no part in reading the date.
 */
#include "platform/services/DateTime.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is taken to start in March, which puts the leap day at its end: January and
    // February belong to the year before. 1970-01-01 becomes year 1969, day 306, and the result is
    // 0.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted by 399 to round down to their
    // 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Undoes DaysFromCivil with the same March-based year. For z = 0 the day of the era is 135080,
// which gives year 369 of era 4, day 306 and mp 10, that is January; the final step adds the year
// back for 1970-01-01.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of the day count before dividing by 365, so that the last day of a
    // leap year stays in its year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// Works out to 719162 days.
const int64_t kDaysToEpoch = -DaysFromCivil(1, 1, 1);  // 0001-01-01 .. 1970-01-01

// The month must be 1 to 12, as it indexes the table. 1900 has a 28-day February, 2000 a 29-day
// one.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

Civil CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysToEpoch);
}

// Reads exactly count digits, with no sign or space allowed. On failure value may already hold the
// digits before the bad character.
bool Digits(std::string_view text, size_t at, size_t count, int64_t& value) {
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, int64_t fractionTicks, int offsetMinutes) {
    // The month is checked before DaysInMonth uses it, so the order of these tests matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || fractionTicks < 0 ||
        fractionTicks >= TimeSpan::TicksPerSecond || std::abs(offsetMinutes) > MaxOffsetMinutes) {
        return std::nullopt;
    }
    const int64_t days = DaysFromCivil(year, month, day) + kDaysToEpoch;
    DateTime t;
    t.ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
              minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + fractionTicks;
    t.offsetMinutes = offsetMinutes;
    return t;
}

DateTime DateTime::FromUnix(int64_t seconds, int64_t extraTicks, int offsetMinutes) {
    DateTime t;
    // Unix seconds are UTC, so the offset is added to get the clock's reading: 0 seconds with
    // offset 120 reads 1970-01-01 02:00, and UtcTicks takes the two hours off again.
    t.ticks = (kDaysToEpoch * TimeSpan::TicksPerDay) + seconds * TimeSpan::TicksPerSecond +
              extraTicks + offsetMinutes * TimeSpan::TicksPerMinute;
    t.offsetMinutes = offsetMinutes;
    return t;
}

std::string DateTime::ToRoundTrip() const {
    const Civil c = CivilOf(ticks);
    const int offset = std::abs(offsetMinutes);
    char text[80];
    // The sign is written apart from the absolute hours and minutes, since -30 minutes has zero
    // hours and would lose it: the text gets -00:30.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", c.year,
                  c.month, c.day, Hour(), Minute(), Second(),
                  static_cast<long long>(FractionTicks()), offsetMinutes < 0 ? '-' : '+',
                  offset / 60, offset % 60);
    return text;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffff then +HH:mm, -HH:mm, Z or nothing.
    int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    // The length test comes first, so every fixed index below 27 is valid.
    if (text.size() < 27 || !Digits(text, 0, 4, year) || text[4] != '-' ||
        !Digits(text, 5, 2, month) || text[7] != '-' || !Digits(text, 8, 2, day) ||
        text[10] != 'T' || !Digits(text, 11, 2, hour) || text[13] != ':' ||
        !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second) ||
        text[19] != '.' || !Digits(text, 20, 7, fraction)) {
        return std::nullopt;
    }
    const std::string_view zone = text.substr(27);
    int offset = 0;
    if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        int64_t oh = 0, om = 0;
        // Minutes are checked here because FromParts sees just the total: +01:75 would pass as
        // 135.
        if (!Digits(zone, 1, 2, oh) || !Digits(zone, 4, 2, om) || om > 59) {
            return std::nullopt;
        }
        // The sign covers hours and minutes together, so -05:30 gives -330.
        offset = static_cast<int>(oh * 60 + om) * (zone[0] == '-' ? -1 : 1);
    } else if (!(zone.empty() || zone == "Z")) {
        return std::nullopt;
    }
    return FromParts(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                     static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second),
                     fraction, offset);
}

std::optional<DateTime> DateTime::Plus(TimeSpan span) const {
    // Both stay far from the int64 limits (the calendar spans about 3.2e18 ticks).
    if ((span.ticks > 0 && ticks > MaxTicks - span.ticks) ||
        (span.ticks < 0 && ticks + span.ticks < 0)) {
        return std::nullopt;
    }
    DateTime t = *this;
    t.ticks += span.ticks;
    return t;
}

DateTime DateTime::operator+(TimeSpan span) const {
    if (std::optional<DateTime> t = Plus(span)) {
        return *t;
    }
    DateTime t = *this;
    // Plus has refused, so the span's direction tells which end of the calendar was passed.
    t.ticks = span.ticks > 0 ? MaxTicks : 0;
    return t;
}

int DateTime::Year() const {
    return CivilOf(ticks).year;
}
int DateTime::Month() const {
    return CivilOf(ticks).month;
}
int DateTime::Day() const {
    return CivilOf(ticks).day;
}

}  // namespace engine

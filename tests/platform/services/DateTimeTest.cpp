/*
 * Checks DateTime's round-trip text, its refusal of malformed texts, and its arithmetic across
 * offsets and at the end of the calendar.
 */
#include "platform/services/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DateTimeTest, TheRoundTripTextReadsBackToTheSameMoment) {
    // A leap day, a fraction with seven digits in use and a negative offset with a half hour: -330
    // minutes is -05:30.
    const DateTime t = *DateTime::FromParts(2024, 2, 29, 23, 59, 58, 1234567, -330);
    EXPECT_EQ(t.ToRoundTrip(), "2024-02-29T23:59:58.1234567-05:30");
    const std::optional<DateTime> back = DateTime::ParseRoundTrip(t.ToRoundTrip());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ticks, t.ticks);
    EXPECT_EQ(back->offsetMinutes, t.offsetMinutes);
    EXPECT_TRUE(DateTime::ParseRoundTrip("2024-05-01T10:00:00.0000000Z"));
}

TEST(DateTimeTest, TextsThatAreNotADateTimeReadAsNothing) {
    // Each text breaks one part of the format or calendar, such as month 13, 29 February in a year
    // without one, hour 24 or text after the end. The overlong fraction checks that many digits
    // are refused rather than overflowing.
    const char* bad[] = {
        "",
        "yesterday",
        "2024-13-01T00:00:00.0000000+00:00",
        "2023-02-29T00:00:00.0000000+00:00",
        "2024-05-01T24:00:00.0000000+00:00",
        "2024-05-01T10:00:00.0000000+15:00",
        "2024-05-01 10:00:00",
        "2024-05-01T10:00:00.0000000+00:00 and more",
        "0000-01-01T00:00:00.0000000+00:00",
        "99999-01-01T00:00:00.0000000+00:00",
        "2024-05-01T10:00:00.00000000000000000000000000+00:00",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::ParseRoundTrip(text).has_value());
    }
}

TEST(DateTimeTest, MomentsSubtractAcrossOffsetsAndAdditionClampsToTheCalendar) {
    const DateTime a = *DateTime::FromParts(2024, 5, 1, 12, 0, 0, 0, 120);
    const DateTime b = *DateTime::FromParts(2024, 5, 1, 12, 0, 0, 0, 0);
    EXPECT_EQ((b - a).TotalHours(), 2.0);  // 12:00 at +02:00 is 10:00 UTC
    EXPECT_EQ((a - *DateTime::FromParts(2024, 5, 1, 10, 0, 0)).ticks, 0);
    const DateTime end = *DateTime::FromParts(9999, 12, 31, 0, 0, 0);
    // Two days past 31 December 9999 leave the calendar: Plus answers with nothing, while the +
    // operator stops at MaxTicks.
    EXPECT_FALSE(end.Plus(TimeSpan::FromDays(2)).has_value());
    EXPECT_EQ((end + TimeSpan::FromDays(2)).ticks, DateTime::MaxTicks);
}

}  // namespace
}  // namespace engine

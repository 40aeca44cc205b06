/*
 * Requests the time from a local HTTP server and checks the way from the request to the parsed
 * result. The request tests start a clock, wait for it to finish and look at its state, while
 * scripted answers and hit counts show how many tries were made. The answer parser is also called
 * directly with bodies it must refuse.
 */
#include "platform/services/WorldClock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "HttpTestServer.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// The quoted T is a literal and zzz reads a signed offset such as +02:00. There is no seconds
// field, so a time with seconds does not match.
constexpr const char* kFormat = "yyyy-MM-dd'T'HH:mmzzz";

WorldClock::State Wait(WorldClock& clock) {
    // The limit is well above three tries with a 2 s timeout each.
    EXPECT_TRUE(clock.WaitFor(std::chrono::seconds(20)));
    return clock.Poll();
}

WorldClock::Settings SettingsFor(const std::string& url) {
    WorldClock::Settings s;
    s.url = url;
    s.format = kFormat;
    // This counts all tries, not the extra ones: three bad answers give three hits and then
    // Failed.
    s.maxRetries = 3;
    s.timeoutSeconds = 2.0;
    return s;
}

TEST(WorldClockTest, ReadsTheTimeOfAJsonAnswer) {
    HttpTestServer server;
    server.Route("/now", {{200, R"({"datetime":"2024-05-01T12:34+02:00","other":1})"}});
    WorldClock clock;
    clock.Request(SettingsFor(server.Url("/now")));
    ASSERT_EQ(Wait(clock), WorldClock::State::Ready);
    // The missing seconds become zero, and the offset is kept instead of being converted to UTC.
    EXPECT_EQ(clock.time().ToRoundTrip(), "2024-05-01T12:34:00.0000000+02:00");
    EXPECT_EQ(server.Hits("/now"), 1);
}

TEST(WorldClockTest, RetriesUpToMaxRetriesThenSucceedsOrFails) {
    HttpTestServer server;
    // An error status and a 200 answer that holds no time each use up one try.
    server.Route("/flaky", {{500, "busy"}, {200, "not a time"}, {200, "\"2024-05-01T00:00Z\""}});
    WorldClock clock;
    clock.Request(SettingsFor(server.Url("/flaky")));
    // "Z" is not what zzz reads: the third answer fails too.
    ASSERT_EQ(Wait(clock), WorldClock::State::Failed);
    EXPECT_EQ(server.Hits("/flaky"), 3);

    // Setting the route again restarts its answers and its hit count, hence 2 hits below and not
    // 5.
    server.Route("/flaky", {{500, "busy"}, {200, "2024-05-01T00:00+00:00"}});
    clock.Request(SettingsFor(server.Url("/flaky")));
    ASSERT_EQ(Wait(clock), WorldClock::State::Ready);
    EXPECT_EQ(server.Hits("/flaky"), 2);
}

TEST(WorldClockTest, AnUnreachableServiceFailsWithAReasonAndALogLine) {
    int port = 0;
    {
        HttpTestServer closed;  // a port that nobody listens on once it is gone
        port = std::stoi(closed.Url("").substr(17));
    }
    LogCapture log;
    WorldClock clock;
    WorldClock::Settings s = SettingsFor("http://127.0.0.1:" + std::to_string(port) + "/now");
    s.maxRetries = 2;
    clock.Request(s);
    ASSERT_EQ(Wait(clock), WorldClock::State::Failed);
    EXPECT_FALSE(clock.error().empty());
    bool logged = false;
    for (const std::string& line : log.lines) {
        logged = logged || line.starts_with("CLOCK: world clock unreachable");
    }
    EXPECT_TRUE(logged);
}

TEST(WorldClockTest, AnAddressThatIsNotWebFailsAtOnce) {
    WorldClock clock;
    clock.Request(SettingsFor("file:///etc/passwd"));
    // There is no wait here: the scheme must be refused before Request returns.
    EXPECT_EQ(clock.Poll(), WorldClock::State::Failed);
}

TEST(WorldClockTest, BadAnswersAreRefused) {
    // One byte over the limit is enough to be refused.
    const std::string huge(WorldClock::MaxAnswerBytes + 1, '7');
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"empty", ""},
        {"blank", " \r\n\t"},
        {"huge", huge},
        {"malformed json", R"({"datetime": "2024-05-01T12:34+02:00")"},
        {"json without the field", R"({"utc_datetime":"2024-05-01T12:34+02:00"})"},
        {"field not a text", R"({"datetime": 1714559640})"},
        {"other format", "2024-05-01T12:34:56.123456+02:00"},
        {"unix time", "1714559640"},
        {"impossible date", "2024-02-30T12:34+02:00"},
        {"offset out of range", "2024-05-01T12:34+15:00"},
        {"trailing text", "2024-05-01T12:34+02:00 UTC"},
        {"json array", R"(["2024-05-01T12:34+02:00"])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WorldClock::ReadAnswer(c.body, kFormat, "datetime", error).has_value());
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // White space around the answer is ignored, and a bare JSON string is accepted without the
    // named field.
    EXPECT_TRUE(
        WorldClock::ReadAnswer("  \"2024-05-01T12:34-03:30\"\n", kFormat, "datetime", error));
}

}  // namespace
}  // namespace engine

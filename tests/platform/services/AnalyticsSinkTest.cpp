/*
 * Checks that AnalyticsSink counts events and, given a directory, appends each one to a file as a
 * line of JSON.
 */
#include "platform/services/AnalyticsSink.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "TempDir.h"

namespace engine {
namespace {

TEST(AnalyticsSinkTest, EachEventIsOneJsonLineWithItsTimeAppendedToTheFile) {
    TempDir dir;
    // A fixed clock makes the time text predictable; the offset of 120 minutes appears as +02:00.
    const DateTime moment = *DateTime::FromParts(2024, 5, 1, 12, 34, 56, 0, 120);
    {
        AnalyticsSink sink(dir.path(), [moment] { return moment; });
        sink.LogEvent("GamePaused_AtGameTime:0:1:5");
    }
    // A second sink on the same directory adds to the file, but its own count starts at zero.
    AnalyticsSink again(dir.path(), [moment] { return moment; });
    again.LogEvent("ItemPurchased_Name:\"Rifle\"\n_ItemPrice:300");
    EXPECT_EQ(again.eventCount(), 1);

    std::istringstream lines(dir.Read(AnalyticsSink::FileName));
    std::string line;
    std::vector<nlohmann::json> events;
    // The second event holds a line break. Unless it is escaped, the text splits into further
    // lines and parsing fails.
    while (std::getline(lines, line)) {
        events.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "GamePaused_AtGameTime:0:1:5");
    EXPECT_EQ(events[0]["time"], "2024-05-01T12:34:56.0000000+02:00");
    EXPECT_EQ(events[1]["event"], "ItemPurchased_Name:\"Rifle\"\n_ItemPrice:300");
}

TEST(AnalyticsSinkTest, WithoutADirectoryEventsAreOnlyCounted) {
    AnalyticsSink sink("");
    sink.LogEvent("GarageOpened0:0:0");
    EXPECT_EQ(sink.eventCount(), 1);
    EXPECT_EQ(sink.lastEvent(), "GarageOpened0:0:0");
    EXPECT_TRUE(sink.path().empty());
}

}  // namespace
}  // namespace engine

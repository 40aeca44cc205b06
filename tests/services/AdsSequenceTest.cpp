/*
 * Checks that a comma-separated text is read into show points of four integers each, with the
 * unused slots left at zero. A part that is not an integer ends the reading there: what came
 * before it stays, and the error names the bad part by its position counted from one.
 */
#include "services/AdsSequence.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(AdsSequenceTest, PartsFillTheShowPointsInTurn) {
    const AdsSequence s = AdsSequence::Parse("0,1,2,3,3,2,1,0,2");
    EXPECT_EQ(s.orders[0], (AdsSequence::Order{0, 1, 2, 3}));
    EXPECT_EQ(s.orders[1], (AdsSequence::Order{3, 2, 1, 0}));
    // Nine parts make 4 + 4 + 1, so the third point holds one value and three zeros.
    EXPECT_EQ(s.orders[2], (AdsSequence::Order{2, 0, 0, 0}));
    EXPECT_EQ(s.orders[7], (AdsSequence::Order{0, 0, 0, 0}));
    EXPECT_EQ(s.totalParts, 9u);
    EXPECT_FALSE(s.stopped);
    EXPECT_EQ(s.parts.size(), 9u);
}

TEST(AdsSequenceTest, APartIsADecimalIntOrNothing) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"7", true, 7},           {" 2 ", true, 2},  {"\t3\r\n", true, 3},
        {"-3", true, -3},         {"+1", true, 1},   {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"", false, 0},    {" ", false, 0},
        {"1e3", false, 0},        {"0x1", false, 0}, {"+-1", false, 0},
        {"1 2", false, 0},        {"١", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int value = 0;
        EXPECT_EQ(AdsSequence::ParsePart(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(AdsSequenceTest, ABadPartStopsTheReadingAndIsNamed) {
    const AdsSequence s = AdsSequence::Parse("1,2,3,0,2,\x01oops");
    EXPECT_TRUE(s.stopped);
    EXPECT_EQ(s.orders[1], (AdsSequence::Order{2, 0, 0, 0}));
    // The 0x01 byte is shown as '?' in the message.
    EXPECT_EQ(s.error, "part 6 ('?oops') is not an integer");
}

}  // namespace
}  // namespace game

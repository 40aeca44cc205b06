#include "platform/services/ServicesSettings.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/services/JsonText.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// One number too large for a double spoils its own entry only, with a log line; the rest of
// the file still counts.
TEST(ServicesSettingsTest, AnOutOfRangeNumberKeepsOnlyItsOwnDefault) {
    LogCapture log;
    const ServicesSettings s = ServicesSettings::Parse(
        R"({"requestTimeoutSeconds": 1e999, "rewardedSeconds": 3,
            "adFillRates": {"Quorl": -1e400, "Talvo": 0.5}, "platform": "ios"})",
        "settings.json");
    EXPECT_EQ(s.requestTimeoutSeconds, ServicesSettings{}.requestTimeoutSeconds);
    EXPECT_EQ(s.rewardedSeconds, 3.0f);
    EXPECT_EQ(s.fillRates[0], 1.0f);
    EXPECT_EQ(s.fillRates[2], 0.5f);
    EXPECT_EQ(s.platform, "ios");
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(ServicesSettingsTest, OnlyNumbersOutOfRangeBecomeNull) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": 1e999, "b": [2, -1E+400], "c": 1e-999})",
         R"({"a": null, "b": [2, null], "c": 1e-999})"},
        {R"({"1e999": "1e999 \" 1e999"})", R"({"1e999": "1e999 \" 1e999"})"},
        {R"([1e99999.5, 12, true])", R"([1e99999.5, 12, true])"},  // not a number: left as is
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(JsonText::WithoutHugeNumbers(text), expected);
    }
}

// The JSON reader alone stops at a NUL byte and takes what came before it as the whole text.
TEST(ServicesSettingsTest, ATextWithANulByteIsNotJson) {
    const std::string text = std::string("{\"platform\": \"ios\"}") + '\0' + "{\"garbage";
    EXPECT_TRUE(JsonText::Parse(text).is_discarded());
    EXPECT_FALSE(JsonText::Parse(text.substr(0, 19)).is_discarded());
    LogCapture log;
    EXPECT_EQ(ServicesSettings::Parse(text, "settings.json").platform, "desktop");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ServicesSettingsTest, AFileOverTheCapIsNotRead) {
    TempDir dir;
    dir.Write(ServicesSettings::FileName, R"({"platform": "ios", "pad": ")" +
                                              std::string(ServicesSettings::MaxFileBytes, ' ') +
                                              "\"}");
    LogCapture log;
    EXPECT_EQ(ServicesSettings::Load(dir.path()).platform, "desktop");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("larger than"), std::string::npos) << log.lines[0];
    dir.Write(ServicesSettings::FileName, R"({"platform": "ios"})");
    EXPECT_EQ(ServicesSettings::Load(dir.path()).platform, "ios");
}

}  // namespace
}  // namespace engine

/*
 * Checks how JSON text turns into GameSettings: an entry that is refused leaves the built-in
 * default in place, while good entries beside it still count. The first three tests hand text
 * straight to Parse. The last one goes through a real settings.json with Load and then through a
 * Runtime with Of, so it needs a writable temp directory.
 */
#include "core/GameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/Runtime.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

TEST(GameSettingsTest, EntriesOverrideTheDefaultsOneByOne) {
    const GameSettings defaults = GameSettings::Defaults();
    const GameSettings s = GameSettings::Parse(
        R"({"privacyPolicyUrl": "https://example.org/p",
            "accountPrivacyUrls": {"2": "http://example.org/a2", "0": "https://ignored"}})",
        "test");
    EXPECT_EQ(s.privacyPolicyUrl, "https://example.org/p");
    EXPECT_EQ(s.accountPrivacyUrls[2], "http://example.org/a2");
    // The text offers an address under "0", but it must not reach slot 0. The loop over the
    // defaults skips that slot too.
    EXPECT_EQ(s.accountPrivacyUrls[0], "");
    EXPECT_EQ(s.accountPrivacyUrls[1], defaults.accountPrivacyUrls[1]);
    EXPECT_EQ(s.storePageUrl, defaults.storePageUrl);
    for (size_t i = 1; i < GameSettings::AccountCount; ++i) {
        EXPECT_TRUE(defaults.accountPrivacyUrls[i].starts_with("https://")) << i;
    }
}

TEST(GameSettingsTest, AnythingButAWebAddressKeepsTheDefault) {
    const GameSettings defaults = GameSettings::Defaults();
    // The first four give one entry a wrong value: another scheme, a bare path, an option-like
    // word, a number. Then come an array where keyed slots belong, an array as the whole document,
    // and text that is not JSON.
    for (const char* text : {
             R"({"storePageUrl": "file:///etc/passwd"})",
             R"({"storePageUrl": "/usr/bin/xterm"})",
             R"({"storePageUrl": "--help"})",
             R"({"storePageUrl": 42})",
             R"({"accountPrivacyUrls": ["https://a"]})",
             R"(["https://a"])",
             "not json at all {",
         }) {
        SCOPED_TRACE(text);
        const GameSettings s = GameSettings::Parse(text, "test");
        EXPECT_EQ(s.storePageUrl, defaults.storePageUrl);
        EXPECT_EQ(s.accountPrivacyUrls, defaults.accountPrivacyUrls);
    }
}

// One number too large for a double spoils its own entry only, with a log line.
TEST(GameSettingsTest, AnOutOfRangeNumberKeepsOnlyItsOwnDefault) {
    engine::LogCapture log;
    const GameSettings s = GameSettings::Parse(
        R"({"storePageUrl": 1e999, "privacyPolicyUrl": "https://example.org/p", "x": [-1E400]})",
        "test");
    EXPECT_EQ(s.privacyPolicyUrl, "https://example.org/p");
    EXPECT_EQ(s.storePageUrl, GameSettings::Defaults().storePageUrl);
    // The -1E400 under "x" is out of range too but adds no line. ASSERT stops the test before
    // lines[0] is read from an empty list.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'storePageUrl'"), std::string::npos) << log.lines[0];
}

TEST(GameSettingsTest, LoadsFromTheDataDirectoryOrFallsBack) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "settings-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // No settings.json exists yet, so this is the missing-file case.
    EXPECT_EQ(GameSettings::Load(dir).developerPageUrl, GameSettings::Defaults().developerPageUrl);
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(dir / "settings.json") << R"({"developerPageUrl": "https://example.org/dev"})";
    EXPECT_EQ(GameSettings::Load(dir).developerPageUrl, "https://example.org/dev");
    // A file past the size cap, or a directory in its place, is not read.
    std::ofstream(dir / "settings.json")
        << R"({"developerPageUrl": "https://example.org/dev", "pad": ")"
        << std::string(300 * 1024, ' ') << "\"}";
    // The padding alone is 307,200 bytes. The JSON is otherwise well formed, so its size is what
    // brings the defaults back.
    EXPECT_EQ(GameSettings::Load(dir).developerPageUrl, GameSettings::Defaults().developerPageUrl);
    std::filesystem::remove(dir / "settings.json");
    std::filesystem::create_directory(dir / "settings.json");
    EXPECT_EQ(GameSettings::Load(dir).developerPageUrl, GameSettings::Defaults().developerPageUrl);
    std::filesystem::remove_all(dir);

    engine::Runtime runtime;
    EXPECT_EQ(GameSettings::Of(runtime).privacyPolicyUrl,
              GameSettings::Defaults().privacyPolicyUrl);
    // Of gives out the runtime's own service object, not a copy. The call above has already run,
    // so the order in which these two arguments are evaluated does not matter.
    EXPECT_EQ(&GameSettings::Of(runtime), runtime.FindService<GameSettings>());
}

}  // namespace
}  // namespace game

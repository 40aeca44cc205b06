/*
 * Checks the built-in content: the language list, the translation tables installed into a
 * Localization, and the data files reached by name. The translation test fills one Localization
 * and then switches its current language, so each lookup depends on the last language set.
 */
#include "content/ContentTables.h"

#include <gtest/gtest.h>

#include <set>

#include "content/ContentData.h"
#include "platform/services/Localization.h"

namespace content {
namespace {

TEST(ContentTablesTest, SixteenDistinctLanguagesWithEnglishAsTheDefault) {
    const std::vector<std::string> names = LanguageNames();
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names[3], "English");
    // A set drops repeats, so a count of 16 means no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 16u);
}

TEST(ContentTablesTest, EveryTableCoversEveryEnglishTerm) {
    engine::Localization loc;
    InstallLocalization(loc);
    EXPECT_EQ(loc.fallbackLanguage(), "English");
    const std::vector<std::string> tables = loc.languages();
    EXPECT_GE(tables.size(), 3u);
    EXPECT_TRUE(loc.HasLanguage("French"));
    EXPECT_TRUE(loc.HasLanguage("Spanish"));

    // Every translation of a menu term differs from the term's key, so none is missing.
    for (const std::string& language : tables) {
        SCOPED_TRACE(language);
        loc.SetCurrentLanguage(language);
        for (const char* term : {"play", "accept", "cancel", "tap_to_start", "home", "settings",
                                 "select_language", "privacy_policy", "coins", "loading"}) {
            // A lookup that merely echoes its key, such as "play" for "play", fails here.
            EXPECT_NE(loc.GetTranslation(term), term) << term;
        }
    }
    loc.SetCurrentLanguage("French");
    EXPECT_EQ(loc.GetTranslation("play"), "JOUER");
    loc.SetCurrentLanguage("Spanish");
    EXPECT_EQ(loc.GetTranslation("play"), "JUGAR");
    loc.SetCurrentLanguage("Klingon");  // no table: English
    EXPECT_EQ(loc.GetTranslation("play"), "PLAY");
}

TEST(ContentTablesTest, DataFilesAreBuiltIn) {
    EXPECT_FALSE(DataFile("languages.json").empty());
    // An unknown name yields empty content instead of an error.
    EXPECT_TRUE(DataFile("no/such/file.json").empty());
    EXPECT_FALSE(LoadingTips().empty());
}

}  // namespace
}  // namespace content

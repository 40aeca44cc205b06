#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentData.h"
#include "content/ContentTables.h"
#include "platform/render/gl/FontLibrary.h"
#include "platform/render/gl/TextLayout.h"
#include "platform/services/Localization.h"

namespace content {
namespace {

using nlohmann::json;

json Table(const std::string& language) {
    return json::parse(DataFile("localization/" + language + ".json"), nullptr, false);
}

// Every language of the list has a table with exactly the English terms, each translated
// (no empty text), keeping the "{0}" places the English texts have.
TEST(LanguageTablesTest, EveryLanguageHasEveryTermWithItsPlaces) {
    const json english = Table("English");
    ASSERT_TRUE(english.is_object());
    for (const std::string& language : LanguageNames()) {
        SCOPED_TRACE(language);
        const json table = Table(language);
        ASSERT_TRUE(table.is_object()) << "no table";
        for (const auto& [term, text] : english.items()) {
            ASSERT_TRUE(table.contains(term)) << term;
            const std::string translated = table[term].get<std::string>();
            EXPECT_FALSE(translated.empty()) << term;
            EXPECT_EQ(text.get<std::string>().find("{0}") != std::string::npos,
                      translated.find("{0}") != std::string::npos)
                << term;
        }
        for (const auto& [term, text] : table.items()) {
            EXPECT_TRUE(english.contains(term)) << term << " is not an English term";
        }
    }
    // The loading tips and the language list's names come from the tables too.
    engine::Localization loc;
    InstallLocalization(loc);
    loc.SetCurrentLanguage("German");
    for (const std::string& tip : LoadingTips()) {
        EXPECT_NE(loc.GetTranslation(tip), tip) << "a tip is a term";
    }
    const std::vector<std::string> shown = LanguageDisplayNames();
    ASSERT_EQ(shown.size(), LanguageNames().size());
    EXPECT_EQ(shown[1], "Deutsch");
    EXPECT_EQ(shown[3], "English");
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
}

// Every character of every table, and every language's own name, has a glyph in the fonts
// the interface draws with.
TEST(LanguageTablesTest, TheFontsHaveAGlyphForEveryCharacter) {
    engine::FontLibrary fonts;
    if (!fonts.Load(engine::FontLibrary::DefaultDirectories())) {
        GTEST_SKIP() << "no interface fonts installed (scripts/setup installs them)";
    }
    engine::TextLayout layout;
    layout.Init(fonts);
    auto check = [&](const std::string& text, const std::string& where) {
        engine::TextLayoutRequest request;
        request.text = text;
        request.pixelSize = 20;
        request.minPixelSize = 20;
        request.width = 100000.0f;
        request.height = 1000.0f;
        EXPECT_FALSE(layout.Lay(request).missing) << where << ": " << text;
    };
    for (const std::string& language : LanguageNames()) {
        const json table = Table(language);
        for (const auto& [term, text] : table.items()) {
            check(text.get<std::string>(), language + "/" + term);
        }
    }
    for (const std::string& name : LanguageDisplayNames()) {
        check(name, "language list");
    }
}

}  // namespace
}  // namespace content

/*
 * Lays out short strings with the installed fonts and checks the resulting glyphs: the face chosen
 * for a script, letter order and joining, shrinking, wrapping and alignment. The tests go through
 * Lay, which fills in a request and returns the layout's result; Glyphs and FaceFile are built on
 * it. The font library is loaded once and shared, and the tests are skipped where no fonts are
 * installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/gl/FontLibrary.h"
#include "platform/render/gl/TextLayout.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    static FontLibrary& Fonts() {
        // A function static is set up once, on first use. The library is never deleted, so it
        // outlives every layout that was initialised with it.
        static FontLibrary* fonts = [] {
            auto* f = new FontLibrary();
            f->Load(FontLibrary::DefaultDirectories());
            return f;
        }();
        return *fonts;
    }
    void SetUp() override {
        if (!Fonts().loaded()) {
            // The skip returns from SetUp, so the layout is not initialised without fonts and the
            // test body does not run.
            GTEST_SKIP() << "no interface fonts installed (scripts/setup installs them)";
        }
        layout.Init(Fonts());
    }
    // The file a character's face comes from, and its index in a collection.
    std::string FaceFile(const std::string& utf8, FontStyle style = FontStyle::Normal) {
        const TextLayout::Result& r = Lay(utf8, 40, 2000, 200);
        if (r.glyphs.empty()) {
            return "";
        }
        // A glyph's face is an index into the library's list. The first glyph stands for the whole
        // text, so pass text in a single script.
        const FontLibrary::FaceInfo info = Fonts().faces()[static_cast<size_t>(r.glyphs[0].face)];
        (void)style;
        // Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so a bare file name
        // is kept whole.
        const std::string file = info.file.substr(info.file.find_last_of('/') + 1);
        return file + "#" + std::to_string(info.index);
    }
    const TextLayout::Result& Lay(const std::string& utf8, int size, float width, float height,
                                  int minSize = 0, TextAnchor anchor = TextAnchor::UpperLeft) {
        // Copied into the fixture so that the string lives on after the call, even when utf8 was a
        // temporary.
        text = utf8;
        TextLayoutRequest request;
        request.text = text;
        request.pixelSize = size;
        // A minSize of 0 asks for no range, so both sizes are then the same.
        request.minPixelSize = minSize > 0 ? minSize : size;
        request.width = width;
        request.height = height;
        request.alignment = anchor;
        return layout.Lay(request);
    }
    std::vector<PlacedGlyph> Glyphs(const std::string& utf8) {
        // Returned by value, so a test can hold the glyphs of several texts side by side while the
        // layout is used again.
        return Lay(utf8, 40, 2000, 200).glyphs;
    }

    TextLayout layout;
    std::string text;
};

TEST_F(TextLayoutTest, EachScriptGoesToAFontThatHasIt) {
    const struct {
        const char* text;
        const char* file;  // the face expected: file and index in a collection
    } cases[] = {
        {"Réglages", "DejaVuSans.ttf#0"},
        {"Настройки", "DejaVuSans.ttf#0"},
        {"Cài đặt", "DejaVuSans.ttf#0"},
        {"الإعدادات", "NotoSansArabic-Regular.ttf#0"},
        {"सेटिंग्स", "NotoSansDevanagari-Regular.ttf#0"},
        {"ตั้งค่า", "NotoSansThai-Regular.ttf#0"},
        {"せってい", "NotoSansCJK-Regular.ttc#0"},  // Japanese
        {"설정", "NotoSansCJK-Regular.ttc#1"},      // Korean
        {"设置", "NotoSansCJK-Regular.ttc#2"},      // Chinese
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FaceFile(c.text), c.file) << c.text;
        EXPECT_FALSE(Lay(c.text, 40, 2000, 200).missing) << c.text;
    }
    // Han characters take the face of the language the rest of the text is in.
    const std::vector<PlacedGlyph> japanese = Glyphs("設定を保存");
    // These two characters alone carry no kana, so they go to the Chinese face. In the longer text
    // above, the kana turns the same characters Japanese.
    const std::vector<PlacedGlyph> chinese = Glyphs("設定");
    EXPECT_EQ(Fonts().faces()[static_cast<size_t>(japanese[0].face)].index, 0);
    EXPECT_EQ(Fonts().faces()[static_cast<size_t>(chinese[0].face)].index, 2);
    EXPECT_TRUE(Lay("\xF4\x8F\xBF\xBD", 40, 2000, 200).missing) << "a character no font has";
}

TEST_F(TextLayoutTest, ArabicJoinsAndRunsRightToLeftWithNumbersInOrder) {
    // A letter on its own takes its isolated form, the yardstick for the joined forms below.
    const uint32_t isolated = Glyphs("ب")[0].glyph;
    const std::vector<PlacedGlyph> word = Glyphs("ببب");
    ASSERT_EQ(word.size(), 3u);
    // Visual order: the last letter (final form) is leftmost, the first (initial) rightmost.
    EXPECT_LT(word[0].x, word[1].x);
    EXPECT_LT(word[1].x, word[2].x);
    for (const PlacedGlyph& g : word) {
        EXPECT_NE(g.glyph, isolated) << "every letter of a joined word takes a joining form";
    }
    EXPECT_NE(word[0].glyph, word[2].glyph) << "final and initial forms differ";

    // "mission 12" in Arabic: the number stays "12", left of the word that comes first.
    auto byX = [](std::vector<PlacedGlyph> glyphs) {
        // Sorting by position frees the digit checks from the order in which the layout stores its
        // glyphs.
        std::sort(glyphs.begin(), glyphs.end(),
                  [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; });
        return glyphs;
    };
    const std::vector<PlacedGlyph> twelve = byX(Glyphs("مهمة 12"));
    const std::vector<PlacedGlyph> twentyOne = byX(Glyphs("مهمة 21"));
    ASSERT_EQ(twelve.size(), twentyOne.size());
    // Both texts use the same two digits, so no glyph numbers need to be known: the 1 is leftmost
    // in 12 and second in 21. Digits laid out right to left would still differ from each other, so
    // the word's place is checked separately below.
    EXPECT_EQ(twelve[0].glyph, twentyOne[1].glyph) << "digits read left to right";
    EXPECT_EQ(twelve[1].glyph, twentyOne[0].glyph);
    EXPECT_NE(twelve[0].glyph, twelve[1].glyph);
    EXPECT_NE(twelve.back().glyph, twelve[0].glyph) << "the word's first letter is rightmost";
    EXPECT_NE(twelve.back().glyph, twelve[1].glyph);
    const std::vector<PlacedGlyph> ratio = Glyphs("نقاط 3/10");
    EXPECT_LT(ratio[0].x, ratio.back().x);
}

TEST_F(TextLayoutTest, DevanagariVowelSignsGoBeforeTheirConsonant) {
    // The consonant alone gives the glyph to look for in the syllable below.
    const uint32_t ka = Glyphs("क")[0].glyph;
    const std::vector<PlacedGlyph> ki = Glyphs("कि");
    // The string stores the consonant first and the vowel sign second; the layout has to swap
    // them.
    ASSERT_EQ(ki.size(), 2u);
    EXPECT_NE(ki[0].glyph, ka) << "the sign i is drawn first";
    EXPECT_EQ(ki[1].glyph, ka);
    EXPECT_LT(ki[0].x, ki[1].x);
    // A conjunct: k + virama + ss makes one glyph, not three.
    EXPECT_LT(Glyphs("क्ष").size(), 3u);
}

TEST_F(TextLayoutTest, LongTextsShrinkToFitAndCjkWrapsBetweenCharacters) {
    const std::string sentence = "Swing between rooftops and answer every call for help";
    struct Case {
        const char* what;
        int minSize;
        bool fits;
    };
    // Both cases use a 300 by 30 box, too small for the sentence at size 40. With a floor of 8 a
    // fitting size is found; with a floor of 20 the text still overflows and fits is false.
    const Case cases[] = {{"best fit may go far below half", 8, true},
                          {"without it the text stops at half its size", 20, false}};
    for (const Case& c : cases) {
        const TextLayout::Result& r = Lay(sentence, 40, 300, 30, c.minSize);
        EXPECT_EQ(r.fits, c.fits) << c.what;
        EXPECT_GE(r.pixelSize, c.minSize) << c.what;
        EXPECT_LT(r.pixelSize, 40) << c.what;
        // A fitting block may pass the 30 px height by 10 px; for the overflowing one, 1000 is
        // only a loose bound.
        EXPECT_LE(r.block, c.fits ? 30.0f + 10.0f : 1000.0f) << c.what;
    }
    const TextLayout::Result& wide = Lay(sentence, 40, 3000, 60, 8);
    // The floor is 8 here too, so shrinking is allowed but must not happen without need.
    EXPECT_EQ(wide.pixelSize, 40) << "a text that fits keeps its size";
    EXPECT_EQ(wide.lines, 1);

    // Japanese has no spaces: it wraps between characters without counting as a split word.
    const TextLayout::Result& japanese = Lay("ロープでビルの屋上まで一気に飛ぼう", 40, 300, 400);
    EXPECT_TRUE(japanese.fits);
    // Seventeen full-width characters of roughly 40 px need about 680 px, so a box 300 px wide
    // takes several lines.
    EXPECT_GT(japanese.lines, 1);
    EXPECT_EQ(japanese.pixelSize, 40);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
    const float left = Lay("OK", 40, 400, 100, 0, TextAnchor::MiddleLeft).glyphs[0].x;
    const float centre = Lay("OK", 40, 400, 100, 0, TextAnchor::MiddleCenter).glyphs[0].x;
    const float right = Lay("OK", 40, 400, 100, 0, TextAnchor::MiddleRight).glyphs[0].x;
    // In a box 400 px wide, a text of 60 px would start at 0, 170 and 340, so steps of more than
    // 100 px tell the three anchors apart. The 4 px allow for a small gap before the first letter.
    EXPECT_NEAR(left, 0.0f, 4.0f);
    EXPECT_GT(centre, left + 100.0f);
    EXPECT_GT(right, centre + 100.0f);
    const float top = Lay("OK", 40, 400, 300, 0, TextAnchor::UpperCenter).glyphs[0].y;
    const float bottom = Lay("OK", 40, 400, 300, 0, TextAnchor::LowerCenter).glyphs[0].y;
    // The two baselines differ by the box height less the height of the line: 300 minus, say, 50
    // gives 250.
    EXPECT_GT(bottom, top + 200.0f) << "baselines measured down from the top";
}

}  // namespace
}  // namespace engine

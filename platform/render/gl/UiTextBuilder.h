#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/gl/FontLibrary.h"
#include "platform/render/gl/GlStreamBuffer.h"
#include "platform/render/gl/GlyphAtlas.h"

namespace engine {

struct UiDrawItem;

// Lays a Text out in its rectangle (explicit line breaks, wrapping at the rectangle's width
// on spaces, the nine alignments, line spacing) and appends one quad per visible glyph.
// Glyphs are rasterised at the size they appear on screen; unrotated text is placed on
// whole pixels so it stays sharp.
class UiTextBuilder {
public:
    void Init(FontLibrary& fonts, GlyphAtlas& atlas);
    // Returns the number of vertices appended.
    size_t Build(const UiDrawItem& item, std::vector<StreamVertex>& out);

private:
    struct Line {
        size_t first = 0;  // index into codepoints_
        size_t end = 0;
        float width = 0.0f;
    };
    void Decode(const std::string& text);
    void BreakLines(int face, float size, float maxWidth);

    FontLibrary* fonts_ = nullptr;
    GlyphAtlas* atlas_ = nullptr;
    std::vector<uint32_t> codepoints_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
    bool brokeWord_ = false;  // the last BreakLines had to split a word
};

}  // namespace engine

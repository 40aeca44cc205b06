#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/gl/FontLibrary.h"
#include "platform/render/gl/GlStreamBuffer.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/TextLayout.h"

namespace engine {

struct UiDrawItem;

// Draws a Text in its rectangle: TextLayout places the glyphs (fonts per script, shaping,
// direction, wrapping, alignment, shrinking to fit) and this appends one quad per visible
// glyph. Glyphs are rasterised at the size they appear on screen; unrotated text is placed
// on whole pixels so it stays sharp.
class UiTextBuilder {
public:
    void Init(FontLibrary& fonts, GlyphAtlas& atlas);
    // Returns the number of vertices appended.
    size_t Build(const UiDrawItem& item, std::vector<StreamVertex>& out);

private:
    FontLibrary* fonts_ = nullptr;
    GlyphAtlas* atlas_ = nullptr;
    TextLayout layout_;
};

}  // namespace engine

/*
 * Turns one text item of the interface's draw list into textured triangles. Build measures the
 * item's rectangle from its corners, hands TextLayout a request in pixels, then looks up each
 * placed glyph in the atlas and appends six vertices for it to the caller's vector. The layout's y
 * runs down from the rectangle's top, and the quads are laid along the rectangle's own axes, so
 * rotated and mirrored widgets need no separate path. Init must come before Build, which reads
 * through the pointers it stores.
 */
#include "platform/render/gl/UiTextBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"
#include "platform/ui/UiDrawItem.h"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 400;
constexpr int kMinFitPixelSize = 9;

// Clamping first keeps an out-of-range component from wrapping in the byte; 0.5 becomes 127.5 and
// rounds to 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void UiTextBuilder::Init(FontLibrary& fonts, GlyphAtlas& atlas) {
    fonts_ = &fonts;
    atlas_ = &atlas;
    layout_.Init(fonts);
}

size_t UiTextBuilder::Build(const UiDrawItem& item, std::vector<StreamVertex>& out) {
    const Text& text = *item.text;
    if (text.text.empty() || !fonts_->loaded() || item.color.a <= 0.0f) {
        return 0;
    }
    // The rectangle's axes on screen (a rotated or mirrored widget has rotated axes).
    const Vector2 origin = item.corners[0];
    const Vector2 xAxis = item.corners[3] - item.corners[0];
    const Vector2 yAxis = item.corners[1] - item.corners[0];
    const float width = xAxis.magnitude();
    const float height = yAxis.magnitude();
    // A side of zero length has no direction, and dividing by it below would give NaN axes.
    if (width <= 0.0f || height <= 0.0f) {
        return 0;
    }
    const Vector2 ux = xAxis / width;
    const Vector2 uy = yAxis / height;
    // Mirrored text fails this test as well as turned text, because both axes must point the
    // positive way.
    const bool upright = std::fabs(ux.y) < 1e-4f && std::fabs(uy.x) < 1e-4f && ux.x > 0 && uy.y > 0;

    // A text that does not fit its rectangle at its size (a longer translation, a font
    // wider than the one the layout was made with) is drawn smaller until it does.
    TextLayoutRequest request;
    request.text = text.text;
    request.style = text.fontStyle;
    // A font size of 20 at a pixelScale of 1.5 asks for 30 pixels.
    request.pixelSize = std::clamp(
        static_cast<int>(std::lround(static_cast<float>(text.fontSize) * item.pixelScale)), 1,
        kMaxPixelSize);
    if (text.bestFit) {
        request.minPixelSize = std::clamp(
            static_cast<int>(std::lround(static_cast<float>(text.minFontSize) * item.pixelScale)),
            1, request.pixelSize);
    } else {
        // Shrinking stops at half the size, but not below 9 unless the text starts smaller: 30 may
        // go down to 15, 12 to 9, and 6 stays 6.
        request.minPixelSize =
            std::max(std::min(request.pixelSize, kMinFitPixelSize), request.pixelSize / 2);
    }
    request.width = width;
    request.height = height;
    request.lineSpacing = text.lineSpacing;
    request.alignment = text.alignment;
    const TextLayout::Result& laid = layout_.Lay(request);

    const uint8_t r = Byte(item.color.r), g = Byte(item.color.g), b = Byte(item.color.b),
                  a = Byte(item.color.a);
    // Flips the layout's downward y: yDown 0 lies on the edge through corners[1], and yDown equal
    // to height on the edge through corners[0].
    auto point = [&](float x, float yDown) { return origin + ux * x + uy * (height - yDown); };
    const size_t before = out.size();
    for (const PlacedGlyph& placed : laid.glyphs) {
        // The atlas is asked for the size the layout settled on, which can be smaller than the one
        // requested.
        const GlyphAtlas::Glyph* glyph = atlas_->Get(placed.face, laid.pixelSize, placed.glyph);
        if (glyph == nullptr || !glyph->drawable) {
            continue;
        }
        float x = placed.x;
        float baseline = placed.y;
        if (upright) {
            // Whole screen pixels for the pen: no blurry half-pixel glyphs.
            x = std::round(origin.x + x) - origin.x;
            // Rounding is done on the screen position and then undone, since the origin may be
            // fractional: with origin.y 10.3, height 20 and baseline 15, the pen at 15.3 goes to
            // 15 and baseline becomes 15.3.
            baseline = origin.y + height - std::round(origin.y + height - baseline);
        }
        const float gx0 = x + static_cast<float>(glyph->xOffset);
        const float gy0 = baseline + static_cast<float>(glyph->yOffset);
        const float gx1 = gx0 + static_cast<float>(glyph->width);
        const float gy1 = gy0 + static_cast<float>(glyph->height);
        const Vector2 tl = point(gx0, gy0);
        const Vector2 tr = point(gx1, gy0);
        const Vector2 bl = point(gx0, gy1);
        const Vector2 br = point(gx1, gy1);
        // Two triangles share the diagonal from bl to tr; v0 belongs to the glyph's top edge and
        // v1 to its bottom.
        out.push_back({bl.x, bl.y, 0, glyph->u0, glyph->v1, r, g, b, a});
        out.push_back({br.x, br.y, 0, glyph->u1, glyph->v1, r, g, b, a});
        out.push_back({tr.x, tr.y, 0, glyph->u1, glyph->v0, r, g, b, a});
        out.push_back({bl.x, bl.y, 0, glyph->u0, glyph->v1, r, g, b, a});
        out.push_back({tr.x, tr.y, 0, glyph->u1, glyph->v0, r, g, b, a});
        out.push_back({tl.x, tl.y, 0, glyph->u0, glyph->v0, r, g, b, a});
    }
    return out.size() - before;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/FontLibrary.h"
#include "platform/ui/Text.h"

struct hb_buffer_t;

namespace engine {

// What to lay out: a text in a rectangle of pixels.
struct TextLayoutRequest {
    std::string_view text;
    FontStyle style = FontStyle::Normal;
    int pixelSize = 14;     // the size wanted
    int minPixelSize = 14;  // the smallest it may shrink to so that it fits
    float width = 0.0f;
    float height = 0.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// One glyph to draw: a glyph of a face, its pen position from the rectangle's left edge and
// its baseline's distance from the rectangle's top (down is positive).
struct PlacedGlyph {
    int face = 0;
    uint32_t glyph = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// Lays texts out the way the interface draws them: each character in the first font of its
// script's chain that has it, runs shaped with HarfBuzz (joined Arabic, Devanagari
// clusters, Thai marks), right-to-left runs in visual order by a compact bidirectional
// algorithm (numbers keep their order inside Arabic), lines broken at spaces and between
// CJK characters, the nine alignments and line spacing. A text too large for its rectangle
// is laid out smaller, a tenth at a time, until it fits or reaches the smallest size; words
// are split only when nothing smaller keeps them whole. Layouts are remembered, so a text
// that does not change costs a look-up per frame.
class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    void Init(FontLibrary& fonts);

    struct Result {
        std::vector<PlacedGlyph> glyphs;
        int pixelSize = 0;  // the size it was laid out at
        int lines = 0;
        float block = 0.0f;    // height from the first line's top to the last one's bottom
        bool fits = false;     // within the rectangle, no word split
        bool missing = false;  // some character has no glyph in any font
    };
    // Valid until the next call.
    const Result& Lay(const TextLayoutRequest& request);

private:
    struct Glyph {
        uint32_t id;
        uint32_t cluster;  // the first character it draws
        int32_t advance;   // font units
        int32_t xOffset;
        int32_t yOffset;
    };
    struct Run {
        size_t first, end;  // characters
        size_t glyphFirst, glyphEnd;
        int face;
        uint8_t level;  // bidirectional: odd runs right to left
    };
    struct Line {
        size_t first = 0;
        size_t end = 0;
        float width = 0.0f;
    };
    struct CacheEntry {
        std::string text;
        TextLayoutRequest request;  // its text points at `text`
        Result result;
    };

    void Decode(std::string_view text);
    void ChooseFaces(FontStyle style);
    void ResolveLevels();
    void Shape();
    void LayAt(int pixelSize, float width);
    bool BreakAllowedBefore(size_t i) const;
    void Place(const TextLayoutRequest& request, Result& out);

    FontLibrary* fonts_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    std::vector<uint32_t> cps_;
    std::vector<int> faceOf_;
    std::vector<uint8_t> levelOf_;
    std::vector<Run> runs_;
    std::vector<Glyph> glyphs_;
    std::vector<int32_t> unitAdvance_;  // per character, font units of its face
    std::vector<float> advance_;        // per character, pixels at the size being tried
    std::vector<Line> lines_;
    std::vector<size_t> order_;  // runs of a line in visual order
    bool brokeWord_ = false;
    bool missing_ = false;
    float ascent_ = 0.0f, descent_ = 0.0f, lineHeight_ = 0.0f;

    std::unordered_map<uint64_t, CacheEntry> cache_;
    Result scratch_;
};

}  // namespace engine

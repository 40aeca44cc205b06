#include "platform/render/gl/UiTextBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"
#include "platform/ui/UiDrawItem.h"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 400;
constexpr int kMinFitPixelSize = 9;
constexpr uint32_t kReplacement = 0xFFFD;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}

}  // namespace

void UiTextBuilder::Init(FontLibrary& fonts, GlyphAtlas& atlas) {
    fonts_ = &fonts;
    atlas_ = &atlas;
    codepoints_.reserve(256);
    advances_.reserve(256);
    lines_.reserve(16);
}

// UTF-8 to codepoints; a malformed sequence becomes one replacement character.
void UiTextBuilder::Decode(const std::string& text) {
    codepoints_.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            codepoints_.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const size_t j = i + static_cast<size_t>(k);
            if (j >= n || (s[j] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[j] & 0x3F);
        }
        if (!ok) {
            codepoints_.push_back(kReplacement);
            ++i;
            continue;
        }
        if (cp != '\r' && cp != 0) {  // carriage returns of Windows line ends are dropped
            codepoints_.push_back(cp);
        }
        i += static_cast<size_t>(extra) + 1;
    }
}

void UiTextBuilder::BreakLines(int face, float size, float maxWidth) {
    lines_.clear();
    brokeWord_ = false;
    advances_.resize(codepoints_.size());
    const float tab = fonts_->Advance(face, size, 0, ' ') * 4.0f;
    uint32_t previous = 0;
    for (size_t i = 0; i < codepoints_.size(); ++i) {
        const uint32_t c = codepoints_[i];
        if (c == '\n') {
            advances_[i] = 0.0f;
            previous = 0;
        } else if (c == '\t') {
            advances_[i] = tab;
            previous = 0;
        } else {
            advances_[i] = fonts_->Advance(face, size, previous, c);
            previous = c;
        }
    }
    // A small slack keeps a line that fits exactly from wrapping on rounding.
    const float limit = maxWidth + 0.5f;
    size_t start = 0;
    while (start <= codepoints_.size()) {
        Line line;
        line.first = start;
        float width = 0.0f;
        size_t lastSpace = SIZE_MAX;
        float widthAtSpace = 0.0f;
        size_t i = start;
        bool broke = false;
        for (; i < codepoints_.size(); ++i) {
            const uint32_t c = codepoints_[i];
            if (c == '\n') {
                line.end = i;
                line.width = width;
                lines_.push_back(line);
                start = i + 1;
                broke = true;
                break;
            }
            if (IsSpace(c)) {
                lastSpace = i;
                widthAtSpace = width;
            }
            if (!IsSpace(c) && width + advances_[i] > limit && i > start) {
                if (lastSpace != SIZE_MAX && lastSpace > start) {
                    line.end = lastSpace;
                    line.width = widthAtSpace;
                    start = lastSpace + 1;
                } else {
                    brokeWord_ = true;
                    line.end = i;  // one long word: break inside it
                    line.width = width;
                    start = i;
                }
                lines_.push_back(line);
                broke = true;
                break;
            }
            width += advances_[i];
        }
        if (!broke) {
            line.end = codepoints_.size();
            line.width = width;
            lines_.push_back(line);
            break;
        }
        // Spaces that start a wrapped line are not drawn.
        if (start < codepoints_.size() && codepoints_[start - 1] != '\n') {
            while (start < codepoints_.size() && codepoints_[start] == ' ') {
                ++start;
            }
        }
    }
    // Trailing spaces do not count towards the alignment.
    for (Line& line : lines_) {
        size_t e = line.end;
        while (e > line.first && IsSpace(codepoints_[e - 1])) {
            --e;
            line.width -= advances_[e];
        }
    }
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
    if (width <= 0.0f || height <= 0.0f) {
        return 0;
    }
    const Vector2 ux = xAxis / width;
    const Vector2 uy = yAxis / height;
    const bool upright = std::fabs(ux.y) < 1e-4f && std::fabs(uy.x) < 1e-4f && ux.x > 0 && uy.y > 0;

    // A text that does not fit its rectangle at its size (the fonts' widths differ from the
    // ones the layout was made with) is drawn smaller until it does, down to half its size;
    // words are never split while a smaller size can keep them whole.
    const int wanted = std::clamp(
        static_cast<int>(std::lround(static_cast<float>(text.fontSize) * item.pixelScale)), 1,
        kMaxPixelSize);
    const int smallest = std::max(std::min(wanted, kMinFitPixelSize), wanted / 2);
    const int face = fonts_->FaceFor(text.fontStyle);
    Decode(text.text);
    int pixelSize = wanted;
    float size = 0.0f;
    FontLibrary::Metrics m;
    float lineHeight = 0.0f;
    float block = 0.0f;
    for (;;) {
        size = static_cast<float>(pixelSize);
        m = fonts_->MetricsAt(face, size);
        BreakLines(face, size, width);
        lineHeight = m.lineHeight * text.lineSpacing;
        block = m.ascent + m.descent + lineHeight * static_cast<float>(lines_.size() - 1);
        const bool fits = !brokeWord_ && block <= height + m.descent;
        if (fits || pixelSize <= smallest) {
            break;
        }
        pixelSize = std::max(smallest, pixelSize * 9 / 10);
    }
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    // Distance from the rectangle's top down to the first baseline.
    float top = 0.0f;
    if (row == 1) {
        top = (height - block) * 0.5f;
    } else if (row == 2) {
        top = height - block;
    }
    const uint8_t r = Byte(item.color.r), g = Byte(item.color.g), b = Byte(item.color.b),
                  a = Byte(item.color.a);
    auto point = [&](float x, float yDown) { return origin + ux * x + uy * (height - yDown); };
    const size_t before = out.size();
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        float x = 0.0f;
        if (column == 1) {
            x = (width - line.width) * 0.5f;
        } else if (column == 2) {
            x = width - line.width;
        }
        float baseline = top + m.ascent + lineHeight * static_cast<float>(li);
        if (upright) {
            // Whole screen pixels for the pen: no blurry half-pixel glyphs.
            x = std::round(origin.x + x) - origin.x;
            baseline = std::round(origin.y + height - baseline);
            baseline = origin.y + height - baseline;
        }
        for (size_t i = line.first; i < line.end; ++i) {
            const uint32_t c = codepoints_[i];
            if (!IsSpace(c)) {
                const GlyphAtlas::Glyph* glyph = atlas_->Get(face, pixelSize, c);
                if (glyph != nullptr && glyph->drawable) {
                    const float gx0 = x + static_cast<float>(glyph->xOffset);
                    const float gy0 = baseline + static_cast<float>(glyph->yOffset);
                    const float gx1 = gx0 + static_cast<float>(glyph->width);
                    const float gy1 = gy0 + static_cast<float>(glyph->height);
                    const Vector2 tl = point(gx0, gy0);
                    const Vector2 tr = point(gx1, gy0);
                    const Vector2 bl = point(gx0, gy1);
                    const Vector2 br = point(gx1, gy1);
                    out.push_back({bl.x, bl.y, 0, glyph->u0, glyph->v1, r, g, b, a});
                    out.push_back({br.x, br.y, 0, glyph->u1, glyph->v1, r, g, b, a});
                    out.push_back({tr.x, tr.y, 0, glyph->u1, glyph->v0, r, g, b, a});
                    out.push_back({bl.x, bl.y, 0, glyph->u0, glyph->v1, r, g, b, a});
                    out.push_back({tr.x, tr.y, 0, glyph->u1, glyph->v0, r, g, b, a});
                    out.push_back({tl.x, tl.y, 0, glyph->u0, glyph->v0, r, g, b, a});
                }
            }
            x += advances_[i];
        }
    }
    return out.size() - before;
}

}  // namespace engine

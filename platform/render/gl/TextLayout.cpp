/*
 * Turns a UTF-8 text into positioned glyphs inside a rectangle, shrinking the font size when the
 * text does not fit. Lay drives it: the text is decoded, given a font face and a direction level
 * per character, and shaped once in font units; then lines are broken at one size after another,
 * and the glyphs are placed at the size chosen. The steps share arrays indexed by character, not
 * by byte, and each reads what the one before it left, so their order is fixed. Finished layouts
 * are kept in a cache keyed by the request.
 */
#include "platform/render/gl/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
// Once this many layouts are kept, the whole cache is emptied; single entries are not aged out.
constexpr size_t kCacheLimit = 4096;

// A line may break at these. The no-break space is not among them, so it holds its neighbours
// together.
bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

hb_unicode_general_category_t Category(uint32_t c) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
}

// The zero-width non-joiner and joiner count as marks too, so they keep the direction of the
// character before them and no line breaks in front of them.
bool IsMark(uint32_t c) {
    const auto g = Category(c);
    return g == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           g == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           g == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || c == 0x200C || c == 0x200D;
}

bool IsLetter(uint32_t c) {
    switch (Category(c)) {
        case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
        case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
            return true;
        default:
            return false;
    }
}

bool IsDigit(uint32_t c) {
    return Category(c) == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER;
}

bool IsRightToLeft(uint32_t c) {
    const FontScript s = FontLibrary::ScriptOf(c);
    return s == FontScript::Arabic || s == FontScript::Hebrew;
}

// Hangul is left out, so Korean text wraps at its spaces like Latin text.
bool IsCjk(uint32_t c) {
    const FontScript s = FontLibrary::ScriptOf(c);
    return s == FontScript::Han || s == FontScript::Kana;
}

// Characters a line may not start with, or end with (kinsoku).
bool NoLineStart(uint32_t c) {
    for (uint32_t k : {0x3001u, 0x3002u, 0xFF0Cu, 0xFF0Eu, 0x300Du, 0x300Fu, 0xFF09u, 0xFF01u,
                       0xFF1Fu, 0x30FCu, 0xFF1Au, 0x3063u, 0x30C3u, 0x3083u, 0x30E3u}) {
        if (c == k) {
            return true;
        }
    }
    return false;
}
bool NoLineEnd(uint32_t c) {
    return c == 0x300C || c == 0x300E || c == 0xFF08;
}

// Number separators and terminators that join the numbers beside them ("3/10", "50%").
bool JoinsNumbers(uint32_t c) {
    return c == ',' || c == '.' || c == '/' || c == ':' || c == '+' || c == '-' || c == '%';
}

}  // namespace

TextLayout::TextLayout() = default;

// HarfBuzz ignores a null buffer, so this also holds when Init never ran.
TextLayout::~TextLayout() {
    hb_buffer_destroy(buffer_);
}

// Keeps a pointer to the fonts, which must outlive this object. A second call changes the fonts
// but keeps the buffer.
void TextLayout::Init(FontLibrary& fonts) {
    fonts_ = &fonts;
    if (buffer_ == nullptr) {
        buffer_ = hb_buffer_create();
    }
    cps_.reserve(256);
    glyphs_.reserve(256);
}

// UTF-8 to characters; a malformed sequence becomes one replacement character.
void TextLayout::Decode(std::string_view text) {
    cps_.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    // The lead byte gives the number of continuation bytes, each adding six bits: E2 82 AC starts
    // as 2, becomes 0x82 and ends as 0x20AC, the euro sign.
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
            cps_.push_back(kReplacement);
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
            // Only the lead byte is skipped, so a valid character right after a cut-off sequence
            // is still decoded.
            cps_.push_back(kReplacement);
            ++i;
            continue;
        }
        if (cp != '\r' && cp != 0) {  // carriage returns of Windows line ends are dropped
            cps_.push_back(cp);
        }
        i += static_cast<size_t>(extra) + 1;
    }
}

// Letters take the first font of their script that has them; marks, spaces, digits and
// punctuation stay in the font of the letter before them when it has them, so a word and
// its neighbours shape as one run.
void TextLayout::ChooseFaces(FontStyle style) {
    // Picks the script whose fonts draw the Han characters, which Chinese, Japanese and Korean
    // share. Kana anywhere in the text wins, even after Hangul; Hangul wins only when there is no
    // kana.
    FontScript han = FontScript::Han;
    for (uint32_t c : cps_) {
        const FontScript s = FontLibrary::ScriptOf(c);
        if (s == FontScript::Kana || (s == FontScript::Hangul && han != FontScript::Kana)) {
            han = s;
        }
    }
    const int primary = fonts_->PrimaryFace(style);
    faceOf_.assign(cps_.size(), primary);
    missing_ = false;
    int previous = -1;
    for (size_t i = 0; i < cps_.size(); ++i) {
        const uint32_t c = cps_[i];
        // The next line starts afresh, so its leading punctuation does not inherit a face from the
        // line above.
        if (c == '\n') {
            previous = -1;
            continue;
        }
        // A mark keeps the previous face even if that face lacks it, because a mark shaped in
        // another run could not attach to its letter. Other followers need a glyph there, or they
        // look for a font of their own.
        const bool follows = IsMark(c) || !IsLetter(c);
        if (follows && previous >= 0 && (IsMark(c) || fonts_->HasGlyph(previous, c))) {
            faceOf_[i] = previous;
            continue;
        }
        const int face = fonts_->FaceFor(style, c, han);
        // A space without a glyph is not reported as missing, since nothing would be drawn for it
        // anyway.
        if (face < 0) {
            missing_ = missing_ || !IsSpace(c);
            continue;  // the primary face draws its missing-glyph box
        }
        faceOf_[i] = face;
        previous = face;
    }
}

// A compact form of the bidirectional algorithm for interface texts: the paragraph takes
// the direction of its first strong letter; numbers keep left-to-right order (with their
// separators and signs); neutrals between two letters of one direction take it, others the
// paragraph's. Levels: 0 left to right, 1 right to left, 2 left to right inside a right-to-
// left paragraph or a number after a right-to-left letter.
void TextLayout::ResolveLevels() {
    enum Dir : uint8_t { kL, kR, kNumber, kNeutral };
    const size_t n = cps_.size();
    std::vector<uint8_t>& dir = levelOf_;  // classes first, levels after
    dir.assign(n, kNeutral);
    // The direction is decided once for the whole text, newlines included, and stays left to right
    // if there is no letter.
    bool rtl = false;
    bool seenStrong = false;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = cps_[i];
        // A mark takes the class of its base character, so the two cannot end up in runs of
        // different levels.
        if (IsMark(c) && i > 0) {
            dir[i] = dir[i - 1];
        } else if (IsDigit(c)) {
            dir[i] = kNumber;
        } else if (IsLetter(c)) {
            dir[i] = IsRightToLeft(c) ? kR : kL;
            if (!seenStrong) {
                rtl = dir[i] == kR;
                seenStrong = true;
            }
        }
    }
    // Separators between numbers and signs beside them join the number.
    for (size_t i = 0; i < n; ++i) {
        if (dir[i] == kNeutral && JoinsNumbers(cps_[i])) {
            // In "3/10" the slash has numbers on both sides, in "50%" the sign follows one, and in
            // "-5" it precedes one. Classes change in place from left to right, so both signs of
            // "5%%" join.
            const bool before = i > 0 && dir[i - 1] == kNumber;
            const bool after = i + 1 < n && dir[i + 1] == kNumber;
            if ((before && after) || (cps_[i] == '%' && before) ||
                ((cps_[i] == '+' || cps_[i] == '-') && after)) {
                dir[i] = kNumber;
            }
        }
    }
    // Numbers after a left-to-right letter (or at the start of a left-to-right paragraph)
    // are left to right text; the rest count as right to left for the neutrals around them.
    std::vector<uint8_t> effective(n);
    uint8_t lastStrong = rtl ? kR : kL;
    for (size_t i = 0; i < n; ++i) {
        if (cps_[i] == '\n') {
            lastStrong = rtl ? kR : kL;
        }
        if (dir[i] == kL || dir[i] == kR) {
            lastStrong = dir[i];
            effective[i] = dir[i];
        } else if (dir[i] == kNumber) {
            // In "abc 12" the number becomes plain left-to-right text; after a Hebrew letter it
            // stays a number and later gets level 2.
            effective[i] = lastStrong == kL ? kL : kNumber;
        } else {
            effective[i] = kNeutral;
        }
    }
    const uint8_t paragraph = rtl ? kR : kL;
    // For the neutrals beside it, a number that follows right-to-left text counts as right to
    // left.
    auto strongOf = [](uint8_t d) { return d == kNumber ? uint8_t{kR} : d; };
    for (size_t i = 0; i < n;) {
        if (effective[i] != kNeutral) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && effective[j] == kNeutral) {
            ++j;
        }
        // The ends of the text count as the paragraph's direction. A space between two Hebrew
        // words thus becomes right to left even in an English paragraph, which keeps the two words
        // in one run.
        const uint8_t before = i > 0 ? strongOf(effective[i - 1]) : paragraph;
        const uint8_t after = j < n ? strongOf(effective[j]) : paragraph;
        const uint8_t resolved = before == after ? before : paragraph;
        for (size_t k = i; k < j; ++k) {
            effective[k] = resolved;
        }
        i = j;
    }
    // Even levels read left to right and odd ones right to left. Latin letters get 0 in a
    // left-to-right paragraph but 2 in a right-to-left one, where they are nested inside level 1.
    for (size_t i = 0; i < n; ++i) {
        const uint8_t d = effective[i];
        if (d == kNumber) {
            dir[i] = 2;
        } else if (d == kR) {
            dir[i] = 1;
        } else {
            dir[i] = rtl ? 2 : 0;
        }
    }
}

// Runs of one face and one level, shaped once in font units: sizes only scale them.
void TextLayout::Shape() {
    runs_.clear();
    glyphs_.clear();
    unitAdvance_.assign(cps_.size(), 0);
    const size_t n = cps_.size();
    for (size_t i = 0; i < n;) {
        if (cps_[i] == '\n') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < n && cps_[j] != '\n' && faceOf_[j] == faceOf_[i] && levelOf_[j] == levelOf_[i]) {
            ++j;
        }
        Run run{i, j, glyphs_.size(), 0, faceOf_[i], levelOf_[i]};
        hb_buffer_clear_contents(buffer_);
        // The whole text is passed with the run's range, so letters that join, as in Arabic, see
        // their neighbours across the run's edge. It also makes the cluster values indices into
        // the whole text.
        hb_buffer_add_codepoints(buffer_, cps_.data(), static_cast<int>(n),
                                 static_cast<unsigned>(i), static_cast<int>(j - i));
        hb_buffer_set_direction(buffer_,
                                (run.level & 1) != 0 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        // Fills in script and language from the characters; the direction set above is kept.
        hb_buffer_guess_segment_properties(buffer_);
        hb_shape(fonts_->Shaper(run.face), buffer_, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
        for (unsigned k = 0; k < count; ++k) {
            glyphs_.push_back({info[k].codepoint, info[k].cluster, pos[k].x_advance,
                               pos[k].x_offset, pos[k].y_offset});
            if (info[k].cluster < n) {
                // A cluster's whole advance goes to one of its characters: if "fi" becomes a
                // single glyph, the f carries its width and the i has 0.
                unitAdvance_[info[k].cluster] += pos[k].x_advance;
            }
        }
        run.glyphEnd = glyphs_.size();
        runs_.push_back(run);
        i = j;
    }
}

// Covers breaks without a space, which need a CJK character on at least one side; LayAt handles
// the spaces itself.
bool TextLayout::BreakAllowedBefore(size_t i) const {
    if (i == 0 || i >= cps_.size()) {
        return false;
    }
    const uint32_t before = cps_[i - 1];
    const uint32_t c = cps_[i];
    return (IsCjk(c) || IsCjk(before)) && !NoLineStart(c) && !NoLineEnd(before) && !IsMark(c);
}

// Breaks the shaped text into lines at one size, filling each line as far as it goes. It only
// scales stored advances, so Lay can repeat it for several sizes without shaping again.
void TextLayout::LayAt(int pixelSize, float maxWidth) {
    const float size = static_cast<float>(pixelSize);
    advance_.resize(cps_.size());
    for (size_t i = 0; i < cps_.size(); ++i) {
        advance_[i] = static_cast<float>(unitAdvance_[i]) * fonts_->ScaleAt(faceOf_[i], size);
    }
    // The line's measures come from the tallest font the text uses.
    ascent_ = descent_ = lineHeight_ = 0.0f;
    for (const Run& run : runs_) {
        const FontLibrary::Metrics m = fonts_->MetricsAt(run.face, size);
        ascent_ = std::max(ascent_, m.ascent);
        descent_ = std::max(descent_, m.descent);
        lineHeight_ = std::max(lineHeight_, m.lineHeight);
    }
    // A text of nothing but newlines has no runs, yet its lines still need a height.
    if (runs_.empty() && !faceOf_.empty()) {
        const FontLibrary::Metrics m = fonts_->MetricsAt(faceOf_[0], size);
        ascent_ = m.ascent;
        descent_ = m.descent;
        lineHeight_ = m.lineHeight;
    }

    lines_.clear();
    brokeWord_ = false;
    // A small slack keeps a line that fits exactly from wrapping on rounding.
    const float limit = maxWidth + 0.5f;
    size_t start = 0;
    const size_t n = cps_.size();
    // Equality is allowed so that a text ending in a newline gets its last, empty line. It also
    // means there is at least one line, which Lay relies on when it subtracts one from the count.
    while (start <= n) {
        Line line;
        line.first = start;
        float width = 0.0f;
        size_t lastBreak = SIZE_MAX;  // a break may go before this character
        bool atSpace = false;         // ... by dropping the space there
        float widthAtBreak = 0.0f;
        size_t i = start;
        bool broke = false;
        for (; i < n; ++i) {
            const uint32_t c = cps_[i];
            if (c == '\n') {
                line.end = i;
                line.width = width;
                lines_.push_back(line);
                start = i + 1;
                broke = true;
                break;
            }
            if (IsSpace(c)) {
                // The width is noted before the space is added, so a line that ends here is
                // measured without it.
                lastBreak = i;
                atSpace = true;
                widthAtBreak = width;
            } else if (i > start && BreakAllowedBefore(i)) {
                lastBreak = i;
                atSpace = false;
                widthAtBreak = width;
            }
            // Spaces and marks may hang over the limit without causing a wrap. Requiring i > start
            // puts at least one character on each wrapped line, so the loop advances even when the
            // width is zero.
            if (!IsSpace(c) && !IsMark(c) && width + advance_[i] > limit && i > start) {
                // With 10 pixel characters and a width of 50, "abc def" overflows at the e (60
                // against 50.5). The line goes back to the space, ending at 3 with width 30, and
                // the next one starts at the d.
                if (lastBreak != SIZE_MAX && lastBreak > start) {
                    line.end = lastBreak;
                    line.width = widthAtBreak;
                    start = atSpace ? lastBreak + 1 : lastBreak;
                } else {
                    // Tells Lay that this size does not fit, so a smaller one is tried before a
                    // word stays split.
                    brokeWord_ = true;
                    line.end = i;  // one long word: break inside it
                    line.width = width;
                    start = i;
                }
                lines_.push_back(line);
                broke = true;
                break;
            }
            width += advance_[i];
        }
        if (!broke) {
            line.end = n;
            line.width = width;
            lines_.push_back(line);
            break;
        }
        // Spaces that start a wrapped line are not drawn.
        if (start < n && cps_[start - 1] != '\n') {
            // Spaces after a real newline are kept, so a text can still indent its lines.
            while (start < n && cps_[start] == ' ') {
                ++start;
            }
        }
    }
    // Trailing spaces do not count towards the alignment.
    for (Line& line : lines_) {
        while (line.end > line.first && IsSpace(cps_[line.end - 1])) {
            --line.end;
            line.width -= advance_[line.end];
        }
    }
}

// Each line's runs in visual order (higher levels reversed, right-to-left runs' glyphs as
// HarfBuzz gives them), aligned in the rectangle.
void TextLayout::Place(const TextLayoutRequest& request, Result& out) {
    out.glyphs.clear();
    const float size = static_cast<float>(out.pixelSize);
    const float lineHeight = lineHeight_ * request.lineSpacing;
    // Alignments are numbered row by row, three to a row: 5 gives column 2 and row 1, the middle
    // right.
    const int anchor = static_cast<int>(request.alignment);
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    float top = 0.0f;
    if (row == 1) {
        top = (request.height - out.block) * 0.5f;
    } else if (row == 2) {
        top = request.height - out.block;
    }
    for (size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        order_.clear();
        uint8_t highest = 0;
        uint8_t lowestOdd = 255;
        for (size_t r = 0; r < runs_.size(); ++r) {
            // Wrapping can cut through a run, so the same run may belong to several lines.
            if (runs_[r].end > line.first && runs_[r].first < line.end) {
                order_.push_back(r);
                highest = std::max(highest, runs_[r].level);
                if ((runs_[r].level & 1) != 0) {
                    lowestOdd = std::min(lowestOdd, runs_[r].level);
                }
            }
        }
        // From the highest level down, each stretch of runs at or above the level is reversed.
        // Levels 0, 1, 2 turn into 0, 2, 1, which puts a number to the left of the Hebrew word it
        // follows. Without an odd level the loop does not run and the order stays.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (size_t a = 0; a < order_.size();) {
                if (runs_[order_[a]].level < level) {
                    ++a;
                    continue;
                }
                size_t b = a;
                while (b < order_.size() && runs_[order_[b]].level >= level) {
                    ++b;
                }
                std::reverse(order_.begin() + static_cast<std::ptrdiff_t>(a),
                             order_.begin() + static_cast<std::ptrdiff_t>(b));
                a = b;
            }
        }
        float x = 0.0f;
        if (column == 1) {
            x = (request.width - line.width) * 0.5f;
        } else if (column == 2) {
            x = request.width - line.width;
        }
        const float baseline = top + ascent_ + lineHeight * static_cast<float>(li);
        for (size_t r : order_) {
            const Run& run = runs_[r];
            const float scale = fonts_->ScaleAt(run.face, size);
            for (size_t g = run.glyphFirst; g < run.glyphEnd; ++g) {
                const Glyph& glyph = glyphs_[g];
                // Skips the glyphs of a cut run that belong to another line, and the trimmed
                // spaces, without moving x.
                if (glyph.cluster < line.first || glyph.cluster >= line.end) {
                    continue;
                }
                if (!IsSpace(cps_[glyph.cluster])) {
                    // Font offsets point up while y grows downwards here, hence the subtraction.
                    // Spaces are not output but still move x.
                    out.glyphs.push_back({run.face, glyph.id,
                                          x + static_cast<float>(glyph.xOffset) * scale,
                                          baseline - static_cast<float>(glyph.yOffset) * scale});
                }
                x += static_cast<float>(glyph.advance) * scale;
            }
        }
    }
}

// Positions in the result are relative to the rectangle's upper left corner. The reference points
// into the cache or the scratch result, and a later call may clear or overwrite either, so a
// caller that keeps the layout must copy it.
const TextLayout::Result& TextLayout::Lay(const TextLayoutRequest& request) {
    // The key: everything that changes the layout, sizes to a quarter pixel.
    const auto quarter = [](float v) { return static_cast<int64_t>(std::lround(v * 4.0f)); };
    uint64_t key = std::hash<std::string_view>{}(request.text);
    for (int64_t part :
         {static_cast<int64_t>(request.style), static_cast<int64_t>(request.pixelSize),
          static_cast<int64_t>(request.minPixelSize), quarter(request.width),
          quarter(request.height), quarter(request.lineSpacing * 64.0f),
          static_cast<int64_t>(request.alignment)}) {
        key ^= static_cast<uint64_t>(part) + 0x9e3779b97f4a7c15ull + (key << 6) + (key >> 2);
    }
    if (auto it = cache_.find(key); it != cache_.end()) {
        const TextLayoutRequest& r = it->second.request;
        // Different requests can share a key, so the fields are compared as well; on a mismatch
        // the new layout replaces the entry. Widths of 100.0 and 100.1 both round to 400 quarters
        // and share one layout.
        if (it->second.text == request.text && r.style == request.style &&
            r.pixelSize == request.pixelSize && r.minPixelSize == request.minPixelSize &&
            quarter(r.width) == quarter(request.width) &&
            quarter(r.height) == quarter(request.height) && r.lineSpacing == request.lineSpacing &&
            r.alignment == request.alignment) {
            return it->second.result;
        }
    }

    Result& out = scratch_;
    out = Result{};
    // This empty result is not cached, so the same text is laid out properly once the fonts are
    // loaded.
    if (fonts_ == nullptr || !fonts_->loaded() || request.text.empty()) {
        return out;
    }
    Decode(request.text);
    ChooseFaces(request.style);
    ResolveLevels();
    Shape();
    int pixelSize = std::max(1, request.pixelSize);
    // A minimum above the wanted size is lowered to it, which means no shrinking; the clamp needs
    // pixelSize to be at least 1.
    const int smallest = std::clamp(request.minPixelSize, 1, pixelSize);
    for (;;) {
        LayAt(pixelSize, request.width);
        const float lineHeight = lineHeight_ * request.lineSpacing;
        // The first line takes ascent and descent, each further one a line height.
        out.block = ascent_ + descent_ + lineHeight * static_cast<float>(lines_.size() - 1);
        // The block may exceed the height by one descent, so a tight box does not shrink the text
        // just for the space under its last baseline.
        out.fits = !brokeWord_ && out.block <= request.height + descent_ &&
                   std::all_of(lines_.begin(), lines_.end(),
                               [&](const Line& l) { return l.width <= request.width + 0.5f; });
        if (out.fits || pixelSize <= smallest) {
            break;
        }
        // From 20 with a minimum of 12 the sizes are 18, 16, 14 and 12. Integer division takes off
        // at least one pixel each time, so the loop ends; at the minimum the layout is used even
        // if it does not fit.
        pixelSize = std::max(smallest, pixelSize * 9 / 10);
    }
    // Place reads the size and the block height from the result, so both must be final before it
    // runs.
    out.pixelSize = pixelSize;
    out.lines = static_cast<int>(lines_.size());
    out.missing = missing_;
    Place(request, out);

    if (cache_.size() >= kCacheLimit) {
        cache_.clear();
    }
    CacheEntry& entry = cache_[key];
    entry.text.assign(request.text);
    entry.request = request;
    // The kept request refers to the entry's own copy of the text, not to the caller's characters.
    entry.request.text = entry.text;
    entry.result = out;
    return entry.result;
}

}  // namespace engine

/*
 * Finds the font files of a fixed list of families, opens them when needed, and answers which face
 * draws a character and what its glyph measures and looks like. Load fills faces_ and families_
 * with slots that hold paths; Ensure turns a slot into a usable face by setting up stb_truetype
 * and HarfBuzz over the same file bytes. FaceFor walks the families through FamilyFace and
 * HasGlyph, which both go through Ensure, so a lookup can read from disk. Faces are passed around
 * as indices into faces_, and MetricsAt, ScaleAt, Shaper and RasteriseGlyph need an index that
 * Ensure has already made ready.
 */
#include "platform/render/gl/FontLibrary.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <hb.h>
#include <stb_truetype.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/runtime/Log.h"

namespace engine {

struct FontLibrary::Face {
    std::string path;
    int index = 0;
    // The faces of one collection file share this buffer. info and blob point into it without
    // copying, so it must neither be freed nor resized while the face exists.
    std::shared_ptr<std::vector<unsigned char>> data;
    stbtt_fontinfo info{};
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* font = nullptr;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    // Both flags false means the file has not been tried yet; ready and failed are never set
    // together.
    bool ready = false;
    bool failed = false;

    // HarfBuzz's destroy functions accept null, so a slot that was never opened needs no checks.
    // The body runs before the members are destroyed, so data still exists while HarfBuzz lets go
    // of it.
    ~Face() {
        hb_font_destroy(font);
        hb_face_destroy(hbFace);
        hb_blob_destroy(blob);
    }
};

struct FontLibrary::Family {
    FontScript script = FontScript::Common;
    // Indices into faces_, looked up by the value of FontStyle; -1 means no file was found for
    // that style.
    int faces[4] = {-1, -1, -1, -1};  // regular, bold, italic, bold italic
};

namespace {

struct FamilySpec {
    FontScript script;     // what the family is there for; Common for a general face
    const char* files[4];  // regular, bold, italic, bold italic (null: not in the family)
    int index;             // the face within a font collection
};

// In order of preference: the primary family first, then Noto Sans for whatever it lacks,
// then one family per script. The CJK faces share one collection file.
constexpr FamilySpec kFamilies[] = {
    {FontScript::Common,
     {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
      "DejaVuSans-BoldOblique.ttf"},
     0},
    {FontScript::Common,
     {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf",
      "NotoSans-BoldItalic.ttf"},
     0},
    {FontScript::Arabic, {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf"}, 0},
    {FontScript::Hebrew, {"NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf"}, 0},
    {FontScript::Devanagari, {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf"}, 0},
    {FontScript::Thai, {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"}, 0},
    {FontScript::Kana, {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"}, 0},    // JP
    {FontScript::Hangul, {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"}, 1},  // KR
    {FontScript::Han, {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"}, 2},     // SC
};

// An empty file gives null just like one that cannot be opened, so the caller has one condition to
// test.
std::shared_ptr<std::vector<unsigned char>> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return nullptr;
    }
    auto out = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(file),
                                                            std::istreambuf_iterator<char>());
    return out->empty() ? nullptr : out;
}

// The first directory that has the file wins, so the order of the list decides between copies.
// With the error_code overload an unreadable directory counts as a miss instead of throwing. An
// empty string means not found.
std::string FindFile(const std::vector<std::string>& directories, const char* file) {
    std::error_code error;
    for (const std::string& dir : directories) {
        const std::string path = dir + "/" + file;
        if (std::filesystem::is_regular_file(path, error)) {
            return path;
        }
    }
    return {};
}

}  // namespace

// Defined here because the vectors need Face and Family as complete types to destroy their
// elements.
FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

std::vector<std::string> FontLibrary::DefaultDirectories() {
    std::vector<std::string> dirs;
    // A variable that is set but empty is skipped; otherwise it would yield paths at the root,
    // such as "/DejaVuSans.ttf".
    if (const char* dir = std::getenv("GLACIVAR_FONT_DIR"); dir != nullptr && *dir != '\0') {
        dirs.emplace_back(dir);
    }
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
          "/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
          "/usr/share/fonts/noto", "/usr/share/fonts/noto-cjk", "/usr/share/fonts/OTF"}) {
        dirs.emplace_back(dir);
    }
    return dirs;
}

// Loading again throws away the earlier slots, so face indices and HarfBuzz fonts handed out
// before must not be used afterwards.
bool FontLibrary::Load(const std::vector<std::string>& directories) {
    faces_.clear();
    families_.clear();
    for (const FamilySpec& setup : kFamilies) {
        Family family;
        family.script = setup.script;
        for (int style = 0; style < 4; ++style) {
            if (setup.files[style] == nullptr) {
                continue;
            }
            std::string path = FindFile(directories, setup.files[style]);
            if (path.empty()) {
                continue;
            }
            auto face = std::make_unique<Face>();
            face->path = std::move(path);
            face->index = setup.index;
            // Taken before the push, so it is the slot the face is about to fill: with four faces
            // stored, the next one gets index 4.
            family.faces[style] = static_cast<int>(faces_.size());
            faces_.push_back(std::move(face));
        }
        // FamilyFace and PrimaryFace end their fallback at faces[0] without testing for -1 in the
        // list, so only families that have it are kept.
        if (family.faces[0] >= 0) {
            families_.push_back(family);
        } else {
            // Without its regular face a family is not used; its other files stay unread.
            for (int style = 1; style < 4; ++style) {
                if (family.faces[style] >= 0) {
                    // The slots stay in faces_; marked as failed, they make Ensure answer false
                    // without touching the disk.
                    faces_[static_cast<size_t>(family.faces[style])]->failed = true;
                }
            }
        }
    }
    // The primary family is read now; the rest when a text first needs them.
    if (!families_.empty() && Ensure(families_[0].faces[0])) {
        Log::Info("RENDER", "interface font " +
                                faces_[static_cast<size_t>(families_[0].faces[0])]->path + ", " +
                                std::to_string(families_.size() - 1) + " fallback families");
        return true;
    }
    Log::Warning("RENDER",
                 "no interface font found (install fonts-dejavu-core and fonts-noto-core or set "
                 "GLACIVAR_FONT_DIR); texts are not drawn");
    return false;
}

bool FontLibrary::loaded() const {
    return !families_.empty() && faces_[static_cast<size_t>(families_[0].faces[0])]->ready;
}

// Opens a face on first use and remembers the outcome either way, so a bad file is read and logged
// once and later calls return at once. Indices outside faces_, the -1 of a missing style included,
// give false.
bool FontLibrary::Ensure(int face) {
    if (face < 0 || static_cast<size_t>(face) >= faces_.size()) {
        return false;
    }
    Face& f = *faces_[static_cast<size_t>(face)];
    if (f.ready || f.failed) {
        return f.ready;
    }
    // A collection's faces share one copy of the file.
    for (const auto& other : faces_) {
        // Matching is by path, so the three CJK families read NotoSansCJK-Regular.ttc once and
        // differ only in their index, 0, 1 or 2.
        if (other->data != nullptr && other->path == f.path) {
            f.data = other->data;
            break;
        }
    }
    if (f.data == nullptr) {
        f.data = ReadFile(f.path);
    }
    // An unreadable file and a collection index the file does not have both end as -1, and the
    // test below then stops before data is dereferenced.
    const int offset =
        f.data != nullptr ? stbtt_GetFontOffsetForIndex(f.data->data(), f.index) : -1;
    if (offset < 0 || stbtt_InitFont(&f.info, f.data->data(), offset) == 0) {
        Log::Warning("RENDER", "unusable font file " + f.path);
        f.failed = true;
        return false;
    }
    stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
    // READONLY mode makes HarfBuzz use the bytes in place, and there is no destroy callback
    // because data owns them.
    f.blob = hb_blob_create(reinterpret_cast<const char*>(f.data->data()),
                            static_cast<unsigned>(f.data->size()), HB_MEMORY_MODE_READONLY, nullptr,
                            nullptr);
    f.hbFace = hb_face_create(f.blob, static_cast<unsigned>(f.index));
    f.font = hb_font_create(f.hbFace);
    const int upem = static_cast<int>(hb_face_get_upem(f.hbFace));
    // With one em scaled to upem, shaped positions are in font units and ScaleAt turns them into
    // pixels. At 2048 units per em and 16 pixels, an advance of 1024 becomes 8 pixels.
    hb_font_set_scale(f.font, upem, upem);
    f.ready = true;
    return true;
}

// Decides by code point ranges alone. The ranges do not overlap, so the order of the tests does
// not matter, and whatever is not listed, such as Latin letters and digits, is Common.
FontScript FontLibrary::ScriptOf(uint32_t c) {
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF)) {
        return FontScript::Arabic;
    }
    if (c >= 0x0590 && c <= 0x05FF) {
        return FontScript::Hebrew;
    }
    if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF)) {
        return FontScript::Devanagari;
    }
    if (c >= 0x0E00 && c <= 0x0E7F) {
        return FontScript::Thai;
    }
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
        (c >= 0xAC00 && c <= 0xD7AF)) {
        return FontScript::Hangul;
    }
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0xFF65 && c <= 0xFF9F)) {
        return FontScript::Kana;
    }
    // CJK punctuation and fullwidth forms count as Han, so they follow the language hint in
    // FaceFor as ideographs do. The block from U+FF00 to U+FFEF is split: U+FF65 to U+FF9F went to
    // Kana above, the rest is taken here.
    if ((c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x303F) ||
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF64) ||
        (c >= 0xFFA0 && c <= 0xFFEF)) {
        return FontScript::Han;
    }
    return FontScript::Common;
}

// The result is an opened face or -1. Each candidate goes through Ensure, so a bold file that
// exists but cannot be used falls back the same way as one that is absent.
int FontLibrary::FamilyFace(const Family& family, FontStyle style) {
    const int wanted = family.faces[static_cast<int>(style)];
    if (wanted >= 0 && Ensure(wanted)) {
        return wanted;
    }
    // Bold italic falls back to bold, any other style to regular.
    if (style == FontStyle::BoldAndItalic && family.faces[1] >= 0 && Ensure(family.faces[1])) {
        return family.faces[1];
    }
    return Ensure(family.faces[0]) ? family.faces[0] : -1;
}

bool FontLibrary::HasGlyph(int face, uint32_t codepoint) {
    // stb_truetype returns glyph index 0 for a character the font does not map.
    return Ensure(face) && stbtt_FindGlyphIndex(&faces_[static_cast<size_t>(face)]->info,
                                                static_cast<int>(codepoint)) != 0;
}

int FontLibrary::FaceFor(FontStyle style, uint32_t codepoint, FontScript hanHint) {
    FontScript script = ScriptOf(codepoint);
    // Any other hint leaves the script at Han. U+9AA8 with the Kana hint starts at collection
    // index 0, with Hangul at 1, and otherwise at 2.
    if (script == FontScript::Han &&
        (hanHint == FontScript::Kana || hanHint == FontScript::Hangul)) {
        script = hanHint;  // Han characters in the style of the text's language
    }
    // The script's own families first, then the general ones, then whatever has it.
    for (int pass = 0; pass < 3; ++pass) {
        // Within a pass the order of kFamilies holds. A Thai letter asks the Thai family, then
        // DejaVu Sans and Noto Sans, then the families of the other scripts; a Common character
        // finds nothing in pass 0. Families are opened as they are asked, so a character nobody
        // has opens a face in each of them.
        for (const Family& family : families_) {
            const bool own = family.script == script && script != FontScript::Common;
            const bool general = family.script == FontScript::Common;
            if ((pass == 0 && !own) || (pass == 1 && !general) || (pass == 2 && (own || general))) {
                continue;
            }
            const int face = FamilyFace(family, style);
            if (face >= 0 && HasGlyph(face, codepoint)) {
                return face;
            }
        }
    }
    return -1;
}

// Being const, this cannot open a file: a bold or italic face is returned only after a lookup has
// made it ready, and the regular index until then. That face may have failed to open, so loaded()
// should hold before the index is used for metrics.
int FontLibrary::PrimaryFace(FontStyle style) const {
    if (families_.empty()) {
        return -1;
    }
    const Family& family = families_[0];
    const int wanted = family.faces[static_cast<int>(style)];
    if (wanted >= 0 && faces_[static_cast<size_t>(wanted)]->ready) {
        return wanted;
    }
    return family.faces[0];
}

FontLibrary::Metrics FontLibrary::MetricsAt(int face, float pixelSize) const {
    const Face& f = *faces_[static_cast<size_t>(face)];
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, pixelSize);
    Metrics m;
    // The font stores descent as a negative number, hence the sign change and the subtraction.
    // With 1000 units per em at 20 pixels the scale is 0.02, so ascent 800, descent -200 and gap
    // 100 give 16, 4 and a line height of 22.
    m.ascent = static_cast<float>(f.ascent) * scale;
    m.descent = -static_cast<float>(f.descent) * scale;
    m.lineHeight = static_cast<float>(f.ascent - f.descent + f.lineGap) * scale;
    return m;
}

float FontLibrary::ScaleAt(int face, float pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&faces_[static_cast<size_t>(face)]->info, pixelSize);
}

// The Face keeps ownership; the pointer lasts until the next Load or the end of the library, and
// is null before Ensure has opened the face.
hb_font_t* FontLibrary::Shaper(int face) const {
    return faces_[static_cast<size_t>(face)]->font;
}

FontLibrary::Bitmap FontLibrary::RasteriseGlyph(int face, float pixelSize, uint32_t glyph,
                                                std::vector<uint8_t>& pixels) const {
    const Face& f = *faces_[static_cast<size_t>(face)];
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen on the baseline with y pointing down. Corners (1, -12) and
    // (9, 0) give an 8 x 12 bitmap with yOffset -12.
    stbtt_GetGlyphBitmapBox(&f.info, static_cast<int>(glyph), scale, scale, &x0, &y0, &x1, &y1);
    Bitmap b;
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.xOffset = x0;
    b.yOffset = y0;
    // A glyph without an outline, such as a space, has an empty box; it comes back with zero size
    // and no pixels.
    if (b.width <= 0 || b.height <= 0) {
        b.width = b.height = 0;
        pixels.clear();
        return b;
    }
    pixels.assign(static_cast<size_t>(b.width) * static_cast<size_t>(b.height), 0);
    // The stride equals the width, so rows are packed without padding.
    stbtt_MakeGlyphBitmap(&f.info, pixels.data(), b.width, b.height, b.width, scale, scale,
                          static_cast<int>(glyph));
    return b;
}

// Slots of families dropped for lack of a regular face are listed too, with ready false.
std::vector<FontLibrary::FaceInfo> FontLibrary::faces() const {
    std::vector<FaceInfo> out;
    for (const auto& f : faces_) {
        out.push_back({f->path, f->index, f->ready});
    }
    return out;
}

}  // namespace engine

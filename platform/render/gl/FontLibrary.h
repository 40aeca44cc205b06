#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

struct hb_font_t;

namespace engine {

// The writing systems the interface picks fonts by.
enum class FontScript : uint8_t { Common, Arabic, Hebrew, Devanagari, Thai, Kana, Hangul, Han };

// The interface's fonts: a chain of TrueType/OpenType families, each with a regular and a
// bold face (and italics where the family has them), rasterised with stb_truetype and shaped
// with HarfBuzz. The first family found is the primary one (DejaVu Sans); the others are
// the fallbacks for the scripts it lacks (Noto Sans Arabic, Devanagari, Thai and CJK, and
// Noto Sans), read from disk only when a text first needs them. A character goes to the
// first face of its script's chain that has it; a style a family lacks falls back to the
// family's regular face. With no font at all texts draw nothing.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds the families in the font directories; the primary family is loaded at once.
    // The default list is GLACIVAR_FONT_DIR (when set), then the system's DejaVu and Noto
    // directories.
    bool Load(const std::vector<std::string>& directories);
    static std::vector<std::string> DefaultDirectories();
    bool loaded() const;

    static FontScript ScriptOf(uint32_t codepoint);
    // The face that draws this character in this style: the first face of the script's
    // chain that has a glyph for it, or -1 when none has. `hanHint` says which CJK face
    // suits Han characters in this text (Kana: Japanese, Hangul: Korean, else Chinese).
    int FaceFor(FontStyle style, uint32_t codepoint, FontScript hanHint = FontScript::Han);
    bool HasGlyph(int face, uint32_t codepoint);
    // The face used for a style of the primary family (0..3), for metrics.
    int PrimaryFace(FontStyle style) const;

    struct Metrics {
        float ascent = 0.0f;   // pixels above the baseline
        float descent = 0.0f;  // pixels below it (positive)
        float lineHeight = 0.0f;
    };
    Metrics MetricsAt(int face, float pixelSize) const;
    // Pixels per font unit of a face at a pixel size (its em is pixelSize high).
    float ScaleAt(int face, float pixelSize) const;
    // The face's HarfBuzz font, scaled to font units (positions come back in font units).
    hb_font_t* Shaper(int face) const;

    struct Bitmap {
        int width = 0;
        int height = 0;
        int xOffset = 0;  // from the pen position to the bitmap's left edge
        int yOffset = 0;  // from the baseline to the bitmap's top edge (down is positive)
    };
    // Rasterises a glyph by its index in the face (width * height coverage bytes, top row
    // first).
    Bitmap RasteriseGlyph(int face, float pixelSize, uint32_t glyph,
                          std::vector<uint8_t>& pixels) const;

    // What the chain found on disk, for tests and logs: one entry per face slot.
    struct FaceInfo {
        std::string file;
        int index = 0;  // in a font collection
        bool ready = false;
    };
    std::vector<FaceInfo> faces() const;

private:
    struct Face;
    struct Family;
    bool Ensure(int face);
    int FamilyFace(const Family& family, FontStyle style);

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<Family> families_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace engine {

// The interface's TrueType fonts: one file per style (regular, bold, italic, bold italic),
// looked up in the font directories, each rasterised with stb_truetype. A style whose file
// is missing falls back to the regular face; with no font at all texts draw nothing.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Loads the faces from the first directory that has the regular file. The default
    // list is GLACIVAR_FONT_DIR (when set) and the system's DejaVu directories.
    bool Load(const std::vector<std::string>& directories);
    static std::vector<std::string> DefaultDirectories();
    bool loaded() const { return faces_[0] != nullptr; }

    // The face index used for a style (0..3).
    int FaceFor(FontStyle style) const;

    struct Metrics {
        float ascent = 0.0f;   // pixels above the baseline
        float descent = 0.0f;  // pixels below it (positive)
        float lineHeight = 0.0f;
    };
    Metrics MetricsAt(int face, float pixelSize) const;
    // Horizontal advance of a codepoint, kerning with the one before it (0 for none).
    float Advance(int face, float pixelSize, uint32_t previous, uint32_t codepoint) const;

    struct Bitmap {
        int width = 0;
        int height = 0;
        int xOffset = 0;  // from the pen position to the bitmap's left edge
        int yOffset = 0;  // from the baseline to the bitmap's top edge (down is positive)
    };
    // Rasterises a glyph into pixels (width * height coverage bytes, top row first).
    Bitmap Rasterise(int face, float pixelSize, uint32_t codepoint,
                     std::vector<uint8_t>& pixels) const;

private:
    struct Face;
    std::unique_ptr<Face> faces_[4];
};

}  // namespace engine

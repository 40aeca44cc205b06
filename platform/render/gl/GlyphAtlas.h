#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/FontLibrary.h"
#include "platform/render/gl/GlApi.h"

namespace engine {

// Glyphs rasterised at the exact pixel size they are drawn at (crisp text at any window
// size), packed in rows into one coverage texture that samples as white with the coverage
// as alpha. A full atlas starts over at the next frame; until then new glyphs are skipped.
class GlyphAtlas {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0;
        int height = 0;
        int xOffset = 0;
        int yOffset = 0;  // from the baseline to the top edge, down positive
        bool drawable = false;
    };

    void Init(const GlApi& gl, const FontLibrary& fonts);
    void Release();
    // Forgets everything when the atlas ran full during the last frame.
    void BeginFrame();
    // A glyph of a face by its index; null when the atlas has no room left this frame.
    const Glyph* Get(int face, int pixelSize, uint32_t glyph);
    // Sends newly packed glyphs to the GPU; returns the texture.
    GLuint Upload();
    GLuint texture() const { return texture_; }

private:
    static constexpr int kSize = 2048;  // room for a screen of CJK text at large sizes
    static constexpr int kPadding = 1;

    void Clear();

    const GlApi* gl_ = nullptr;
    const FontLibrary* fonts_ = nullptr;
    GLuint texture_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t> scratch_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int penX_ = 0;
    int penY_ = 0;
    int rowHeight_ = 0;
    int dirtyMin_ = kSize;  // rows to upload
    int dirtyMax_ = 0;
    bool full_ = false;
};

}  // namespace engine

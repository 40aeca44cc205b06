/*
 * Packs glyph bitmaps left to right in rows on a CPU copy of the atlas and sends the touched rows
 * to a texture. In a frame, BeginFrame comes first, Get is called for each glyph, and Upload must
 * follow before the new glyphs are drawn. The pen position, the dirty row range and the full flag
 * link these steps.
 */
#include "platform/render/gl/GlyphAtlas.h"

#include <algorithm>

namespace engine {

void GlyphAtlas::Init(const GlApi& gl, const FontLibrary& fonts) {
    gl_ = &gl;
    fonts_ = &fonts;
    pixels_.assign(static_cast<size_t>(kSize) * kSize, 0);
    glyphs_.reserve(1024);
    gl.GenTextures(1, &texture_);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                  pixels_.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The texture stores one red channel; the swizzle makes it read as (1, 1, 1, coverage).
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    gl.TexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    Clear();
}

void GlyphAtlas::Release() {
    if (gl_ == nullptr) {
        return;
    }
    gl_->DeleteTextures(1, &texture_);
    texture_ = 0;
    gl_ = nullptr;
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    glyphs_.clear();
    penX_ = kPadding;
    penY_ = kPadding;
    rowHeight_ = 0;
    // The whole atlas is marked dirty so that the next Upload also wipes the old glyphs from the
    // texture.
    dirtyMin_ = 0;
    dirtyMax_ = kSize;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    // Clearing waits until here because quads already built in a frame hold uvs into the old
    // layout. It also ends the life of every pointer Get has returned.
    if (full_) {
        Clear();
    }
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(int face, int pixelSize, uint32_t glyph) {
    // The key holds the face from bit 48, the size in bits 32 to 47 and the glyph index below:
    // face 1, size 24, glyph 5 gives 0x0001001800000005.
    const uint64_t key = (static_cast<uint64_t>(face) << 48) |
                         (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) | glyph;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return &it->second;
    }
    // Checked after the lookup, so glyphs already packed still draw when the atlas is full.
    if (full_) {
        return nullptr;
    }
    const FontLibrary::Bitmap b =
        fonts_->RasteriseGlyph(face, static_cast<float>(pixelSize), glyph, scratch_);
    Glyph g;
    g.width = b.width;
    g.height = b.height;
    g.xOffset = b.xOffset;
    g.yOffset = b.yOffset;
    // A glyph without pixels, such as a space, skips packing but is still cached, with drawable
    // left false.
    if (b.width > 0 && b.height > 0) {
        if (b.width + 2 * kPadding > kSize || b.height + 2 * kPadding > kSize) {
            return &glyphs_.emplace(key, g).first->second;  // larger than the atlas: not drawn
        }
        // Starts a new row when the glyph and its padding don't fit: at penX_ 2000 a width of 60
        // needs 2061 of 2048, so the pen returns to 1 and drops by the tallest glyph of the row
        // plus padding.
        if (penX_ + b.width + kPadding > kSize) {
            penX_ = kPadding;
            penY_ += rowHeight_ + kPadding;
            rowHeight_ = 0;
        }
        if (penY_ + b.height + kPadding > kSize) {
            // Nothing is cached for this glyph, so it is rasterised and tried again once the atlas
            // has been cleared.
            full_ = true;
            return nullptr;
        }
        for (int y = 0; y < b.height; ++y) {
            std::copy_n(scratch_.begin() + static_cast<std::ptrdiff_t>(y) * b.width, b.width,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(penY_ + y) * kSize + penX_);
        }
        constexpr float kInv = 1.0f / static_cast<float>(kSize);
        // The atlas rows are uploaded top row first as texture row 0, so v grows downwards.
        g.u0 = static_cast<float>(penX_) * kInv;
        g.v0 = static_cast<float>(penY_) * kInv;
        g.u1 = static_cast<float>(penX_ + b.width) * kInv;
        g.v1 = static_cast<float>(penY_ + b.height) * kInv;
        g.drawable = true;
        dirtyMin_ = std::min(dirtyMin_, penY_);
        dirtyMax_ = std::max(dirtyMax_, penY_ + b.height);
        penX_ += b.width + kPadding;
        rowHeight_ = std::max(rowHeight_, b.height);
    }
    // Elements of an unordered_map stay put when it rehashes, so this pointer holds until Clear.
    return &glyphs_.emplace(key, g).first->second;
}

GLuint GlyphAtlas::Upload() {
    if (dirtyMax_ > dirtyMin_) {
        const GlApi& gl = *gl_;
        gl.BindTexture(GL_TEXTURE_2D, texture_);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Sends full-width rows, so the source pointer needs just a row offset: a first glyph at
        // row 1 with height 20 dirties rows 1 to 21 and sends 20 rows.
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMin_, kSize, dirtyMax_ - dirtyMin_, GL_RED,
                         GL_UNSIGNED_BYTE, pixels_.data() + static_cast<size_t>(dirtyMin_) * kSize);
        // An inverted range means nothing is dirty, and the min and max in Get then take the next
        // glyph's rows as they are.
        dirtyMin_ = kSize;
        dirtyMax_ = 0;
    }
    return texture_;
}

}  // namespace engine

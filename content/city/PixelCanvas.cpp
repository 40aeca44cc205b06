/*
 * Paints RGBA pictures on the CPU into one byte array and finally hands them over as a texture.
 * Colours arrive as floats and are rounded to bytes at each write, so stacked blends work on
 * rounded values. Single-pixel writes test their bounds, while the rectangle and shape loops are
 * clipped to the canvas first, because At itself checks nothing. TakeTexture moves the bytes out,
 * so it has to be the last call on a canvas: width and height keep their values while the array is
 * empty.
 */
#include "content/city/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture2D.h"

namespace content {
namespace {

// Adding 0.5 before the cast rounds to the nearest byte instead of cutting down: 0.5 gives 128.
// Clamping first keeps the result in range, since 1.0 gives 255.5, which is cut to 255.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Shifts and odd multipliers can each be undone, so different inputs keep different results. The
// multiplications rely on unsigned wrap-around.
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// Sizes below 1 are raised to 1, so there is at least one pixel for Get to clamp to.
PixelCanvas::PixelCanvas(int width, int height, engine::Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    const uint8_t texel[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), 255};
    for (size_t i = 0; i < rgba_.size(); i += 4) {
        std::copy(texel, texel + 4, rgba_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void PixelCanvas::Set(int x, int y, const engine::Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    uint8_t* p = At(x, y);
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
}

engine::Color PixelCanvas::Get(int x, int y) const {
    // Reads outside return the nearest edge pixel rather than nothing: x = -3 reads column 0.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p =
        &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
}

void PixelCanvas::Blend(int x, int y, const engine::Color& c, float amount) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Alpha 0.5 with amount 0.5 gives a = 0.25, which takes a black channel a quarter of the way
    // to 1.0, stored as 64.
    const float a = std::clamp(c.a * amount, 0.0f, 1.0f);
    uint8_t* p = At(x, y);
    p[0] = Byte(p[0] / 255.0f + (c.r - p[0] / 255.0f) * a);
    p[1] = Byte(p[1] / 255.0f + (c.g - p[1] / 255.0f) * a);
    p[2] = Byte(p[2] / 255.0f + (c.b - p[2] / 255.0f) * a);
}

void PixelCanvas::Fill(int x0, int y0, int x1, int y1, const engine::Color& c) {
    // The ends are exclusive, so they clip to the full size. A reversed or wholly outside
    // rectangle leaves loops that run zero times.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    const uint8_t texel[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::copy(texel, texel + 4, At(x, y));
        }
    }
}

void PixelCanvas::BlendRect(int x0, int y0, int x1, int y1, const engine::Color& c, float amount) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Blend(x, y, c, amount);
        }
    }
}

void PixelCanvas::Disc(float cx, float cy, float radius, const engine::Color& c) {
    // The box reaches one pixel past the radius to hold the soft edge.
    const int x0 = static_cast<int>(std::floor(cx - radius - 1.0f));
    const int x1 = static_cast<int>(std::ceil(cx + radius + 1.0f));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1.0f));
    const int y1 = static_cast<int>(std::ceil(cy + radius + 1.0f));
    for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y) {
        for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Distance is taken from the pixel's centre. With radius 3, cover is 1 at distance
            // 2.5, 0.5 at 3 and 0 at 3.5.
            const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (cover > 0.0f) {
                Blend(x, y, c, cover);
            }
        }
    }
}

void PixelCanvas::Line(float x0, float y0, float x1, float y1, float width,
                       const engine::Color& c) {
    const float r = width * 0.5f;
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - r - 1.0f));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1.0f));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - r - 1.0f));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1.0f));
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    for (int y = std::max(minY, 0); y <= std::min(maxY, height_ - 1); ++y) {
        for (int x = std::max(minX, 0); x <= std::min(maxX, width_ - 1); ++x) {
            const float px = static_cast<float>(x) + 0.5f - x0;
            const float py = static_cast<float>(y) + 0.5f - y0;
            // The nearest point on the segment, as a fraction of its length. Clamping it makes the
            // round ends, and a segment of zero length becomes a dot instead of dividing by zero.
            const float t = len2 > 0.0f ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            const float d = std::hypot(px - dx * t, py - dy * t);
            const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            if (cover > 0.0f) {
                Blend(x, y, c, cover);
            }
        }
    }
}

void PixelCanvas::Grain(int x0, int y0, int x1, int y1, float amount, uint32_t seed) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // One factor serves all three channels, so grain changes brightness and not hue until
            // a channel clips. An amount of 0.2 gives factors from 0.9 to just under 1.1.
            const float k = 1.0f + amount * (Hash01(x, y, seed) - 0.5f);
            uint8_t* p = At(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                p[ch] = Byte(static_cast<float>(p[ch]) / 255.0f * k);
            }
        }
    }
}

float PixelCanvas::Hash01(int x, int y, uint32_t seed) {
    const uint32_t h = Mix(static_cast<uint32_t>(x) * 0x9e3779b1u ^
                           Mix(static_cast<uint32_t>(y) + seed * 0x85ebca6bu));
    // The top 24 bits fit a float exactly, so the largest result stays below 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float PixelCanvas::Smooth(float x, float y, int period, uint32_t seed) {
    const int p = std::max(1, period);
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = SmoothStep(x - fx), ty = SmoothStep(y - fy);
    // The double remainder wraps negative columns too: with p = 4, column -1 becomes 3. Rows are
    // not wrapped.
    auto at = [&](int xx, int yy) { return Hash01(((xx % p) + p) % p, yy, seed); };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

std::shared_ptr<engine::Texture2D> PixelCanvas::TakeTexture() {
    auto texture = std::make_shared<engine::Texture2D>(width_, height_);
    texture->SetPixelData(std::move(rgba_));
    // A moved-from vector has unspecified contents, so clear makes the canvas definitely empty.
    rgba_.clear();
    return texture;
}

}  // namespace content

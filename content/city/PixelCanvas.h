#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Color.h"

namespace engine {
class Texture2D;
}

namespace content {

// An RGBA picture being painted on the CPU (rows from the bottom up, as textures store
// them), with the few drawing operations the city's pictures need. Pixels outside are
// ignored, so shapes may overhang the edges.
class PixelCanvas {
public:
    PixelCanvas(int width, int height, engine::Color fill = engine::Color::black());

    int width() const { return width_; }
    int height() const { return height_; }

    void Set(int x, int y, const engine::Color& c);
    engine::Color Get(int x, int y) const;
    // Mixes c over what is there by c's alpha times `amount`.
    void Blend(int x, int y, const engine::Color& c, float amount = 1.0f);
    // [x0, x1) x [y0, y1).
    void Fill(int x0, int y0, int x1, int y1, const engine::Color& c);
    void BlendRect(int x0, int y0, int x1, int y1, const engine::Color& c, float amount);
    // A disc, edges softened over one pixel.
    void Disc(float cx, float cy, float radius, const engine::Color& c);
    // A thick segment with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, const engine::Color& c);
    // Multiplies every pixel of the rectangle by 1 + amount * (noise - 0.5), noise per pixel.
    void Grain(int x0, int y0, int x1, int y1, float amount, uint32_t seed);

    // A texture of the picture (bilinear, repeating); the canvas is left empty.
    std::shared_ptr<engine::Texture2D> TakeTexture();

    // Noise in [0, 1) for a lattice point, the same on every machine.
    static float Hash01(int x, int y, uint32_t seed);
    // Smooth noise in [0, 1), repeating every `period` units along x.
    static float Smooth(float x, float y, int period, uint32_t seed);

private:
    uint8_t* At(int x, int y) {
        return &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) +
                       static_cast<size_t>(x)) *
                      4];
    }

    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
};

}  // namespace content

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Color.h"

namespace engine {

// Crisp: magnified texels keep sharp edges (a facade's windows seen up close) while smaller
// mip levels still blend smoothly in the distance.
enum class FilterMode { Point, Bilinear, Crisp };
enum class WrapMode { Repeat, Clamp };

// A picture in memory: RGBA, 8 bits a channel, rows from the bottom up (as OpenGL reads
// them). Shared through std::shared_ptr; the GPU copy follows version().
class Texture2D {
public:
    Texture2D(int width, int height, Color fill = Color::white());

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint32_t version() const { return version_; }

    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Replaces every pixel at once (width * height * 4 bytes, rows from the bottom up), as a
    // picture painted elsewhere is handed over; a buffer of the wrong size is refused (logged).
    void SetPixelData(std::vector<uint8_t> rgba);
    // Uploads nothing by itself; marks the picture changed for the renderer.
    void Apply() { ++version_; }

    // Small procedural pictures for the low-poly look.
    static std::shared_ptr<Texture2D> Solid(Color c);
    static std::shared_ptr<Texture2D> Checker(int size, int cells, Color a, Color b);
    // Horizontal bands (windows on a facade, stripes on a road).
    static std::shared_ptr<Texture2D> Stripes(int size, int bands, Color a, Color b);
    static std::shared_ptr<Texture2D> VerticalGradient(int size, Color bottom, Color top);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 0;
};

}  // namespace engine

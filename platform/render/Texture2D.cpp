/*
 * Paints and reads RGBA pictures in main memory. The constructor fixes the size, and the buffer
 * holds width * height * 4 bytes from then on, which the offsets in SetPixel and GetPixel rely on.
 * Colours become bytes in ToByte, and the static makers create a filled picture and paint over it
 * with SetPixel. None of the writers here raises version(); a caller does that with Apply once its
 * changes are complete.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>

#include "platform/runtime/Log.h"
#include "platform/runtime/Mathf.h"

namespace engine {
namespace {

// Clamps before scaling, so 1.5 gives 255 and does not wrap round; 0.2 gives 51.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

// Sizes below 1 are raised to 1, so there is at least one texel and GetPixel has a valid range to
// clamp to.
Texture2D::Texture2D(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    const uint8_t texel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    pixels_.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        std::copy(texel, texel + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i * 4));
    }
}

void Texture2D::SetPixelData(std::vector<uint8_t> rgba) {
    if (rgba.size() != pixels_.size()) {
        Log::Error("RENDER", "texture " + name + ": " + std::to_string(rgba.size()) +
                                 " bytes given for " + std::to_string(pixels_.size()));
        return;
    }
    pixels_ = std::move(rgba);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Writes outside the picture are dropped, while GetPixel reads the nearest edge texel instead.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Four bytes a texel, row by row: in a picture 4 wide, texel (1, 2) starts at byte (2 * 4 + 1)
    // * 4 = 36.
    uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<Texture2D> Texture2D::Solid(Color c) {
    auto t = std::make_shared<Texture2D>(1, 1, c);
    t->name = "Solid";
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Checker(int size, int cells, Color a, Color b) {
    auto t = std::make_shared<Texture2D>(size, size, a);
    t->name = "Checker";
    t->filterMode = FilterMode::Point;
    // Size 64 with 8 cells gives squares of 8 texels. The lower limits avoid a division by zero,
    // here when cells is 0 and below when there are more cells than texels.
    const int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < t->height(); ++y) {
        for (int x = 0; x < t->width(); ++x) {
            if (((x / cell) + (y / cell)) % 2 == 1) {
                t->SetPixel(x, y, b);
            }
        }
    }
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Stripes(int size, int bands, Color a, Color b) {
    auto t = std::make_shared<Texture2D>(size, size, a);
    t->name = "Stripes";
    // Each band is a pair of stripes, a then b, hence the doubling: size 64 with 4 bands gives
    // stripes 8 rows high, a in rows 0 to 7 and b in rows 8 to 15. The division rounds down, so a
    // size that doesn't divide evenly gets extra stripes at the top.
    const int band = std::max(1, size / std::max(1, bands * 2));
    for (int y = 0; y < t->height(); ++y) {
        if ((y / band) % 2 == 1) {
            for (int x = 0; x < t->width(); ++x) {
                t->SetPixel(x, y, b);
            }
        }
    }
    return t;
}

std::shared_ptr<Texture2D> Texture2D::VerticalGradient(int size, Color bottom, Color top) {
    auto t = std::make_shared<Texture2D>(2, size, bottom);
    t->name = "Gradient";
    // With repeat, filtering would blend the top row into the bottom one at the edges.
    t->wrapMode = WrapMode::Clamp;
    for (int y = 0; y < t->height(); ++y) {
        // Dividing by height - 1 lets the last row reach the top colour exactly: 5 rows give 0,
        // 0.25, 0.5, 0.75 and 1. A single row would divide by zero, so it takes the bottom colour.
        const float f =
            t->height() > 1 ? static_cast<float>(y) / static_cast<float>(t->height() - 1) : 0.0f;
        const Color c{Mathf::Lerp(bottom.r, top.r, f), Mathf::Lerp(bottom.g, top.g, f),
                      Mathf::Lerp(bottom.b, top.b, f), Mathf::Lerp(bottom.a, top.a, f)};
        for (int x = 0; x < t->width(); ++x) {
            t->SetPixel(x, y, c);
        }
    }
    return t;
}

}  // namespace engine

#pragma once

#include <span>
#include <string_view>

#include "content/city/CityMeshBuilder.h"
#include "content/city/PixelCanvas.h"

namespace content {

// Capital letters, digits and a few marks drawn as straight strokes on a 4 x 6 grid: the
// signs on the buildings are built from them as bars, and the map's labels are drawn with
// them, so both read the same.
class StrokeFont {
public:
    struct Stroke {
        float x0, y0, x1, y1;
    };
    static constexpr float kGlyphWidth = 4.0f;
    static constexpr float kGlyphHeight = 6.0f;
    static constexpr float kAdvance = 5.6f;

    // The strokes of a character (lower case is drawn as capitals; unknown ones as nothing).
    static std::span<const Stroke> Glyph(char c);
    // Width of a text at a letter height.
    static float Width(std::string_view text, float height);

    // Letters as bars standing out of a wall: the text starts at `origin` (its bottom left),
    // runs along `right` and stands along `up` (unit vectors), letters `height` tall, bars
    // `thickness` wide and `depth` deep towards `Cross(up, right)`... out of the wall.
    static void Build(CityMeshBuilder& mesh, std::string_view text, const engine::Vector3& origin,
                      const engine::Vector3& right, const engine::Vector3& up, float height,
                      float thickness, float depth, Paint paint,
                      CityMeshBuilder::Slot slot = CityMeshBuilder::kGlow);
    // Letters drawn into a picture, bottom left at (x, y) in pixels.
    static void Draw(PixelCanvas& canvas, std::string_view text, float x, float y, float height,
                     float thickness, const engine::Color& colour);
};

}  // namespace content

#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/runtime/Vector2.h"

namespace engine {
class Texture2D;
}

namespace content {

// Paints a square white icon with smooth edges from a few shapes, in coordinates from -1 to
// 1 across the picture (y up). Shapes are added to the picture, or cut out of what is there
// while Cut() is in force. Each edge is faded over one pixel, so the icon stays clean at any
// size the interface draws it.
class HudIconPainter {
public:
    explicit HudIconPainter(int size);

    HudIconPainter& Add() {
        cutting_ = false;
        return *this;
    }
    HudIconPainter& Cut() {
        cutting_ = true;
        return *this;
    }

    void Disc(engine::Vector2 centre, float radius);
    void Ring(engine::Vector2 centre, float radius, float width);
    // An arc of a ring from `fromDeg` to `toDeg` (counter-clockwise, 0 pointing right).
    void Arc(engine::Vector2 centre, float radius, float width, float fromDeg, float toDeg);
    // A stroke with round ends.
    void Line(engine::Vector2 a, engine::Vector2 b, float width);
    // A box with rounded corners: centre, half size, corner radius.
    void Box(engine::Vector2 centre, engine::Vector2 half, float round);
    // A convex polygon, corners in either turning order.
    void Polygon(std::initializer_list<engine::Vector2> corners);
    // A five-pointed star.
    void Star(engine::Vector2 centre, float outer, float inner);

    // The painted picture (white, with the coverage as opacity).
    std::shared_ptr<engine::Texture2D> Finish() const;

private:
    template <class Distance>
    void Paint(Distance distance, engine::Vector2 min, engine::Vector2 max);

    int size_;
    float pixel_;  // one pixel in icon units
    bool cutting_ = false;
    std::vector<float> alpha_;
};

}  // namespace content

/*
 * Holds a rectangle as a corner and a size, and works out the opposite corner, centre and
 * containment from those four floats.
 */
#pragma once

#include "platform/runtime/Vector2.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on the edge two touching rectangles share is in
    // both.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const UiRect& o) const = default;
};

}  // namespace engine

#pragma once

#include <array>

#include "platform/runtime/Color.h"
#include "platform/runtime/Vector2.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;

// One graphic to draw, in drawing order (later items cover earlier ones). The pointers are
// valid until the end of the frame the list was built in.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set when the graphic is an image
    const Text* text = nullptr;    // set when it is a text
    const Canvas* canvas = nullptr;
    // Screen pixels, origin at the bottom left: bottom left, top left, top right, bottom right
    // (a rotated or mirrored widget gives a rotated or mirrored quad).
    std::array<Vector2, 4> corners{};
    UiRect bounds;
    Color color;                // the graphic's colour times its tint, alpha times the groups'
    float alpha = 1.0f;         // the opacity of the canvas groups above it
    float pixelScale = 1.0f;    // screen pixels per unit of the graphic's own space
    bool takesTouches = false;  // accepts touches and no group above lets them through
};

}  // namespace engine

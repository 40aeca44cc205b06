#pragma once

#include <string>

#include "platform/runtime/Vector2.h"

namespace engine {

// A picture an image shows: the name the renderer knows it by (a texture, a sprite of an
// atlas, a camera's render texture) and its size in pixels, used by SetNativeSize.
// An empty name draws a plain rectangle in the image's colour.
struct Sprite {
    std::string name;
    Vector2 size;

    bool empty() const { return name.empty(); }
    bool operator==(const Sprite& o) const = default;
};

}  // namespace engine

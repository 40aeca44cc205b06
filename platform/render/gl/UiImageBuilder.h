#pragma once

#include <vector>

#include "platform/render/gl/GlStreamBuffer.h"
#include "platform/runtime/Vector2.h"

namespace engine {

struct UiDrawItem;

// The triangles of an interface image: the whole rectangle, the part a fill shows
// (horizontal, vertical or radial sweeps) and a picture kept at its proportions.
class UiImageBuilder {
public:
    // pictureSize: the picture's size in pixels (0 when it has none). Returns the number of
    // vertices appended.
    static size_t Build(const UiDrawItem& item, Vector2 pictureSize,
                        std::vector<StreamVertex>& out);
};

}  // namespace engine

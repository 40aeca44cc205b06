#pragma once

#include <memory>

#include "content/city/CityLayout.h"

namespace engine {
class Texture2D;
}

namespace content {

// The flat top-down picture of the city for the minimap and the big map, drawn from the
// layout: water, land, blocks, streets with their centre lines, parks and squares,
// buildings shaded by height, and each landmark in its own colour with an icon and its
// name. North is up; the picture covers `area` at `pixelsPerMetre`.
std::shared_ptr<engine::Texture2D> DrawCityMap(const CityLayout& city, const Rect& area,
                                               float pixelsPerMetre);

}  // namespace content

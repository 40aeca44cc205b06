#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "content/city/CityLayout.h"

namespace engine {
class Texture2D;
}

namespace content {

// The flat top-down picture of the city for the minimap and the big map, drawn from the
// layout: water, land, blocks, streets with their centre lines, parks and squares,
// buildings shaded by height, and each landmark in its own colour with an icon. North
// is up; the picture covers `area` at `pixelsPerMetre`. The names are not in
// it: they lie over the plane as labels of their own (DrawMapLabel), which the map keeps
// upright however the small map turns.
std::shared_ptr<engine::Texture2D> DrawCityMap(const CityLayout& city, const Rect& area,
                                               float pixelsPerMetre);

// A landmark's name on the map: dark letters `height` metres tall with a white outline, on a
// clear background, `pixelsPerMetre` as the map. `size` gets its width and height in metres.
std::shared_ptr<engine::Texture2D> DrawMapLabel(std::string_view text, float height,
                                                float pixelsPerMetre, engine::Vector2& size);

// The name a landmark shows on the map.
std::string MapLabelText(const Landmark& landmark);

}  // namespace content

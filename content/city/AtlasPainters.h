#pragma once

#include "content/city/CityAtlas.h"
#include "content/city/PixelCanvas.h"

namespace content {

// The painters of the city atlas's bands. Each paints rows [y0, y0 + h) across the whole
// width, so that the band repeats seamlessly along u.
void PaintGroundTile(PixelCanvas& canvas, GroundTile tile, int y0, int h, float metres,
                     const CityConfig& config);
void PaintFacade(PixelCanvas& canvas, Facade facade, int y0, int h, uint32_t seed);

}  // namespace content

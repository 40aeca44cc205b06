#pragma once

#include "content/city/CityLayout.h"
#include "content/city/CityMeshBuilder.h"
#include "content/city/CityRandom.h"

namespace content {

// The sides of a rectangle, as bits of a mask (1 << Side).
inline constexpr uint8_t kAllSides = 0x0f;
inline constexpr Side kSides[4] = {Side::South, Side::East, Side::North, Side::West};

// One side of a rectangle seen from outside: its bottom left corner (at y = 0), the edge to
// its bottom right, and the way it faces.
struct SideFrame {
    engine::Vector3 origin;
    engine::Vector3 along;
    engine::Vector3 out;
};
SideFrame FrameOf(const Rect& r, Side side);

// Facade quads on the sides of `r` from y0 to y1, holding `floors` equal floors that start at
// floor index `firstFloor` of the picture's four-floor cycle. Windows come in whole columns
// of about 3.2 m; uOffset shifts where the picture starts.
void Walls(CityMeshBuilder& mesh, const Rect& r, float y0, float y1, int firstFloor, int floors,
           Facade facade, float uOffset, uint8_t sides = kAllSides);
// A low wall around the edge of a roof at height y.
void Parapet(CityMeshBuilder& mesh, const Rect& r, float y, float height, float thickness,
             Paint paint);
// A ledge running round the walls just below height y.
void Cornice(CityMeshBuilder& mesh, const Rect& r, float y, float height, float out, Paint paint);
// A flat roof over r at height y.
void Roof(CityMeshBuilder& mesh, const Rect& r, float y, GroundTile tile = GroundTile::Gravel);

// An ordinary building: its facades with the ground floor (shops where it has them), ledges,
// parapets, roofs and the things that stand on roofs (tanks, air conditioners, masts, huts).
void BuildRegularBuilding(CityMeshBuilder& mesh, const Building& b, const CityConfig& config,
                          CityRandom& rng);

}  // namespace content

#pragma once

#include <vector>

#include "content/city/CityLayout.h"
#include "platform/runtime/Vector3.h"

namespace autopilot {

// What the city's map tells a player planning a way: which building stands where, how high
// its roof is, and which of its walls face a point.

// The building whose footprint holds the point on the ground (x, z), or null.
const content::Building* BuildingAt(const content::CityLayout& city, const engine::Vector3& point);
// The building whose roof the point stands on (within `above` metres over the roof), or null.
const content::Building* RoofUnder(const content::CityLayout& city, const engine::Vector3& point,
                                   float above = 3.0f);
// The tier one stands on at the top (the highest one).
const content::Tier& TopTier(const content::Building& building);

// One wall of a tier's box: its outward normal on the ground and the rectangle's side.
struct Wall {
    engine::Vector3 normal;  // unit, y = 0
    engine::Vector3 a, b;    // the ends of its bottom edge (y = 0)
    // The point of the wall at `height` nearest to `to` along it, kept `inset` from the ends.
    engine::Vector3 Nearest(const engine::Vector3& to, float height, float inset) const;
    float length() const;
};
std::vector<Wall> WallsOf(const content::Rect& rect);

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);
engine::Vector3 Flat(const engine::Vector3& v);

}  // namespace autopilot

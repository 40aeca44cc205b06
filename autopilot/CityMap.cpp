/*
 * Answers geometry questions about the city's layout on the ground plane and keeps no state.
 * Building lookups scan in list order and the first match wins; what they return points into the
 * layout passed in and lasts no longer than it. WallsOf() splits a rectangle into its sides, on
 * which Nearest() picks a point.
 */
#include "autopilot/CityMap.h"

#include <algorithm>
#include <cmath>

namespace autopilot {

using content::Building;
using engine::Vector3;

float FlatDistance(const Vector3& a, const Vector3& b) {
    return Flat(a - b).magnitude();
}

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

const Building* BuildingAt(const content::CityLayout& city, const Vector3& point) {
    for (const Building& b : city.buildings) {
        if (b.footprint.Contains(point.x, point.z)) {
            return &b;
        }
    }
    return nullptr;
}

// A lower tier counts as a roof too. With a top at 20 and `above` 3, heights between 19.5 and 23
// match, both ends excluded.
const Building* RoofUnder(const content::CityLayout& city, const Vector3& point, float above) {
    for (const Building& b : city.buildings) {
        for (const content::Tier& t : b.tiers) {
            if (t.rect.Contains(point.x, point.z) && point.y > t.top - 0.5f &&
                point.y < t.top + above) {
                return &b;
            }
        }
    }
    return nullptr;
}

// Needs at least one tier, since front() of an empty list is undefined.
const content::Tier& TopTier(const Building& building) {
    const content::Tier* top = &building.tiers.front();
    for (const content::Tier& t : building.tiers) {
        if (t.top > top->top) {
            top = &t;
        }
    }
    return *top;
}

Vector3 Wall::Nearest(const Vector3& to, float height, float inset) const {
    const Vector3 along = b - a;
    const float length = along.magnitude();
    float t = length > 1e-4f ? Vector3::Dot(Flat(to) - a, along / length) : 0.0f;
    // Half the length caps the margin so the clamp bounds never cross: a 3 m wall with inset 2
    // gets margin 1.5 and yields its middle.
    const float margin = std::min(inset, length * 0.5f);
    t = std::clamp(t, margin, length - margin);
    const Vector3 p = length > 1e-4f ? a + along / length * t : a;
    return {p.x, height, p.z};
}

float Wall::length() const {
    return (b - a).magnitude();
}

std::vector<Wall> WallsOf(const content::Rect& r) {
    return {
        {{-1, 0, 0}, {r.minX, 0, r.minZ}, {r.minX, 0, r.maxZ}},
        {{1, 0, 0}, {r.maxX, 0, r.minZ}, {r.maxX, 0, r.maxZ}},
        {{0, 0, -1}, {r.minX, 0, r.minZ}, {r.maxX, 0, r.minZ}},
        {{0, 0, 1}, {r.minX, 0, r.maxZ}, {r.maxX, 0, r.maxZ}},
    };
}

}  // namespace autopilot

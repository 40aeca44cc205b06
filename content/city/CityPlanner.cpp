/*
 * Runs the planning steps one after another on a single layout, and converts a block side's own
 * frame to world terms.
 */
#include "content/city/CityPlanner.h"

#include <algorithm>

namespace content {

// On an area from 0 to 10 in x and 0 to 20 in z, u = 2, v = 1 on the north side gives x = 8, z =
// 19.
engine::Vector3 SidePoint(const Rect& area, Side side, float u, float v, float y) {
    switch (side) {
        case Side::South:
            return {area.minX + u, y, area.minZ + v};
        case Side::North:
            return {area.maxX - u, y, area.maxZ - v};
        case Side::East:
            return {area.maxX - v, y, area.minZ + u};
        case Side::West:
            return {area.minX + v, y, area.maxZ - u};
    }
    return {};
}

Rect SideRect(const Rect& area, Side side, float u0, float v0, float u1, float v1) {
    const engine::Vector3 a = SidePoint(area, side, u0, v0, 0.0f);
    const engine::Vector3 b = SidePoint(area, side, u1, v1, 0.0f);
    // On sides other than south an axis runs backwards, so the corners need sorting.
    return {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)};
}

CityLayout PlanCity(const CityConfig& config) {
    CityLayout city;
    city.config = config;
    PlanStreets(city);
    PlanBuildings(city);
    PlanOpenSpaces(city);
    PlanProps(city);
    PlanTraffic(city);
    PlanRooftops(city);
    PlanPlaces(city);
    return city;
}

}  // namespace content

#pragma once

#include "content/city/CityConfig.h"
#include "content/city/CityLayout.h"
#include "content/city/CityRandom.h"

namespace content {

// Lays the city out from its data, without making any scene object: streets, blocks,
// buildings, landmarks, open spaces, props, traffic rings, walkers' routes, parking and the
// named places. The same data gives the same layout, to the bit.
CityLayout PlanCity(const CityConfig& config);

// Where the grid lies: street centre lines and the blocks between them.
struct CityGrid {
    explicit CityGrid(const CityConfig& config) : c(config) {}
    const CityConfig& c;

    float StreetX(int i) const {
        return (static_cast<float>(i) - static_cast<float>(c.columns) * 0.5f) * c.pitch();
    }
    float StreetZ(int j) const {
        return (static_cast<float>(j) - static_cast<float>(c.rows) * 0.5f) * c.pitch();
    }
    // The raised block with its sidewalks; its edge is the kerb.
    Rect Slab(int column, int row) const {
        const float h = c.carriageway() * 0.5f;
        return {StreetX(column) + h, StreetZ(row) + h, StreetX(column + 1) - h,
                StreetZ(row + 1) - h};
    }
    Rect Lots(int column, int row) const { return Slab(column, row).Inset(c.sidewalkWidth); }
};

// A generator for one part of the plan: the parts draw from their own sequences, so a change
// in one part leaves the others as they were.
inline CityRandom PartRandom(const CityConfig& config, uint64_t part) {
    return CityRandom(config.seed, part * 2654435761ull + 1u);
}

// The steps of PlanCity, in the order it runs them.
void PlanStreets(CityLayout& city);     // street graph, blocks, land, promenade, water, bounds
void PlanBuildings(CityLayout& city);   // landmarks, lots, buildings, belt, burnable, helipad
void PlanOpenSpaces(CityLayout& city);  // parks, squares, ramps
void PlanProps(CityLayout& city);       // street furniture, trees, billboards, street lights
void PlanTraffic(CityLayout& city);     // rings, routes, parking
void PlanRooftops(CityLayout& city);    // roof spots for snipers and gangsters
void PlanPlaces(CityLayout& city);      // every name FindPlace knows

// Headings of the four sides, looking out of a block.
inline float SideHeading(Side side) {
    switch (side) {
        case Side::South:
            return 180.0f;
        case Side::East:
            return 90.0f;
        case Side::North:
            return 0.0f;
        case Side::West:
            return 270.0f;
    }
    return 0.0f;
}

// A rectangle given in a side's frame (u along the side from its left end seen from the
// street, v into the block from the edge) inside `area`, in world terms.
Rect SideRect(const Rect& area, Side side, float u0, float v0, float u1, float v1);
// The length of a side of `area`.
inline float SideLength(const Rect& area, Side side) {
    return side == Side::South || side == Side::North ? area.width() : area.depth();
}
// A point of a side's frame in world terms, at ground height y.
engine::Vector3 SidePoint(const Rect& area, Side side, float u, float v, float y);

}  // namespace content

/*
 * Chooses roofs for the rooftop spots and turns the planned city into one list of named places
 * with position, heading and size. PlanPlaces reads the rooftops that PlanRooftops adds, so the
 * roofs have to be planned first for their names to appear. Names such as roof.1 or park.1 take
 * their number from list order, so reordering one of those lists renames its places. Blocks and
 * crossings carry their own grid numbers instead.
 */
#include <algorithm>
#include <cmath>

#include "content/city/CityPlanner.h"
#include "platform/runtime/Mathf.h"

namespace content {
namespace {

using engine::Vector3;

// Headings count from +z towards +x, which is why x comes first in atan2. Negative angles are
// lifted by a full turn: a point straight along -x gives -90, returned as 270.
float HeadingOf(const Vector3& from, const Vector3& to) {
    const float h = std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
    return h < 0.0f ? h + 360.0f : h;
}

// Stays within [0, 360) when the input does: 270 becomes 90 and 90 becomes 270.
float Opposite(float heading) {
    return heading >= 180.0f ? heading - 180.0f : heading + 180.0f;
}

void Put(CityLayout& city, std::string name, const Vector3& p, float heading = 0.0f,
         const Vector3& size = {}) {
    city.places.push_back({std::move(name), p, heading, size});
}

Vector3 AreaSize(const Rect& r) {
    return {r.width(), 0.0f, r.depth()};
}

}  // namespace

// Sorts suitable buildings into height bands, shuffles each band, then deals one roof per band in
// each round. A roof too close to a chosen spot is dropped for good, since chosen spots are not
// taken back. Spots already in city.rooftops count towards the wanted number and towards the
// spacing.
void PlanRooftops(CityLayout& city) {
    // Flat roofs in four height bands, taken in turn so snipers and gangsters stand at
    // several heights, and far enough apart to spread over the city.
    const float bands[5] = {9.0f, 20.0f, 40.0f, 70.0f, 110.0f};
    std::vector<std::vector<int>> byBand(4);
    CityRandom rng = PartRandom(city.config, 53);
    for (size_t i = 0; i < city.buildings.size(); ++i) {
        const Building& b = city.buildings[i];
        const Tier& top = b.tiers.back();
        // Landmarks, buildings without a block and top tiers narrower than 10 are left out. Each
        // building must have at least one tier, because back() is read before this test.
        if (b.block < 0 || b.landmark >= 0 ||
            std::min(top.rect.width(), top.rect.depth()) < 10.0f) {
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            // Bands include their lower edge only, so a roof at exactly 20 falls in the second.
            // Roofs below 9, or at 110 and above, fall in none.
            if (b.roofHeight >= bands[k] && b.roofHeight < bands[k + 1]) {
                byBand[static_cast<size_t>(k)].push_back(static_cast<int>(i));
            }
        }
    }
    for (auto& band : byBand) {
        // Swaps each entry, from the last down, with one at or before its own place. Bands of zero
        // or one entry skip the loop.
        for (size_t i = band.size(); i > 1; --i) {
            std::swap(band[i - 1],
                      band[static_cast<size_t>(rng.RangeInt(0, static_cast<int>(i) - 1))]);
        }
    }
    std::vector<size_t> next(4, 0);
    const auto wanted = static_cast<size_t>(city.config.rooftopSpots);
    bool any = true;
    // Stops at the wanted number, or after a round that adds nothing. Such a round means every
    // band has run out, as the inner loop only leaves a band on success or at its end.
    while (city.rooftops.size() < wanted && any) {
        any = false;
        for (size_t k = 0; k < 4 && city.rooftops.size() < wanted; ++k) {
            while (next[k] < byBand[k].size()) {
                // The cursor moves on before the roof is tested, so no roof is tried twice.
                const int index = byBand[k][next[k]++];
                const Tier& top = city.buildings[static_cast<size_t>(index)].tiers.back();
                const Vector3 p{top.rect.centerX(), top.top, top.rect.centerZ()};
                bool clear = true;
                for (const RoofSpot& s : city.rooftops) {
                    // Spacing is measured on the ground plan and ignores height. Roofs offset by
                    // 30 and 40 are exactly 50 apart and both may stay.
                    if (std::hypot(s.position.x - p.x, s.position.z - p.z) < 50.0f) {
                        clear = false;
                        break;
                    }
                }
                if (clear) {
                    city.rooftops.push_back({p, index});
                    any = true;
                    break;
                }
            }
        }
    }
}

// Rebuilds the list from empty, so a second call does not double the names. The order of the
// sections sets the order of city.places.
void PlanPlaces(CityLayout& city) {
    const CityConfig& c = city.config;
    city.places.clear();

    // The free-roaming start: the sidewalk south of the first square, facing it.
    if (!city.squares.empty()) {
        const Rect& a = city.squares.front().area;
        // With the area's minZ at 100 and a sidewalk 4 wide, the start is at z = 98, looking along
        // +z into the square.
        Put(city, "start", {a.centerX(), c.kerbHeight, a.minZ - c.sidewalkWidth * 0.5f}, 0.0f);
    } else {
        // Without a square, the block in the middle of the list serves, so there must be at least
        // one block. Heading 180 looks away from it, over the street.
        const Block& b = city.blocks[city.blocks.size() / 2];
        Put(city, "start", {b.slab.centerX(), c.kerbHeight, b.slab.minZ + c.sidewalkWidth * 0.5f},
            180.0f);
    }
    // Has to follow the start's Put directly, as back() is whatever was added last.
    city.start = city.places.back();

    for (const Landmark& l : city.landmarks) {
        Put(city, l.name, {l.footprint.centerX(), 0.0f, l.footprint.centerZ()}, l.facing,
            AreaSize(l.footprint));
        // Turned half round from the landmark's facing, so the heading points back at the
        // building.
        Put(city, l.name + ".entrance", l.entrance, Opposite(l.facing));
        // The first roof point has the plain name, so the numbered ones begin with the second, as
        // .roof.1. A landmark needs at least one roof point.
        Put(city, l.name + ".roof", l.roofPoints.front(), l.facing);
        for (size_t k = 1; k < l.roofPoints.size(); ++k) {
            Put(city, l.name + ".roof." + std::to_string(k), l.roofPoints[k], l.facing);
        }
    }
    if (city.helipad.building >= 0) {
        Put(city, "helipad.pad", city.helipad.center, 0.0f,
            {city.helipad.size, 0.0f, city.helipad.size});
    }
    for (size_t n = 0; n < city.burnable.size(); ++n) {
        const Building& b = city.buildings[static_cast<size_t>(city.burnable[n])];
        const std::string name = "fire." + std::to_string(n + 1);
        const float facing = SideHeading(b.front);
        // A burnable building must belong to a block, because its block number is used as an index
        // here.
        const Block& block = city.blocks[static_cast<size_t>(b.block)];
        const Vector3 front =
            SidePoint(b.footprint, b.front, SideLength(b.footprint, b.front) * 0.5f, 0.0f, 0.0f);
        // Begins at the middle of the front wall and moves only the coordinate across the street,
        // to 60% of the sidewalk's width in from the slab's edge. For a south front with minZ 0
        // and a sidewalk 5 wide, z becomes 3.
        Vector3 entrance = front;
        const float onWalk = c.sidewalkWidth * 0.6f;
        switch (b.front) {
            case Side::South:
                entrance.z = block.slab.minZ + onWalk;
                break;
            case Side::North:
                entrance.z = block.slab.maxZ - onWalk;
                break;
            case Side::East:
                entrance.x = block.slab.maxX - onWalk;
                break;
            case Side::West:
                entrance.x = block.slab.minX + onWalk;
                break;
        }
        entrance.y = c.kerbHeight;
        Put(city, name, {b.footprint.centerX(), 0.0f, b.footprint.centerZ()}, facing,
            AreaSize(b.footprint));
        Put(city, name + ".entrance", entrance, Opposite(facing));
        Put(city, name + ".roof", {b.footprint.centerX(), b.roofHeight, b.footprint.centerZ()},
            facing);
        for (size_t f = 0; f < b.firePoints.size(); ++f) {
            // The number counts the fire points in list order; it is not read from a storey of the
            // building.
            Put(city, name + ".floor." + std::to_string(f + 1), b.firePoints[f], Opposite(facing));
        }
    }
    for (size_t n = 0; n < city.rooftops.size(); ++n) {
        Put(city, "roof." + std::to_string(n + 1), city.rooftops[n].position);
    }
    for (size_t n = 0; n < city.squares.size(); ++n) {
        const Rect& a = city.squares[n].area;
        Put(city, "square." + std::to_string(n + 1),
            {a.centerX(), city.squares[n].level, a.centerZ()}, 0.0f, AreaSize(a));
    }
    for (size_t n = 0; n < city.parks.size(); ++n) {
        const Rect& a = city.parks[n].area;
        Put(city, "park." + std::to_string(n + 1), {a.centerX(), city.parks[n].level, a.centerZ()},
            0.0f, AreaSize(a));
    }
    for (size_t n = 0; n < city.ramps.size(); ++n) {
        const Ramp& r = city.ramps[n];
        // For a ramp the size holds width, height and length, and the position is its foot, not
        // its middle.
        Put(city, "ramp." + std::to_string(n + 1), r.foot, r.heading,
            {r.width, r.height, r.length});
    }
    for (size_t n = 0; n < city.rings.size(); ++n) {
        const auto& pts = city.rings[n].points;
        // The heading follows the first leg, so rings, like the routes below, need at least two
        // points.
        Put(city, "ring." + std::to_string(n + 1), pts[0], HeadingOf(pts[0], pts[1]));
    }
    for (size_t n = 0; n < city.routes.size(); ++n) {
        const auto& pts = city.routes[n].points;
        Put(city, "route." + std::to_string(n + 1), pts[0], HeadingOf(pts[0], pts[1]));
    }
    for (size_t n = 0; n < city.parking.size(); ++n) {
        Put(city, "parking." + std::to_string(n + 1), city.parking[n].position,
            city.parking[n].heading);
    }
    for (const StreetNode& node : city.streets.nodes) {
        Put(city, "crossing." + std::to_string(node.i) + "." + std::to_string(node.j),
            node.position);
    }
    for (const Block& b : city.blocks) {
        Put(city, "block." + std::to_string(b.column) + "." + std::to_string(b.row),
            {b.slab.centerX(), c.kerbHeight, b.slab.centerZ()}, 0.0f, AreaSize(b.slab));
    }
    const Waterfront& w = city.waterfront;
    const float promenadeMid = w.promenade.minZ + w.promenade.depth() * 0.5f;
    Put(city, "waterfront", {w.promenade.centerX(), w.promenadeHeight, promenadeMid}, 180.0f,
        AreaSize(w.promenade));
    const int points = 8;
    for (int k = 0; k < points; ++k) {
        // Each point is the middle of one of eight equal stretches: over a width of 80 they lie 5,
        // 15 and so on up to 75 from the edge.
        const float x =
            w.promenade.minX + w.promenade.width() * (static_cast<float>(k) + 0.5f) / points;
        Put(city, "waterfront." + std::to_string(k + 1), {x, w.promenadeHeight, promenadeMid},
            180.0f);
    }
    Put(city, "water", {w.water.centerX(), w.level, w.water.centerZ()}, 0.0f, AreaSize(w.water));
    // Runs after the last Put, so that the index is made from the complete list.
    city.IndexPlaces();
}

}  // namespace content

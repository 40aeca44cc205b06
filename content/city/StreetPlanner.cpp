/*
 * Fills a CityLayout from its own config: first the street grid, blocks, belt and shore, then the
 * loops for cars and walkers and the parking places. PlanStreets has to run before PlanTraffic,
 * because the rings take their corners from the street nodes, the routes take their heights from
 * the blocks and parking runs along the segments. PlanTraffic also reads the props and landmarks
 * present in the layout at that moment to keep their kerbs free. Both append to lists in the
 * layout, so a second run on the same layout would double the entries.
 */
#include <algorithm>
#include <cmath>

#include "content/city/CityPlanner.h"
#include "platform/runtime/Mathf.h"

namespace content {
namespace {

using engine::Vector3;

// Lanes lie to the right of the street's middle, so a left turn sweeps across the far side of the
// crossing and takes the wider arc.
constexpr float kRightTurnRadius = 6.0f;
constexpr float kLeftTurnRadius = 9.0f;

// Turns a ground direction a quarter to the right as seen from above: (0, 0, 1) becomes (1, 0, 0).
// Height is dropped and the length is kept, so a unit vector stays one.
Vector3 RightOf(const Vector3& d) {
    return {d.z, 0.0f, -d.x};
}

// Adds the points after `from` up to and including `to`, at most `spacing` apart.
void AddStraight(std::vector<Vector3>& points, const Vector3& from, const Vector3& to,
                 float spacing) {
    // Rounds the number of steps up so that the gap never exceeds the spacing: length 10 at
    // spacing 4 gives 3 steps of 3.33. With zero length the minimum of one step still adds `to`,
    // which RoutePoints relies on when it pops that point. The spacing must be above zero.
    const float length = Vector3::Distance(from, to);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    for (int k = 1; k <= steps; ++k) {
        points.push_back(
            Vector3::Lerp(from, to, static_cast<float>(k) / static_cast<float>(steps)));
    }
}

// One ring around a rectangle of crossings, along one lane: straight legs joined by quarter
// turns inside the crossings. The first point follows the first turn.
std::vector<Vector3> RingPoints(const CityLayout& city, const RingConfig& ring) {
    const StreetGraph& s = city.streets;
    const CityConfig& c = city.config;
    auto node = [&](int i, int j) {
        return s.nodes[static_cast<size_t>(s.NodeIndex(i, j))].position;
    };
    std::vector<Vector3> corners;
    // The order of the corners sets the driving direction, and with it whether the turns below are
    // right or left. This holds for i0 < i1 and j0 < j1; equal indices would make two corners
    // coincide and leave a side without a direction.
    if (ring.clockwise) {
        corners = {node(ring.i0, ring.j0), node(ring.i0, ring.j1), node(ring.i1, ring.j1),
                   node(ring.i1, ring.j0)};
    } else {
        corners = {node(ring.i0, ring.j0), node(ring.i1, ring.j0), node(ring.i1, ring.j1),
                   node(ring.i0, ring.j1)};
    }
    const float offset = s.LaneOffset(c.ringLane);
    const float radius = ring.clockwise ? kRightTurnRadius : kLeftTurnRadius;
    // Each corner's turn: where it starts (t1), its middle and where it ends (t2).
    struct Turn {
        Vector3 t1, mid, t2;
    };
    std::vector<Turn> turns;
    for (size_t k = 0; k < 4; ++k) {
        const Vector3& prev = corners[(k + 3) % 4];
        const Vector3& at = corners[k];
        const Vector3& next = corners[(k + 1) % 4];
        const Vector3 d1 = (at - prev).normalized();
        const Vector3 d2 = (next - at).normalized();
        const Vector3 r1 = RightOf(d1);
        const Vector3 r2 = RightOf(d2);
        // Where the incoming and outgoing lanes meet. Coming along +z and leaving along +x with
        // offset 5, the node moves by (5, 0, -5), which lies on both lanes.
        const Vector3 corner = at + r1 * offset + r2 * offset;
        Turn t;
        // The arc touches both lanes one radius away from their meeting point. A side must be long
        // enough for the turns at its two ends, or the straight between them would run backwards.
        t.t1 = corner - d1 * radius;
        t.t2 = corner + d2 * radius;
        // The arc's centre lies a radius to the side of its start, towards the turn.
        const Vector3 centre = t.t1 + (d2 - d1 * Vector3::Dot(d2, d1)).normalized() * radius;
        // The sum of the two spokes from the centre points halfway along the arc, so scaling it to
        // the radius puts the middle on the circle.
        t.mid = centre + ((t.t1 - centre) + (t.t2 - centre)).normalized() * radius;
        turns.push_back(t);
    }
    std::vector<Vector3> points;
    for (size_t k = 0; k < 4; ++k) {
        const Turn& here = turns[k];
        const Turn& next = turns[(k + 1) % 4];
        // AddStraight leaves out its starting point, so the turn's end is added by hand first.
        points.push_back(here.t2);
        AddStraight(points, here.t2, next.t1, c.ringSpacing);
        points.push_back(next.mid);
    }
    // The loop closes from the last turn's middle back to the first point (a turn's end).
    return points;
}

// A walkers' route around a rectangle of blocks, on the sidewalks, crossing the streets
// inside it on the zebra crossings.
std::vector<Vector3> RoutePoints(const CityLayout& city, const RouteConfig& r) {
    const CityConfig& c = city.config;
    const CityGrid grid(c);
    // Keeps the walkers' line at least 1 in from the slab's edge: a sidewalk 4 wide gives 2.6, one
    // 2 wide gives 1.
    const float inset = std::max(1.0f, c.sidewalkWidth - 1.4f);
    const Rect a = grid.Slab(r.c0, r.r0);
    const Rect b = grid.Slab(r.c1, r.r1);
    // Spans from the low edge of the first block to the high edge of the second, so (c0, r0) must
    // be the corner with the smaller column and row.
    const Rect loop{a.minX + inset, a.minZ + inset, b.maxX - inset, b.maxZ - inset};
    const Vector3 corners[4] = {{loop.minX, 0.0f, loop.minZ},
                                {loop.minX, 0.0f, loop.maxZ},
                                {loop.maxX, 0.0f, loop.maxZ},
                                {loop.maxX, 0.0f, loop.minZ}};
    std::vector<Vector3> points;
    for (int k = 0; k < 4; ++k) {
        points.push_back(corners[k]);
        AddStraight(points, corners[k], corners[(k + 1) % 4], c.routeSpacing);
        points.pop_back();  // the next corner starts the next side
    }
    // Points on a block stand on the sidewalk; the ones on a crossing on the street.
    for (Vector3& p : points) {
        // Points start at height 0 and are raised when a slab contains them, so the blocks must
        // already be in the layout.
        for (const Block& blk : city.blocks) {
            if (blk.slab.Contains(p.x, p.z)) {
                p.y = c.kerbHeight;
                break;
            }
        }
    }
    return points;
}

// Compares x and z separately, so the zone is a square and height is ignored: with distance 9, a
// spot 8 away on both axes still counts as near. An empty list gives false.
bool NearAny(const Vector3& p, const std::vector<Vector3>& spots, float distance) {
    for (const Vector3& s : spots) {
        if (std::fabs(s.x - p.x) < distance && std::fabs(s.z - p.z) < distance) {
            return true;
        }
    }
    return false;
}

}  // namespace

void PlanStreets(CityLayout& city) {
    const CityConfig& c = city.config;
    const CityGrid grid(c);
    StreetGraph& s = city.streets;
    s.columns = c.columns;
    s.rows = c.rows;
    s.lanesPerDirection = c.lanesPerDirection;
    s.laneWidth = c.laneWidth;
    s.carriageway = c.carriageway();
    s.sidewalkWidth = c.sidewalkWidth;
    s.kerbHeight = c.kerbHeight;
    // Nodes go in row by row, one more each way than there are blocks. RingPoints indexes this
    // list with NodeIndex, so the order must match that function.
    for (int j = 0; j <= c.rows; ++j) {
        for (int i = 0; i <= c.columns; ++i) {
            s.nodes.push_back({i, j, {grid.StreetX(i), 0.0f, grid.StreetZ(j)}});
        }
    }
    for (int j = 0; j <= c.rows; ++j) {
        for (int i = 0; i < c.columns; ++i) {
            s.segments.push_back({s.NodeIndex(i, j), s.NodeIndex(i + 1, j), true, c.pitch()});
        }
    }
    for (int i = 0; i <= c.columns; ++i) {
        for (int j = 0; j < c.rows; ++j) {
            s.segments.push_back({s.NodeIndex(i, j), s.NodeIndex(i, j + 1), false, c.pitch()});
        }
    }
    // Row by row again; the park and square lookups below compute row * columns + column. With 4
    // columns, row 2, column 1 is block 9. A block named in both lists ends up a square.
    for (int r = 0; r < c.rows; ++r) {
        for (int col = 0; col < c.columns; ++col) {
            Block b;
            b.column = col;
            b.row = r;
            b.slab = grid.Slab(col, r);
            b.lots = grid.Lots(col, r);
            city.blocks.push_back(b);
        }
    }
    for (const BlockRef& p : c.parks) {
        city.blocks[static_cast<size_t>(p.row * c.columns + p.column)].use = Block::Use::Park;
    }
    for (const BlockRef& q : c.squares) {
        city.blocks[static_cast<size_t>(q.row * c.columns + q.column)].use = Block::Use::Square;
    }

    const float half = c.carriageway() * 0.5f;
    city.land = {grid.StreetX(0) - half, grid.StreetZ(0) - half, grid.StreetX(c.columns) + half,
                 grid.StreetZ(c.rows) + half};
    const float outer = c.sidewalkWidth + c.beltDepth;
    const Rect& land = city.land;
    // Belts on the low-x, high-x and high-z sides. The low-z side is left to the promenade and
    // water, and the last strip stops at the land's edges so that it doesn't overlap the side
    // strips.
    city.belt = {{land.minX - outer, land.minZ, land.minX, land.maxZ + outer},
                 {land.maxX, land.minZ, land.maxX + outer, land.maxZ + outer},
                 {land.minX, land.maxZ, land.maxX, land.maxZ + outer}};
    Waterfront& w = city.waterfront;
    w.level = c.waterLevel;
    w.promenadeHeight = c.kerbHeight;
    w.promenade = {land.minX - outer, land.minZ - c.promenadeWidth, land.maxX + outer, land.minZ};
    w.water = {w.promenade.minX - c.waterExtent, w.promenade.minZ - c.waterExtent,
               w.promenade.maxX + c.waterExtent, w.promenade.minZ};
    // Takes in the belts and the promenade but leaves the water outside.
    city.bounds = {land.minX - outer, w.promenade.minZ, land.maxX + outer, land.maxZ + outer};
}

void PlanTraffic(CityLayout& city) {
    const CityConfig& c = city.config;
    for (size_t k = 0; k < c.rings.size(); ++k) {
        WayPointLoop ring;
        ring.name = "Ring" + std::to_string(k + 1);
        ring.points = RingPoints(city, c.rings[k]);
        city.rings.push_back(std::move(ring));
    }
    for (size_t k = 0; k < c.routes.size(); ++k) {
        WayPointLoop route;
        route.name = "Route" + std::to_string(k + 1);
        route.points = RoutePoints(city, c.routes[k]);
        city.routes.push_back(std::move(route));
    }

    // Parking: the kerb lane between the crossings' zebras, where no bus stop or landmark
    // door needs the kerb, and never on a lane a ring drives.
    if (c.lanesPerDirection < 2 && c.ringLane == 0) {
        // Rings and routes are already stored at this point; just the parking list stays empty.
        return;
    }
    std::vector<Vector3> keepClear;
    for (const Prop& p : city.props) {
        if (p.kind == PropKind::BusStop) {
            keepClear.push_back(p.position);
        }
    }
    for (const Landmark& l : city.landmarks) {
        keepClear.push_back(l.entrance);
    }
    CityRandom rng = PartRandom(c, 71);
    const StreetGraph& s = city.streets;
    // Distance kept from the node at either end of a segment: a carriageway of 14 and a sidewalk
    // of 4 give 7 + 4 + 3 = 14.
    const float clear = c.carriageway() * 0.5f + c.sidewalkWidth + 3.0f;
    for (const StreetSegment& seg : s.segments) {
        const float usable = seg.length - 2.0f * clear;
        // A segment too short for one place gives a count of zero or less, and the loop below is
        // skipped.
        const int count = static_cast<int>(usable / c.parkingSpacing);
        for (int way = 0; way < 2; ++way) {
            const bool forward = way == 0;
            for (int k = 0; k < count; ++k) {
                // Centres the row by splitting the leftover length between both ends. With length
                // 80, clear 14 and spacing 6, usable is 52 and count 8, so places run from 19 to
                // 61, each end 19 from its node.
                const float along = clear + c.parkingSpacing * (static_cast<float>(k) + 0.5f) +
                                    (usable - c.parkingSpacing * static_cast<float>(count)) * 0.5f;
                // Drawn before the kerb check so that each place uses up one draw whether or not
                // it is blocked. Moving a bus stop then leaves the draws for the other places as
                // they were.
                const bool take = rng.Chance(c.parkingShare);
                const Vector3 p = s.LanePoint(seg, forward, 0, along / seg.length);
                if (!take || NearAny(p, keepClear, 9.0f)) {
                    continue;
                }
                const Vector3 a = s.nodes[static_cast<size_t>(seg.from)].position;
                const Vector3 b = s.nodes[static_cast<size_t>(seg.to)].position;
                const Vector3 d = forward ? b - a : a - b;
                // Measured from +z towards +x: +z is 0, +x is 90, and -x comes out as -90 and is
                // stored as 270.
                const float heading = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
                city.parking.push_back({p, heading < 0.0f ? heading + 360.0f : heading});
            }
        }
    }
}

}  // namespace content

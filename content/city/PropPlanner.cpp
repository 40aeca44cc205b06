/*
 * Sets out the city's open areas and ramps, then fills streets, parks, squares, promenade and
 * roofs with props and street lights. PlanOpenSpaces has to run before PlanProps, which reads the
 * parks and squares it lists. Along the streets each Kerb remembers the positions already used, so
 * the order of the steps decides who gets a place first. All of PropPlacer's steps draw from one
 * random generator, so an added or removed draw changes what follows it.
 */
#include <algorithm>
#include <cmath>

#include "content/city/CityPlanner.h"
#include "platform/runtime/Mathf.h"

namespace content {
namespace {

using engine::Vector3;

constexpr float kCornerClear = 7.0f;  // the zebra crossings' waiting room at each corner

// The kerb of one side of a raised slab, and what already stands along it.
struct Kerb {
    // Positions on a kerb are given as u, running along the side from 0 to length. The taken list
    // holds such values in no particular order.
    Rect slab;
    Side side;
    float length;
    std::vector<float> taken;

    // Room is the least distance to each taken position, and exactly that distance is still free.
    // The corners are refused as well: on a kerb of length 60, only 7 to 53 can be free, and one
    // shorter than 14 has no free place.
    bool Free(float u, float room) const {
        for (float t : taken) {
            if (std::fabs(t - u) < room) {
                return false;
            }
        }
        return u >= kCornerClear && u <= length - kCornerClear;
    }
};

float Facing(Side side) {
    return SideHeading(side);
}

// Works through the layout once, adding to its props and street lights. It keeps references to the
// layout and its config, so the layout must outlive it.
class PropPlacer {
public:
    explicit PropPlacer(CityLayout& city)
        : city_(city), c_(city.config), rng_(PartRandom(c_, 37)) {}

    // Entrances are reserved on every kerb before any bus stop is placed, since a stop may land on
    // any long kerb. Barriers come after the regular furniture and take what is left. Roof
    // billboards come last because they count the boards already standing.
    void Run() {
        std::vector<Kerb> kerbs;
        for (const Block& b : city_.blocks) {
            for (Side s : {Side::South, Side::East, Side::North, Side::West}) {
                kerbs.push_back({b.slab, s, SideLength(b.slab, s), {}});
            }
        }
        // A belt slab gets a kerb on one side only, chosen by its place in the list. The belt may
        // have at most three slabs, as the list of sides has three entries.
        const Side beltFronts[3] = {Side::East, Side::West, Side::South};
        for (size_t k = 0; k < city_.belt.size(); ++k) {
            kerbs.push_back(
                {city_.belt[k], beltFronts[k], SideLength(city_.belt[k], beltFronts[k]), {}});
        }
        for (Kerb& k : kerbs) {
            ReserveEntrances(k);
        }
        PlaceBusStops(kerbs);
        for (Kerb& k : kerbs) {
            FurnishKerb(k);
        }
        PlaceBarriers(kerbs);
        FurnishParks();
        FurnishSquares();
        FurnishPromenade();
        PlaceRoofBillboards();
    }

private:
    void Add(PropKind kind, const Vector3& p, float heading) {
        city_.props.push_back({kind, p, heading, {}});
    }
    // Here u runs along the side and v is the distance across from its edge; the height is that of
    // the kerb.
    Vector3 At(const Kerb& k, float u, float v) const {
        return SidePoint(k.slab, k.side, u, v, c_.kerbHeight);
    }

    void ReserveEntrances(Kerb& k) {
        for (const Landmark& l : city_.landmarks) {
            const Vector3 e = l.entrance;
            // The entrance lies on this kerb when it is within the sidewalk of this side.
            for (float u = 0.0f; u <= k.length; u += 1.0f) {
                // Walks the kerb in steps of 1 and compares with a tolerance of 0.6, more than
                // half a step, so an entrance on this line is not stepped over.
                const Vector3 p = At(k, u, c_.sidewalkWidth * 0.6f);
                if (std::fabs(p.x - e.x) < 0.6f && std::fabs(p.z - e.z) < 0.6f) {
                    // Three marks keep a wider stretch clear than one would. For an entrance found
                    // at 12 they are 9, 12 and 15, so furniture that asks for 2.5 of room stays
                    // out between 6.5 and 17.5.
                    k.taken.push_back(u);
                    k.taken.push_back(u - 3.0f);
                    k.taken.push_back(u + 3.0f);
                    break;
                }
            }
        }
    }

    void PlaceBusStops(std::vector<Kerb>& kerbs) {
        // Shuffles indices and not the kerbs themselves, so the list keeps its order for the later
        // steps. Each long kerb appears once and so gets at most one stop.
        std::vector<size_t> order;
        for (size_t i = 0; i < kerbs.size(); ++i) {
            if (kerbs[i].length > 60.0f) {
                order.push_back(i);
            }
        }
        Shuffle(order);
        int placed = 0;
        for (size_t i : order) {
            if (placed >= c_.props.busStops) {
                break;
            }
            Kerb& k = kerbs[i];
            // A stop goes in the middle or nowhere: if an entrance is too near, the kerb is passed
            // over.
            const float u = k.length * 0.5f;
            if (!k.Free(u, 6.0f)) {
                continue;
            }
            Add(PropKind::BusStop, At(k, u, 1.1f), Facing(k.side));
            // The shelter is long, so its neighbourhood is reserved too: on a kerb of length 80
            // the marks are 36, 40 and 44.
            for (float d : {-4.0f, 0.0f, 4.0f}) {
                k.taken.push_back(u + d);
            }
            ++placed;
        }
    }

    // Lamps go first to keep their even rhythm; trees and single items then fit in between them.
    void FurnishKerb(Kerb& k) {
        const PropConfig& p = c_.props;
        const float heading = Facing(k.side);
        // Each street has its lamps on one side: the south and west kerbs of the blocks.
        const bool lamps = k.side == Side::South || k.side == Side::West ||
                           k.slab.maxZ > city_.land.maxZ || k.slab.maxX > city_.land.maxX;
        // The later tests in the condition above also give lamps to slabs reaching past the land's
        // maxZ or maxX, whichever way they face. With spacing 20 and length 60, lamps stand at 8,
        // 28 and 48. A taken spot is skipped, not shifted. The spacing must be positive, or the
        // loop would not end.
        for (float u = kCornerClear + 1.0f; lamps && u <= k.length - kCornerClear;
             u += p.streetLightSpacing) {
            if (k.Free(u, 2.0f)) {
                city_.streetLights.push_back({At(k, u, 0.45f), heading, true});
                k.taken.push_back(u);
            }
        }
        // One draw decides for the whole kerb, so a street side has a row of trees or none. The
        // row starts half a spacing later than the lamps do.
        if (rng_.Chance(p.treeStreetShare)) {
            for (float u = kCornerClear + 1.0f + p.treeSpacing * 0.5f; u <= k.length - kCornerClear;
                 u += p.treeSpacing) {
                if (k.Free(u, 2.5f)) {
                    Add(PropKind::Tree, At(k, u, 1.0f), rng_.Range(0.0f, 360.0f));
                    k.taken.push_back(u);
                }
            }
        }
        One(k, PropKind::Bench, p.benchShare, 1.3f, heading);
        One(k, PropKind::Bin, p.binShare, 0.6f, heading);
        One(k, PropKind::Hydrant, p.hydrantShare, 0.5f, heading);
        // Signs stand inside the corner zone, which Free always refuses, so they are placed
        // without asking and are not recorded as taken.
        for (float u : {4.5f, k.length - 4.5f}) {
            if (rng_.Chance(p.signShare)) {
                Add(PropKind::Sign, At(k, u, 0.4f), heading);
            }
        }
    }

    // Places at most one item on the kerb, with the given chance. After six random positions
    // without room it gives up, so a crowded kerb may stay without one.
    void One(Kerb& k, PropKind kind, float share, float v, float heading) {
        if (!rng_.Chance(share)) {
            return;
        }
        for (int attempt = 0; attempt < 6; ++attempt) {
            const float u = rng_.Range(kCornerClear + 2.0f, k.length - kCornerClear - 2.0f);
            if (k.Free(u, 2.5f)) {
                Add(kind, At(k, u, v), heading);
                k.taken.push_back(u);
                return;
            }
        }
    }

    void PlaceBarriers(std::vector<Kerb>& kerbs) {
        int placed = 0;
        // The limit on attempts ends the search when the streets are too full to hold all the
        // barriers.
        for (int attempt = 0; attempt < c_.props.barriers * 4 && placed < c_.props.barriers;
             ++attempt) {
            Kerb& k =
                kerbs[static_cast<size_t>(rng_.RangeInt(0, static_cast<int>(kerbs.size()) - 1))];
            // The margin of 4 beyond the corner zone leaves space for the outer barriers, 1.8 to
            // each side.
            const float u = rng_.Range(kCornerClear + 4.0f, k.length - kCornerClear - 4.0f);
            if (!k.Free(u - 1.8f, 2.0f) || !k.Free(u + 1.8f, 2.0f) || !k.Free(u, 2.0f)) {
                continue;
            }
            const float along = Facing(k.side) + 90.0f;
            for (float d : {-1.8f, 0.0f, 1.8f}) {
                // Checked again inside the group so that the total is exact: with 10 wanted and
                // three full groups placed, the fourth group is cut to one.
                if (placed >= c_.props.barriers) {
                    break;
                }
                Add(PropKind::Barrier, At(k, u + d, 0.8f), along);
                k.taken.push_back(u + d);
                ++placed;
            }
        }
    }

    void FurnishParks() {
        for (const OpenArea& park : city_.parks) {
            const Rect& a = park.area;
            const float cx = a.centerX(), cz = a.centerZ();
            // A park of 100 by 80 gives a pond radius of 11.2, centred 22 and 17.6 from the middle
            // towards +x and +z. Trees keep 4 more from its edge.
            const float pond = std::min(a.width(), a.depth()) * 0.14f;
            const Vector3 pondAt{cx + a.width() * 0.22f, park.level, cz + a.depth() * 0.22f};
            const float step = c_.props.parkTreeSpacing;
            for (float z = a.minZ + step * 0.5f; z < a.maxZ - 2.0f; z += step) {
                for (float x = a.minX + step * 0.5f; x < a.maxX - 2.0f; x += step) {
                    // A shift of up to 0.3 of a step hides the grid, yet neighbours in a row stay
                    // at least 0.4 of a step apart.
                    const float px = x + rng_.Range(-step * 0.3f, step * 0.3f);
                    const float pz = z + rng_.Range(-step * 0.3f, step * 0.3f);
                    const bool onPath = std::fabs(px - cx) < 4.5f || std::fabs(pz - cz) < 4.5f;
                    const bool inPond = std::hypot(px - pondAt.x, pz - pondAt.z) < pond + 4.0f;
                    // The chance is drawn only for spots off the paths and the pond, so moving
                    // either changes the random draws that follow.
                    if (!onPath && !inPond && rng_.Chance(0.8f)) {
                        Add(PropKind::Tree, {px, park.level, pz}, rng_.Range(0.0f, 360.0f));
                    }
                }
            }
            // Benches along the paths, facing them; lamps without arms at the path's sides.
            for (int k = 0; k < 4; ++k) {
                // Even k puts a bench beside the path along z and odd k beside the one along x;
                // the first pair is nearer the centre. All four lie on the negative arms, away
                // from the pond's quarter.
                const float d = std::min(a.width(), a.depth()) * (k < 2 ? 0.22f : 0.36f);
                const bool alongZ = k % 2 == 0;
                const Vector3 p = alongZ ? Vector3{cx + 3.6f, park.level, cz - d}
                                         : Vector3{cx - d, park.level, cz - 3.6f};
                Add(PropKind::Bench, p, alongZ ? 270.0f : 0.0f);
            }
            for (float d : {-0.3f, 0.3f}) {
                city_.streetLights.push_back(
                    {{cx - 3.4f, park.level, cz + a.depth() * d}, 90.0f, false});
                city_.streetLights.push_back(
                    {{cx + a.width() * d, park.level, cz + 3.4f}, 180.0f, false});
            }
            Add(PropKind::Bin, {cx + 3.2f, park.level, cz + 6.0f}, 270.0f);
        }
    }

    void FurnishSquares() {
        for (const OpenArea& square : city_.squares) {
            const Rect& a = square.area;
            const float cx = a.centerX(), cz = a.centerZ();
            // Everything in the square is set from this inner rectangle, 4 in from the edges.
            const Rect in = a.Inset(4.0f);
            const Vector3 corners[4] = {{in.minX, square.level, in.minZ},
                                        {in.maxX, square.level, in.minZ},
                                        {in.maxX, square.level, in.maxZ},
                                        {in.minX, square.level, in.maxZ}};
            for (const Vector3& p : corners) {
                Add(PropKind::Tree, p, rng_.Range(0.0f, 360.0f));
                city_.streetLights.push_back(
                    {{p.x + (p.x < cx ? 4.0f : -4.0f), square.level, p.z}, 0.0f, false});
            }
            // Benches line three sides at a quarter of the length either way from the middle,
            // facing in. The fourth side, at maxX, takes the billboard.
            for (float t : {-0.25f, 0.25f}) {
                Add(PropKind::Bench, {cx + a.width() * t, square.level, in.minZ + 1.0f}, 0.0f);
                Add(PropKind::Bench, {cx + a.width() * t, square.level, in.maxZ - 1.0f}, 180.0f);
                Add(PropKind::Bench, {in.minX + 1.0f, square.level, cz + a.depth() * t}, 90.0f);
            }
            Add(PropKind::Billboard, {in.maxX - 0.5f, square.level, cz + a.depth() * 0.3f}, 270.0f);
            Add(PropKind::Bin, {in.minX + 1.0f, square.level, cz}, 90.0f);
        }
    }

    void FurnishPromenade() {
        const Waterfront& w = city_.waterfront;
        const Rect& p = w.promenade;
        const float level = w.promenadeHeight;
        int k = 0;
        // Palms stand 16 apart, with a lamp or a bench in turn halfway to the next. From minX = 0
        // the palms are at 10, 26 and 42, the first lamp is at 18, the first bench at 34 and the
        // first bin at 30.
        for (float x = p.minX + 10.0f; x < p.maxX - 10.0f; x += 16.0f, ++k) {
            Add(PropKind::PalmTree, {x, level, p.minZ + 4.0f}, rng_.Range(0.0f, 360.0f));
            if (k % 2 == 0) {
                city_.streetLights.push_back({{x + 8.0f, level, p.minZ + 1.6f}, 180.0f, false});
            } else {
                Add(PropKind::Bench, {x + 8.0f, level, p.minZ + 2.6f}, 180.0f);
            }
            if (k % 3 == 1) {
                Add(PropKind::Bin, {x + 4.0f, level, p.minZ + 5.2f}, 180.0f);
            }
        }
        // A quarter of the billboards, rounded down, goes here: 10 gives 2. Over a width of 200
        // they stand at 58 and 158, the middles of two halves plus 8. With no boards the loop does
        // not run, so nothing is divided by zero.
        const int boards = std::max(0, c_.props.billboards / 4);
        for (int b = 0; b < boards; ++b) {
            const float x =
                p.minX + p.width() * (static_cast<float>(b) + 0.5f) / static_cast<float>(boards);
            Add(PropKind::Billboard, {x + 8.0f, level, p.maxZ - c_.sidewalkWidth - 3.0f}, 180.0f);
        }
    }

    void PlaceRoofBillboards() {
        std::vector<size_t> order;
        for (size_t i = 0; i < city_.buildings.size(); ++i) {
            const Building& b = city_.buildings[i];
            // Only plain buildings of one tier qualify, neither too low nor too high, and their
            // front must be at least 14 long to carry a board.
            if (b.landmark < 0 && !b.burnable && b.roofHeight >= 8.0f && b.roofHeight <= 32.0f &&
                b.tiers.size() == 1 && SideLength(b.footprint, b.front) >= 14.0f) {
                order.push_back(i);
            }
        }
        Shuffle(order);
        // The configured number is a total, so boards in squares and on the promenade count first.
        // If they already reach it, no roof gets one.
        int placed = 0;
        for (const Prop& prop : city_.props) {
            placed += prop.kind == PropKind::Billboard ? 1 : 0;
        }
        for (size_t i : order) {
            if (placed >= c_.props.billboards) {
                break;
            }
            const Building& b = city_.buildings[i];
            // The board stands at the middle of the front, 2 from the roof's edge, and faces the
            // way the front does.
            const float u = SideLength(b.footprint, b.front) * 0.5f;
            Add(PropKind::Billboard, SidePoint(b.footprint, b.front, u, 2.0f, b.roofHeight),
                Facing(b.front));
            ++placed;
        }
    }

    // Swaps each entry, from the last down, with a random one at or before it. It uses the shared
    // generator, so the number of entries affects later draws.
    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) {
            std::swap(v[i - 1], v[static_cast<size_t>(rng_.RangeInt(0, static_cast<int>(i) - 1))]);
        }
    }

    CityLayout& city_;
    const CityConfig& c_;
    // Declared after c_ because its initialiser reads c_, and members are initialised in order of
    // declaration.
    CityRandom rng_;
};

}  // namespace

// Appends without clearing, so a second call on the same layout would double the areas and ramps.
void PlanOpenSpaces(CityLayout& city) {
    const CityConfig& c = city.config;
    CityRandom rng = PartRandom(c, 31);
    for (const Block& b : city.blocks) {
        if (b.use == Block::Use::Park) {
            city.parks.push_back({b.lots, c.kerbHeight});
        } else if (b.use == Block::Use::Square) {
            city.squares.push_back({b.lots, c.kerbHeight});
        }
    }
    for (const OpenArea& square : city.squares) {
        const float cx = square.area.centerX(), cz = square.area.centerZ();
        // A random first angle keeps the squares from looking alike. The ramps then share the
        // circle evenly: three from 30 stand at 30, 150 and 270.
        const float start = rng.Range(0.0f, 90.0f);
        for (int k = 0; k < c.rampsPerSquare; ++k) {
            const float angle =
                start + 360.0f * static_cast<float>(k) / static_cast<float>(c.rampsPerSquare);
            const float rad = angle * engine::Mathf::Deg2Rad;
            const float r = std::min(square.area.width(), square.area.depth()) * 0.2f;
            Ramp ramp;
            // The foot lies on a circle of a fifth of the shorter side, and the heading is the
            // same angle, so each ramp points away from the centre.
            ramp.foot = {cx + std::sin(rad) * r, square.level, cz + std::cos(rad) * r};
            ramp.heading = angle;
            city.ramps.push_back(ramp);
        }
    }
    const Rect& p = city.waterfront.promenade;
    for (int k = 0; k < c.promenadeRamps; ++k) {
        Ramp ramp;
        const float x = p.minX + p.width() * (static_cast<float>(k) + 0.5f) /
                                     static_cast<float>(c.promenadeRamps);
        // Neighbouring ramps face opposite ways along the promenade, the first towards +x.
        ramp.heading = k % 2 == 0 ? 90.0f : 270.0f;
        ramp.foot = {x, city.waterfront.promenadeHeight, p.centerZ() + 1.0f};
        ramp.length = 7.0f;
        ramp.height = 1.5f;
        city.ramps.push_back(ramp);
    }
}

void PlanProps(CityLayout& city) {
    PropPlacer(city).Run();
}

}  // namespace content

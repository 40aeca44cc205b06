/*
 * Fills the blocks and the outer belt of a city layout with buildings, and needs its config,
 * blocks and belt to be set beforehand. Landmarks get their blocks first; each remaining building
 * block is then cut into lots, and a lot becomes at most one building, styled and sized by its
 * distance from downtown. Buildings and landmarks refer to each other by index, so buildings are
 * only ever appended. One random stream runs through all steps after the landmark placement, so an
 * added, dropped or moved draw changes what is planned after it.
 */
#include <algorithm>
#include <cmath>

#include "content/city/CityPlanner.h"
#include "content/city/LandmarkSpecs.h"
#include "platform/runtime/Log.h"

namespace content {
namespace {

using engine::Vector3;

// Subdivide sets these bits and FrontOf tests them through Bit(), so Side has to number South,
// East, North and West from 0 to 3.
constexpr uint8_t kSouth = 1, kEast = 2, kNorth = 4, kWest = 8;

uint8_t Bit(Side s) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(s));
}

struct Lot {
    Rect rect;
    uint8_t streets = 0;  // which of its sides face a street
};

// The first ring that reaches the point wins, so districts must be listed from the centre
// outwards, and there must be at least one. Points beyond every ring belong to the last district.
const DistrictConfig& DistrictAt(const CityConfig& c, float x, float z) {
    const float d = std::hypot(x - c.downtownX, z - c.downtownZ);
    for (const DistrictConfig& district : c.districts) {
        if (d <= district.maxDistance) {
            return district;
        }
    }
    return c.districts.back();
}

// Compares addresses, so d must be the reference DistrictAt returned for this same config; a copy
// would never match. A city with a single district has no downtown.
bool IsDowntown(const CityConfig& c, const DistrictConfig& d) {
    return &d == &c.districts.front() && c.districts.size() > 1;
}

BuildingStyle PickStyle(const DistrictConfig& d, CityRandom& rng) {
    float total = 0.0f;
    for (float w : d.styleWeights) {
        total += w;
    }
    // Walks through the weights until the pick is used up. With weights 1, 0, 3 and a draw of 0.25
    // the pick is 1, which falls to 0, stays 0 and then drops to -3, so the third style is taken.
    // The strict comparison keeps a style of weight 0 from being chosen.
    float pick = rng.Unit() * total;
    for (int s = 0; s < kBuildingStyleCount; ++s) {
        pick -= d.styleWeights[static_cast<size_t>(s)];
        if (pick < 0.0f) {
            return static_cast<BuildingStyle>(s);
        }
    }
    // Reached when all weights are zero, or when rounding leaves a tiny rest.
    return BuildingStyle::Brick;
}

// Cuts [lo, hi] into n pieces of about equal length, each cut moved a little.
std::vector<float> Cuts(float lo, float hi, int n, CityRandom& rng) {
    std::vector<float> cuts{lo};
    // A cut moves by at most 0.18 of a step, so cuts stay in order and an inner piece keeps at
    // least 0.64 of a step. From 0 to 90 in 3 pieces, the first cut falls between 24.6 and 35.4.
    const float step = (hi - lo) / static_cast<float>(n);
    for (int k = 1; k < n; ++k) {
        cuts.push_back(lo + step * (static_cast<float>(k) + rng.Range(-0.18f, 0.18f)));
    }
    cuts.push_back(hi);
    return cuts;
}

// Splits an area into a grid of lots; `streets` says which of the area's sides face a street.
std::vector<Lot> Subdivide(const Rect& area, uint8_t streets, float lotSize, CityRandom& rng) {
    std::vector<Lot> lots;
    // Leftovers behind a landmark can be this thin; they give no lots.
    if (area.width() < 6.0f || area.depth() < 6.0f) {
        return lots;
    }
    // One to four lots each way: a width of 100 with a lot size of 30 gives 3. On very large areas
    // the limit of 4 makes lots bigger than lotSize.
    const int nx = std::clamp(static_cast<int>(std::lround(area.width() / lotSize)), 1, 4);
    const int nz = std::clamp(static_cast<int>(std::lround(area.depth() / lotSize)), 1, 4);
    const std::vector<float> xs = Cuts(area.minX, area.maxX, nx, rng);
    const std::vector<float> zs = Cuts(area.minZ, area.maxZ, nz, rng);
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            Lot lot;
            lot.rect = {xs[static_cast<size_t>(i)], zs[static_cast<size_t>(j)],
                        xs[static_cast<size_t>(i) + 1], zs[static_cast<size_t>(j) + 1]};
            // Only lots on the rim inherit a street, and only if the area has one on that side.
            // The tests are separate because a lot in a single row or column touches two opposite
            // sides.
            if (j == 0)
                lot.streets |= streets & kSouth;
            if (j == nz - 1)
                lot.streets |= streets & kNorth;
            if (i == 0)
                lot.streets |= streets & kWest;
            if (i == nx - 1)
                lot.streets |= streets & kEast;
            lots.push_back(lot);
        }
    }
    return lots;
}

// The street side with the longest frontage.
Side FrontOf(const Lot& lot) {
    // Stays South for a lot without streets. On equal lengths the earlier side in the list wins,
    // because the comparison is strict.
    Side best = Side::South;
    float length = -1.0f;
    for (Side s : {Side::South, Side::East, Side::North, Side::West}) {
        if ((lot.streets & Bit(s)) != 0 && SideLength(lot.rect, s) > length) {
            best = s;
            length = SideLength(lot.rect, s);
        }
    }
    return best;
}

// Floors and tiers for a regular building of about `height` on `footprint`.
void ShapeBuilding(Building& b, const CityConfig& c, float height, CityRandom& rng) {
    const float gf = c.groundFloorHeight;
    const float fh = c.floorHeight;
    // The wished height is rounded to whole floors, with the ground floor counted as one. With a
    // ground floor of 4 and floors of 3, a height of 20 gives 6 floors and a roof at 19.
    b.floors = std::max(1, static_cast<int>(std::lround((height - gf) / fh)) + 1);
    b.roofHeight = gf + static_cast<float>(b.floors - 1) * fh;
    const float minSide = std::min(b.footprint.width(), b.footprint.depth());
    const bool towerStyle = b.style == BuildingStyle::Glass || b.style == BuildingStyle::Office;
    // The 22 minimum also keeps the inset range below valid: 0.18 of 22 is 3.96, still above the
    // lower bound of 2.5.
    if (towerStyle && b.roofHeight > 42.0f && minSide >= 22.0f) {
        // Podium, shaft and, on the tallest, a crown.
        const int podiumFloors = rng.RangeInt(2, 4);
        const float podiumTop = gf + static_cast<float>(podiumFloors - 1) * fh;
        const float inset = rng.Range(2.5f, std::min(6.0f, minSide * 0.18f));
        b.tiers.push_back({b.footprint, 0.0f, podiumTop});
        Rect shaft = b.footprint.Inset(inset);
        // A crown needs a shaft at least 18 wide, so that even the largest further inset of 3.5
        // leaves 11.
        if (b.roofHeight > 78.0f && minSide - 2.0f * inset >= 18.0f) {
            const float crownBottom = b.roofHeight - fh * static_cast<float>(rng.RangeInt(3, 5));
            b.tiers.push_back({shaft, podiumTop, crownBottom});
            b.tiers.push_back({shaft.Inset(rng.Range(2.0f, 3.5f)), crownBottom, b.roofHeight});
        } else {
            b.tiers.push_back({shaft, podiumTop, b.roofHeight});
        }
    } else if (b.style == BuildingStyle::Modern && b.roofHeight > 28.0f && minSide >= 18.0f &&
               rng.Chance(0.45f)) {
        // Rounded so that the step falls on a floor line: with 10 floors, 9 * 0.65 = 5.85 puts it
        // 6 floors above the ground floor.
        const float split = gf + fh * std::round(static_cast<float>(b.floors - 1) * 0.65f);
        b.tiers.push_back({b.footprint, 0.0f, split});
        b.tiers.push_back({b.footprint.Inset(rng.Range(2.0f, 3.5f)), split, b.roofHeight});
    } else {
        // Each branch appends to the tiers, so a building that is shaped again must have them
        // cleared first, as AddBelt does.
        b.tiers.push_back({b.footprint, 0.0f, b.roofHeight});
    }
    b.height = b.roofHeight + 1.0f;
}

// A regular building on a lot, or nothing when the lot is better left open.
void AddRegular(CityLayout& city, const Lot& lot, int block, CityRandom& rng) {
    const CityConfig& c = city.config;
    // Lots without a street stay empty six times in ten; the others go on as usual.
    if (lot.streets == 0 && rng.Chance(0.6f)) {
        return;  // an inner courtyard
    }
    const DistrictConfig& d = DistrictAt(c, lot.rect.centerX(), lot.rect.centerZ());
    const bool downtown = IsDowntown(c, d);
    Rect f = lot.rect;
    // Distance kept from one side of the lot. Inner sides always give up at least 0.6, so
    // neighbours within a grid stand 1.2 to 3.6 apart, while street fronts may sit right on the
    // lot line.
    auto inset = [&](Side s) {
        const bool street = (lot.streets & Bit(s)) != 0;
        return street ? rng.Range(0.0f, downtown ? 4.0f : 1.5f) : rng.Range(0.6f, 1.8f);
    };
    f.minZ += inset(Side::South);
    f.maxX -= inset(Side::East);
    f.maxZ -= inset(Side::North);
    f.minX += inset(Side::West);
    // Too narrow after the insets. Nothing is added, so callers can't assume that a lot yields a
    // building.
    if (f.width() < 8.0f || f.depth() < 8.0f) {
        return;
    }
    Building b;
    b.footprint = f;
    b.block = block;
    b.front = FrontOf(lot);
    b.style = PickStyle(d, rng);
    float height;
    if (b.style == BuildingStyle::Shop) {
        height = rng.Range(6.0f, 10.0f);
    } else {
        // Mostly lower buildings, except downtown where towers crowd together.
        const float u = std::pow(rng.Unit(), downtown ? 0.75f : 1.5f);
        // The exponent bends an even draw: 0.5 becomes about 0.59 downtown and 0.35 elsewhere. In
        // a district from 10 to 50 high, that is about 34 against 24.
        height = d.minHeight + (d.maxHeight - d.minHeight) * u;
        // Keeps narrow buildings from becoming needles: an 8 wide footprint may reach 44 at most.
        height = std::min(height, 5.5f * std::min(f.width(), f.depth()));
        if (b.style == BuildingStyle::Glass) {
            height = std::max(height, 30.0f);
        }
    }
    ShapeBuilding(b, c, height, rng);
    // Shop fronts need a street. Shops then always have one, glass buildings never do, and other
    // styles follow the district's share.
    b.shopFront = lot.streets != 0 && b.style != BuildingStyle::Glass &&
                  (b.style == BuildingStyle::Shop || rng.Chance(d.shopFrontShare));
    // The number counts landmark buildings too, so gaps in these names are normal.
    b.name = "Building" + std::to_string(city.buildings.size() + 1);
    city.buildings.push_back(std::move(b));
}

// A block of -1 means that the kind has no place, and PlanBuildings then leaves it out.
struct Placement {
    int block = -1;
    Side side = Side::South;
};

// Where each landmark kind stands: where the data puts it, else on a free block, the
// gangsters far from the centre and the towers near it.
std::vector<Placement> PlaceLandmarks(CityLayout& city) {
    const CityConfig& c = city.config;
    std::vector<Placement> out(kLandmarkKindCount);
    std::vector<bool> taken(city.blocks.size(), false);
    // Blocks not meant for buildings start as taken, so neither pass below can choose them.
    for (size_t b = 0; b < city.blocks.size(); ++b) {
        taken[b] = city.blocks[b].use != Block::Use::Buildings;
    }
    std::vector<bool> placed(kLandmarkKindCount, false);
    for (const LandmarkConfig& l : c.landmarks) {
        const auto k = static_cast<size_t>(l.kind);
        // A negative column means that the data leaves the place open. Once a kind is placed, its
        // further entries are ignored.
        if (placed[k] || l.column < 0) {
            continue;
        }
        // Blocks are expected row by row: with 5 columns, row 2 and column 3 give block 13.
        const auto b = static_cast<size_t>(l.row * c.columns + l.column);
        if (taken[b]) {
            engine::Log::Warning("CITY", "city.json: landmark '" +
                                             std::string(LandmarkKindName(l.kind)) +
                                             "' is on a block already used; placed elsewhere");
            continue;
        }
        taken[b] = true;
        placed[k] = true;
        out[k] = {static_cast<int>(b), l.side};
    }
    // A stream of its own, so the number of draws made here doesn't shift those in PlanBuildings.
    CityRandom rng = PartRandom(c, 11);
    // Kinds choose in enum order, each from the blocks that earlier ones left.
    for (int k = 0; k < kLandmarkKindCount; ++k) {
        if (placed[static_cast<size_t>(k)]) {
            continue;
        }
        const auto kind = static_cast<LandmarkKind>(k);
        int best = -1;
        float bestScore = -1e9f;
        for (size_t b = 0; b < city.blocks.size(); ++b) {
            if (taken[b]) {
                continue;
            }
            const Rect& r = city.blocks[b].lots;
            const float d = std::hypot(r.centerX() - c.downtownX, r.centerZ() - c.downtownZ);
            // The random part spans 100, so for the gangsters a block more than 100 farther out
            // always beats a nearer one; for the two towers it is the other way round. Other kinds
            // are placed by chance alone.
            float score = rng.Unit() * 100.0f;
            if (kind == LandmarkKind::Gangsters) {
                score += d;
            } else if (kind == LandmarkKind::Mafia || kind == LandmarkKind::Helipad) {
                score -= d;
            }
            if (score > bestScore) {
                bestScore = score;
                best = static_cast<int>(b);
            }
        }
        if (best < 0) {
            engine::Log::Warning(
                "CITY", "no free block for landmark '" + std::string(LandmarkKindName(kind)) + "'");
            continue;
        }
        taken[static_cast<size_t>(best)] = true;
        out[static_cast<size_t>(k)] = {best, static_cast<Side>(rng.RangeInt(0, 3))};
    }
    return out;
}

// Returns the first entry of the kind, or null when the data has none and the built-in spec
// applies unchanged.
const LandmarkConfig* ConfigOf(const CityConfig& c, LandmarkKind kind) {
    for (const LandmarkConfig& l : c.landmarks) {
        if (l.kind == kind) {
            return &l;
        }
    }
    return nullptr;
}

// The landmark building on its block side, and the lots around it.
void AddLandmarkBlock(CityLayout& city, LandmarkKind kind, const Placement& at, CityRandom& rng) {
    const CityConfig& c = city.config;
    const Block& block = city.blocks[static_cast<size_t>(at.block)];
    const Rect& lots = block.lots;
    LandmarkSpec setup = SpecOf(kind);
    if (const LandmarkConfig* l = ConfigOf(c, kind)) {
        // Zero sizes and an empty sign mean "not given" and keep the built-in value. Setback, back
        // yard and style always come from the spec.
        if (l->width > 0.0f)
            setup.width = l->width;
        if (l->depth > 0.0f)
            setup.depth = l->depth;
        if (l->height > 0.0f)
            setup.height = l->height;
        if (!l->sign.empty())
            setup.sign = l->sign;
    }
    const float sideLength = SideLength(lots, at.side);
    // The block's extent away from the landmark's street, measured along a neighbouring side.
    const float across = SideLength(
        lots, at.side == Side::South || at.side == Side::North ? Side::East : Side::South);
    // Leaves at least 1 free at each end and 2 behind the strip, so a large landmark shrinks to
    // fit its block.
    setup.width = std::min(setup.width, sideLength - 2.0f);
    setup.depth = std::min(setup.depth, across - setup.setback - setup.backYard - 2.0f);
    const float strip = setup.setback + setup.depth + setup.backYard;
    // Centres the landmark on its side: a 36 wide bank on a side of 80 starts at 22, which leaves
    // side lots from 0 to 20.5 and from 59.5 to 80.
    const float u0 = (sideLength - setup.width) * 0.5f;

    Building b;
    b.footprint =
        SideRect(lots, at.side, u0, setup.setback, u0 + setup.width, setup.setback + setup.depth);
    b.block = at.block;
    b.front = at.side;
    b.style = setup.style;
    b.floors = std::max(
        1, static_cast<int>(std::lround((setup.height - c.groundFloorHeight) / c.floorHeight)) + 1);
    b.roofHeight = setup.height;
    // Needs the footprint and roof height from above and may raise the roof, so the landmark
    // copies its heights only afterwards.
    ShapeLandmark(b, kind, c);
    // Provisional: PlanBuildings sorts the landmarks later and writes this index again.
    b.landmark = static_cast<int>(city.landmarks.size());
    b.name = setup.objectName;
    Landmark l;
    l.kind = kind;
    l.name = std::string(LandmarkKindName(kind));
    l.sign = setup.sign;
    // The index this building will have once it is appended below; nothing may be added to the
    // buildings in between.
    l.building = static_cast<int>(city.buildings.size());
    l.footprint = b.footprint;
    l.height = b.height;
    l.roofHeight = b.roofHeight;
    l.facing = SideHeading(at.side);
    const Rect& slab = block.slab;
    // Measured inwards from the slab's outer edge, which puts the entrance on the sidewalk in
    // front of the building's middle.
    const float onWalk = c.sidewalkWidth * 0.6f;
    switch (at.side) {
        case Side::South:
            l.entrance = {b.footprint.centerX(), c.kerbHeight, slab.minZ + onWalk};
            break;
        case Side::North:
            l.entrance = {b.footprint.centerX(), c.kerbHeight, slab.maxZ - onWalk};
            break;
        case Side::East:
            l.entrance = {slab.maxX - onWalk, c.kerbHeight, b.footprint.centerZ()};
            break;
        case Side::West:
            l.entrance = {slab.minX + onWalk, c.kerbHeight, b.footprint.centerZ()};
            break;
    }
    const Tier& roof = b.tiers.back();
    // The corner points stand in from the edge of the topmost tier, by 2.5 or, on roofs narrower
    // than 12.5, by a fifth of the width.
    const Rect r = roof.rect.Inset(std::min(2.5f, roof.rect.width() * 0.2f));
    l.roofPoints = {{roof.rect.centerX(), roof.top, roof.rect.centerZ()},
                    {r.minX, roof.top, r.minZ},
                    {r.maxX, roof.top, r.minZ},
                    {r.maxX, roof.top, r.maxZ},
                    {r.minX, roof.top, r.maxZ}};
    // The roof reference points into b, so the landmark must be complete before b is moved away.
    city.landmarks.push_back(std::move(l));
    city.buildings.push_back(std::move(b));

    // The rest of the strip beside the landmark, then the rest of the block.
    const uint8_t outer = kSouth | kEast | kNorth | kWest;
    const float gap = 1.5f;
    for (const auto& [a0, a1] :
         {std::pair{0.0f, u0 - gap}, std::pair{u0 + setup.width + gap, sideLength}}) {
        // Leftovers narrower than 0.6 of the smallest lot stay open.
        if (a1 - a0 < c.minLot * 0.6f) {
            continue;
        }
        Lot lot;
        lot.rect = SideRect(lots, at.side, a0, 0.0f, a1, strip);
        // Only the sides that are the block's edges face a street.
        for (Side s : {Side::South, Side::East, Side::North, Side::West}) {
            // The small tolerance absorbs rounding in the computed rectangle. The side towards the
            // landmark is not on the block's edge and so counts as an inner side.
            const bool edge = (s == Side::South && lot.rect.minZ <= lots.minZ + 0.01f) ||
                              (s == Side::North && lot.rect.maxZ >= lots.maxZ - 0.01f) ||
                              (s == Side::West && lot.rect.minX <= lots.minX + 0.01f) ||
                              (s == Side::East && lot.rect.maxX >= lots.maxX - 0.01f);
            if (edge) {
                lot.streets |= Bit(s);
            }
        }
        AddRegular(city, lot, at.block, rng);
    }
    const Rect rest = SideRect(lots, at.side, 0.0f, strip + gap, sideLength, across);
    // The landmark's strip lies between this area and the street on that side, so that side
    // doesn't count as a street here.
    uint8_t restStreets = outer & static_cast<uint8_t>(~Bit(at.side));
    for (const Lot& lot : Subdivide(rest, restStreets, rng.Range(c.minLot, c.maxLot), rng)) {
        AddRegular(city, lot, at.block, rng);
    }
}

// Lines one strip with a single row of buildings along its street, from 2 after the start to 2
// before the end.
void AddBelt(CityLayout& city, const Rect& strip, Side streetSide, CityRandom& rng) {
    const CityConfig& c = city.config;
    const float length = SideLength(strip, streetSide);
    float u = 2.0f;
    while (u < length - 10.0f) {
        // The loop condition leaves more than 8 for the last lot, which may still be too little
        // after the insets.
        const float w = std::min(rng.Range(16.0f, 32.0f), length - 2.0f - u);
        const float depth = c.beltDepth - rng.Range(0.0f, 8.0f);
        Lot lot;
        lot.rect = SideRect(strip, streetSide, u, c.sidewalkWidth, u + w, c.sidewalkWidth + depth);
        lot.streets = Bit(streetSide);
        const size_t before = city.buildings.size();
        AddRegular(city, lot, -1, rng);
        // AddRegular may have added nothing, and then back() would be a building from an earlier
        // lot.
        if (city.buildings.size() > before) {
            Building& b = city.buildings.back();
            // Keeps the belt low: taller buildings are shaped again at about 18 to 40, with their
            // style, name and shop front unchanged.
            if (b.roofHeight > 40.0f) {
                b.tiers.clear();
                ShapeBuilding(b, c, rng.Range(18.0f, 40.0f), rng);
            }
        }
        u += w + rng.Range(1.0f, 3.0f);
    }
}

// Buildings that a mission can set on fire: mid-rise, ordinary and far apart.
void ChooseBurnable(CityLayout& city, CityRandom& rng) {
    std::vector<int> candidates;
    for (size_t i = 0; i < city.buildings.size(); ++i) {
        const Building& b = city.buildings[i];
        const bool plain = b.style == BuildingStyle::Brick || b.style == BuildingStyle::Modern ||
                           b.style == BuildingStyle::Office;
        // Belt buildings carry block -1 and are left out here, as are landmarks and buildings with
        // stepped tiers.
        if (b.landmark < 0 && b.block >= 0 && plain && b.floors >= 4 && b.floors <= 11 &&
            b.tiers.size() == 1) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    // Shuffles the candidates, so that the greedy choice below doesn't favour the first blocks.
    for (size_t i = candidates.size(); i > 1; --i) {
        std::swap(candidates[i - 1],
                  candidates[static_cast<size_t>(rng.RangeInt(0, static_cast<int>(i) - 1))]);
    }
    const CityConfig& c = city.config;
    for (int index : candidates) {
        // The spacing rule may use up the candidates first, so fewer buildings than configured can
        // be chosen.
        if (static_cast<int>(city.burnable.size()) >= c.burnableBuildings) {
            break;
        }
        Building& b = city.buildings[static_cast<size_t>(index)];
        bool farEnough = true;
        for (int other : city.burnable) {
            const Rect& o = city.buildings[static_cast<size_t>(other)].footprint;
            if (std::hypot(o.centerX() - b.footprint.centerX(),
                           o.centerZ() - b.footprint.centerZ()) < 160.0f) {
                farEnough = false;
            }
        }
        if (!farEnough) {
            continue;
        }
        b.burnable = true;
        city.burnable.push_back(index);
        const float side = SideLength(b.footprint, b.front);
        for (int floor = 1; floor <= b.floors; ++floor) {
            // Half way up each floor. With a ground floor of 4 and floors of 3, the first three
            // points are at 2, 5.5 and 8.5.
            const float y = floor == 1 ? c.groundFloorHeight * 0.5f
                                       : c.groundFloorHeight +
                                             (static_cast<float>(floor) - 1.5f) * c.floorHeight;
            // Alternates between 0.7 of the front on odd floors and 0.3 on even ones, so the
            // points don't form one column.
            const float u = side * (0.3f + 0.4f * static_cast<float>(floor % 2));
            b.firePoints.push_back(SidePoint(b.footprint, b.front, u, -0.4f, y));
        }
    }
}

}  // namespace

void PlanBuildings(CityLayout& city) {
    const CityConfig& c = city.config;
    CityRandom rng = PartRandom(c, 23);
    const std::vector<Placement> landmarks = PlaceLandmarks(city);
    // The reverse lookup, from block to kind. A block can't get two kinds, because placement marks
    // it as taken.
    std::vector<int> landmarkOf(city.blocks.size(), -1);
    for (int k = 0; k < kLandmarkKindCount; ++k) {
        if (landmarks[static_cast<size_t>(k)].block >= 0) {
            landmarkOf[static_cast<size_t>(landmarks[static_cast<size_t>(k)].block)] = k;
        }
    }
    for (size_t b = 0; b < city.blocks.size(); ++b) {
        const Block& block = city.blocks[b];
        if (block.use != Block::Use::Buildings) {
            continue;
        }
        if (landmarkOf[b] >= 0) {
            AddLandmarkBlock(city, static_cast<LandmarkKind>(landmarkOf[b]),
                             landmarks[static_cast<size_t>(landmarkOf[b])], rng);
            continue;
        }
        const DistrictConfig& d = DistrictAt(c, block.lots.centerX(), block.lots.centerZ());
        // Downtown lots are larger, which gives towers the width their podium and crown need.
        const float scale = IsDowntown(c, d) ? 1.35f : 1.0f;
        const float size = rng.Range(c.minLot, c.maxLot) * scale;
        for (const Lot& lot : Subdivide(block.lots, kSouth | kEast | kNorth | kWest, size, rng)) {
            AddRegular(city, lot, static_cast<int>(b), rng);
        }
    }
    // Landmarks in kind order, whatever order their blocks came in.
    std::sort(city.landmarks.begin(), city.landmarks.end(),
              [](const Landmark& a, const Landmark& b) { return a.kind < b.kind; });
    // Sorting moved the landmarks, so the indexes stored in their buildings are renewed. The
    // opposite links still hold, because the buildings were not reordered.
    for (size_t i = 0; i < city.landmarks.size(); ++i) {
        city.buildings[static_cast<size_t>(city.landmarks[i].building)].landmark =
            static_cast<int>(i);
    }
    // The street side of each belt strip, matched by position: the belt must keep this order and
    // hold at most three strips.
    const Side beltFronts[3] = {Side::East, Side::West, Side::South};
    for (size_t k = 0; k < city.belt.size(); ++k) {
        AddBelt(city, city.belt[k], beltFronts[k], rng);
    }
    // Runs after every building is in place, since it stores indexes and compares distances across
    // the city.
    ChooseBurnable(city, rng);
    if (const Landmark* pad = city.FindLandmark(LandmarkKind::Helipad)) {
        const Tier& top = city.buildings[static_cast<size_t>(pad->building)].tiers.back();
        city.helipad.building = pad->building;
        city.helipad.center = {top.rect.centerX(), top.top, top.rect.centerZ()};
        // Keeps 2 free on each side of the roof: the default 34 wide tower has a 28 wide top and
        // gets the full 20, while a 20 wide top would get 16.
        city.helipad.size = std::min(20.0f, std::min(top.rect.width(), top.rect.depth()) - 4.0f);
    }
}

}  // namespace content

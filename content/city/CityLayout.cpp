/*
 * Answers questions about a finished city layout: where a lane or a local offset lies in the
 * world, which object has a given name, kind or block, and whether two layouts are the same by
 * hash. The lookups only read the layout's lists, and most hand out pointers into them, so the
 * lists must not change while those are in use. IndexPlaces has to run after the places are filled
 * in, or FindPlace will not see them.
 */
#include "content/city/CityLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace content {
namespace {

// FNV-1a over the bytes of the values, in a fixed order.
class Digest {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ p[i]) * 1099511628211ull;
        }
    }
    // Hashes the exact bits, so the smallest change of a value counts, and 0.0 differs from -0.0.
    void F(float v) { Bytes(&v, sizeof v); }
    // Widens every integer to 64 bits, so the hash does not depend on the size of the field's own
    // type.
    void I(int64_t v) { Bytes(&v, sizeof v); }
    void V(const engine::Vector3& v) {
        F(v.x);
        F(v.y);
        F(v.z);
    }
    void R(const Rect& r) {
        F(r.minX);
        F(r.minZ);
        F(r.maxX);
        F(r.maxZ);
    }
    void S(std::string_view s) {
        // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
        // "bc" hash differently.
        I(static_cast<int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

// Indexed by PropKind's value, so the order must follow that enum.
constexpr std::string_view kPropNames[kPropKindCount] = {"MepTree", "PalmTree", "Bench",
                                                         "Sign",    "BusStop",  "TrashBin",
                                                         "Hydrant", "Barrier",  "BigBoard"};

}  // namespace

engine::Quaternion Place::rotation() const {
    return engine::Quaternion::Euler(0.0f, heading, 0.0f);
}

engine::Vector3 Place::forward() const {
    return rotation() * engine::Vector3::forward();
}

engine::Vector3 Place::right() const {
    return rotation() * engine::Vector3::right();
}

// Turns the local offset by the heading before adding it, so it is measured along the place's own
// axes.
engine::Vector3 Place::Offset(const engine::Vector3& local) const {
    return position + rotation() * local;
}

float StreetGraph::LaneOffset(int lane) const {
    // Lanes count from the kerb but offsets from the centre line. With 2 lanes of 3.5 m, lane 0
    // lies at 1.5 * 3.5 = 5.25 m and lane 1 at 1.75 m. Lane numbers out of range take the nearest
    // lane.
    const int fromCentre = std::clamp(lanesPerDirection - 1 - lane, 0, lanesPerDirection - 1);
    return (static_cast<float>(fromCentre) + 0.5f) * laneWidth;
}

engine::Vector3 StreetGraph::LanePoint(const StreetSegment& s, bool forward, int lane,
                                       float t) const {
    // Swapping the ends for the other direction makes t run from 0 to 1 along the travel and puts
    // the lane on that driver's right.
    const engine::Vector3 a = nodes[static_cast<size_t>(forward ? s.from : s.to)].position;
    const engine::Vector3 b = nodes[static_cast<size_t>(forward ? s.to : s.from)].position;
    engine::Vector3 d = b - a;
    const float len = d.magnitude();
    // Two nodes at one point would otherwise divide by zero.
    d = len > 0.0f ? d / len : engine::Vector3::forward();
    const engine::Vector3 right{d.z, 0.0f, -d.x};
    return a + (b - a) * t + right * LaneOffset(lane);
}

// Does not clamp: points outside the area give pixels outside the picture.
engine::Vector2 CityMap::WorldToPixel(const engine::Vector3& world) const {
    return {(world.x - area.minX) * pixelsPerMetre, (world.z - area.minZ) * pixelsPerMetre};
}

std::string_view PropObjectName(PropKind kind) {
    return kPropNames[static_cast<size_t>(kind)];
}

const Place* CityLayout::FindPlace(std::string_view name) const {
    auto it = placeIndex_.find(name);
    return it == placeIndex_.end() ? nullptr : &places[it->second];
}

const Landmark* CityLayout::FindLandmark(LandmarkKind kind) const {
    for (const Landmark& l : landmarks) {
        if (l.kind == kind) {
            return &l;
        }
    }
    return nullptr;
}

const Block* CityLayout::BlockAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= streets.columns || row >= streets.rows) {
        return nullptr;
    }
    // Row by row: with 9 columns, column 2 of row 3 is block 3 * 9 + 2 = 29.
    return &blocks[static_cast<size_t>(row * streets.columns + column)];
}

std::vector<const Prop*> CityLayout::PropsOf(PropKind kind) const {
    std::vector<const Prop*> out;
    for (const Prop& p : props) {
        if (p.kind == kind) {
            out.push_back(&p);
        }
    }
    return out;
}

// Order counts as well as content, so the same props in another sequence give another hash. A new
// field is covered only once it is added here.
uint64_t CityLayout::Hash() const {
    Digest d;
    d.I(config.seed);
    d.R(bounds);
    for (const StreetNode& n : streets.nodes) {
        d.V(n.position);
    }
    for (const Block& b : blocks) {
        d.R(b.slab);
        d.I(static_cast<int>(b.use));
    }
    for (const Building& b : buildings) {
        d.S(b.name);
        d.R(b.footprint);
        d.F(b.height);
        d.F(b.roofHeight);
        d.I(static_cast<int>(b.style));
        d.I(b.floors);
        d.I(b.burnable ? 1 : 0);
        for (const Tier& t : b.tiers) {
            d.R(t.rect);
            d.F(t.top);
        }
    }
    for (const Landmark& l : landmarks) {
        d.S(l.name);
        d.V(l.entrance);
        d.F(l.facing);
    }
    for (const auto* loops : {&rings, &routes}) {
        for (const WayPointLoop& loop : *loops) {
            d.S(loop.name);
            for (const engine::Vector3& p : loop.points) {
                d.V(p);
            }
        }
    }
    for (const ParkingSpot& p : parking) {
        d.V(p.position);
        d.F(p.heading);
    }
    for (const Ramp& r : ramps) {
        d.V(r.foot);
        d.F(r.heading);
    }
    for (const Prop& p : props) {
        d.I(static_cast<int>(p.kind));
        d.V(p.position);
        d.F(p.heading);
    }
    for (const Place& p : places) {
        d.S(p.name);
        d.V(p.position);
        d.F(p.heading);
    }
    return d.value();
}

void CityLayout::IndexPlaces() {
    // Needed when indexing again, because emplace keeps an existing entry and would leave old
    // positions behind.
    placeIndex_.clear();
    for (size_t i = 0; i < places.size(); ++i) {
        placeIndex_.emplace(places[i].name, i);  // the first of a name wins
    }
}

}  // namespace content

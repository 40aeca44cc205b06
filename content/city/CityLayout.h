#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/city/CityConfig.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
class Texture2D;
}  // namespace engine

namespace content {

// The generated city as every other builder sees it: where things are, what they are called
// and the scene objects that stand for them. World axes: x east, y up, z north; headings are
// degrees about y, 0 looking north (+z) and 90 east (+x).
//
// Mission data refers to spots by name through FindPlace (plus an offset in the place's own
// frame, Place::Offset) instead of raw coordinates. The names:
//
//   "start"                         the free-roaming start, on a sidewalk facing a square
//   "<landmark>"                    a landmark's footprint centre on the ground, facing its street:
//                                   "bank", "shop", "jewellery", "gold", "hospital", "president",
//                                   "gangsters", "mafia", "school", "police", "helipad"
//   "<landmark>.entrance"           on the sidewalk in front of the door, facing the building
//   "<landmark>.roof"               the middle of its main roof (y is the roof height)
//   "<landmark>.roof.1" .. ".roof.4"  near the roof's corners
//   "helipad.pad"                   the middle of the H on the helipad tower
//   "fire.N" / "fire.N.entrance" / "fire.N.roof"   the buildings that can be set on fire (1..)
//   "fire.N.floor.K"                a window of floor K (1 = the ground floor) on its street side
//   "roof.N"                        flat roofs for snipers and gangsters, several heights (1..)
//   "square.N", "park.N"            middles of the open squares and parks (size = their area)
//   "ramp.N"                        the foot of a stunt ramp, facing up the ramp
//   "ring.N"                        the first point of traffic ring N, facing along the ring
//   "route.N"                       the first point of walkers' route N
//   "parking.N"                     a free place beside a kerb for a parked car, facing the traffic
//   "crossing.I.J"                  the middle of street crossing (I, J)
//   "block.C.R"                     the middle of block (C, R) at sidewalk height
//   "waterfront", "waterfront.N"    the promenade (middle, and points along it), facing the water
//   "water"                         the middle of the water (size = its area)
struct Place {
    std::string name;
    engine::Vector3 position;
    float heading = 0.0f;
    engine::Vector3 size;  // an area's extent; zero for a point

    engine::Quaternion rotation() const;
    engine::Vector3 forward() const;
    engine::Vector3 right() const;
    // A point given in the place's frame: x to its right, y up, z ahead.
    engine::Vector3 Offset(const engine::Vector3& local) const;
};

// An axis-aligned rectangle on the ground.
struct Rect {
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;

    float width() const { return maxX - minX; }
    float depth() const { return maxZ - minZ; }
    float centerX() const { return (minX + maxX) * 0.5f; }
    float centerZ() const { return (minZ + maxZ) * 0.5f; }
    bool Contains(float x, float z) const {
        return x >= minX && x <= maxX && z >= minZ && z <= maxZ;
    }
    bool Overlaps(const Rect& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
    Rect Inset(float d) const { return {minX + d, minZ + d, maxX - d, maxZ - d}; }
};

// The streets: crossings on a grid (i = 0..columns west to east, j = 0..rows south to north)
// joined by straight segments, each with `lanesPerDirection` lanes a way and right-hand
// traffic. Lane 0 is the one by the kerb.
struct StreetNode {
    int i = 0, j = 0;
    engine::Vector3 position;
};

struct StreetSegment {
    int from = 0, to = 0;  // node indices; `to` lies east or north of `from`
    bool alongX = true;    // runs east-west
    float length = 0.0f;   // between the crossings' middles
};

struct StreetGraph {
    std::vector<StreetNode> nodes;
    std::vector<StreetSegment> segments;
    int columns = 0, rows = 0;  // blocks; the nodes are (columns + 1) x (rows + 1)
    int lanesPerDirection = 2;
    float laneWidth = 3.5f;
    float carriageway = 14.0f;  // kerb to kerb
    float sidewalkWidth = 4.0f;
    float kerbHeight = 0.15f;

    int NodeIndex(int i, int j) const { return j * (columns + 1) + i; }
    // The middle of lane `lane` of a segment for traffic from `from` to `to` (forward) or the
    // other way, at fraction t of the way between the crossings.
    engine::Vector3 LanePoint(const StreetSegment& s, bool forward, int lane, float t) const;
    // How far a lane's middle lies from the street's centre line.
    float LaneOffset(int lane) const;
};

struct Block {
    int column = 0, row = 0;
    Rect slab;  // the raised block with its sidewalks
    Rect lots;  // inside the sidewalks
    enum class Use : uint8_t { Buildings, Park, Square } use = Use::Buildings;
};

// One box of a building; towers stack smaller tiers on bigger ones.
struct Tier {
    Rect rect;
    float bottom = 0.0f;
    float top = 0.0f;
};

struct Building {
    std::string name;  // of its scene object
    Rect footprint;
    float height = 0.0f;      // top of everything (parapet, crown, masts)
    float roofHeight = 0.0f;  // the main flat roof one can stand on
    BuildingStyle style = BuildingStyle::Brick;
    int floors = 1;
    int block = -1;     // index in blocks; -1 for the outer belt
    int landmark = -1;  // index in landmarks
    bool burnable = false;
    bool shopFront = false;
    Side front = Side::South;  // the street side
    std::vector<Tier> tiers;
    std::vector<engine::Vector3> firePoints;  // burnable: one window a floor, ground floor first
    engine::Ref<engine::GameObject> object;   // tagged "FreeClimb", layer RopeInteraction
};

struct Landmark {
    LandmarkKind kind = LandmarkKind::Bank;
    std::string name;  // the kind's name: "bank", "hospital", ...
    std::string sign;  // what its facade says
    int building = -1;
    Rect footprint;
    float height = 0.0f;
    float roofHeight = 0.0f;
    engine::Vector3 entrance;  // on the sidewalk in front of the door
    float facing = 0.0f;       // heading from the building out to its street
    std::vector<engine::Vector3> roofPoints;
    engine::Ref<engine::GameObject> object;
};

struct RoofSpot {
    engine::Vector3 position;  // y is the roof height
    int building = -1;
};

// A closed loop of points (a traffic ring along one lane, or a walkers' route), and the empty
// scene objects that stand for the points under the "WayPoints" root, in the same order.
struct WayPointLoop {
    std::string name;  // "Ring1", "Route1", ...
    std::vector<engine::Vector3> points;
    engine::Ref<engine::GameObject> root;
    std::vector<engine::Ref<engine::GameObject>> objects;
};

struct ParkingSpot {
    engine::Vector3 position;
    float heading = 0.0f;  // along the traffic of its lane
};

struct Ramp {
    engine::Vector3 foot;  // middle of the low edge, on the ground
    float heading = 0.0f;  // up the ramp
    float length = 6.0f, width = 3.0f, height = 1.2f;
    engine::Ref<engine::GameObject> object;
};

// A lamp post by a kerb; part of the static city, its arm reaching over the street.
struct StreetLight {
    engine::Vector3 position;
    float heading = 0.0f;  // towards the street
    bool arm = true;       // false: a park or promenade lamp, the light on top of the post
};

struct OpenArea {
    Rect area;
    float level = 0.0f;  // height of its ground
};

struct Waterfront {
    Rect promenade;
    Rect water;
    float level = -1.6f;  // the water surface
    float promenadeHeight = 0.15f;
    engine::Ref<engine::GameObject> trigger;  // "Water": a trigger on layer Water
};

struct Helipad {
    engine::Vector3 center;  // on the roof, y the roof height
    float size = 0.0f;
    int building = -1;
};

enum class PropKind : uint8_t {
    Tree,       // "MepTree"
    PalmTree,   // "PalmTree"
    Bench,      // "Bench"
    Sign,       // "Sign"
    BusStop,    // "BusStop"
    Bin,        // "TrashBin"
    Hydrant,    // "Hydrant"
    Barrier,    // "Barrier"
    Billboard,  // "BigBoard", tagged "BigBoards"
    Count
};
inline constexpr int kPropKindCount = static_cast<int>(PropKind::Count);

// A movable thing of the street: its own scene object with a mesh, a collider and a kinematic
// body, tagged "Props" (billboards "BigBoards"), so other builders can add components to it.
struct Prop {
    PropKind kind = PropKind::Bench;
    engine::Vector3 position;
    float heading = 0.0f;
    engine::Ref<engine::GameObject> object;
};

// The flat map picture under the city, for the minimap and big-map cameras. It covers
// `area` one to one: a map camera over world point (x, z) looks at the picture's (x, z).
struct CityMap {
    Rect area;
    float planeHeight = -400.0f;  // y of the plane, far below the ground
    float worldToMap = 1.0f;      // map units per world unit
    float pixelsPerMetre = 2.0f;
    std::shared_ptr<engine::Texture2D> picture;
    engine::Ref<engine::GameObject> plane;  // layer MapPlane, with a BoxCollider
    // Where a world point lies on the plane.
    engine::Vector3 WorldToMap(const engine::Vector3& world) const {
        return {world.x * worldToMap, planeHeight, world.z * worldToMap};
    }
    // The picture's pixel for a world point (x right, y up = north).
    engine::Vector2 WorldToPixel(const engine::Vector3& world) const;
};

struct CityLayout {
    CityConfig config;
    Rect bounds;  // everything one can walk on: blocks, belt and promenade
    Rect land;    // the street grid with its blocks
    StreetGraph streets;
    std::vector<Block> blocks;  // row by row, south first
    std::vector<Rect> belt;  // the raised strips outside the perimeter street (west, east, north)
    std::vector<Building> buildings;
    std::vector<Landmark> landmarks;  // one per kind, in kind order
    std::vector<int> burnable;        // buildings that can be set on fire
    std::vector<RoofSpot> rooftops;
    std::vector<WayPointLoop> rings;   // traffic, right-hand, one lane each
    std::vector<WayPointLoop> routes;  // walkers, along the sidewalks
    std::vector<ParkingSpot> parking;
    std::vector<Ramp> ramps;
    std::vector<OpenArea> squares;
    std::vector<OpenArea> parks;
    Waterfront waterfront;
    Helipad helipad;
    Place start;
    std::vector<Prop> props;
    std::vector<StreetLight> streetLights;
    CityMap map;
    engine::Ref<engine::GameObject> root;       // "City"
    engine::Ref<engine::GameObject> wayPoints;  // "WayPoints"

    std::vector<Place> places;

    // The place of that name, or null.
    const Place* FindPlace(std::string_view name) const;
    const Landmark* FindLandmark(LandmarkKind kind) const;
    const Block* BlockAt(int column, int row) const;
    // The props of one kind, in the order they were placed.
    std::vector<const Prop*> PropsOf(PropKind kind) const;
    // A digest of the whole layout (not of the scene objects): equal seeds and data give equal
    // digests on every run.
    uint64_t Hash() const;

    // Fills places (and its index) from everything above; the planner calls it last.
    void IndexPlaces();

private:
    std::map<std::string, size_t, std::less<>> placeIndex_;
};

// The name of a prop kind's scene objects ("MepTree", "Bench", ...).
std::string_view PropObjectName(PropKind kind);

}  // namespace content

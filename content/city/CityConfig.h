#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The looks a regular building can have; each has its own facade picture and colour range.
enum class BuildingStyle : uint8_t { Glass, Office, Brick, Modern, Shop, Count };
inline constexpr int kBuildingStyleCount = static_cast<int>(BuildingStyle::Count);

// The named buildings the missions use. Every kind is always in the city: kinds the data
// does not place are put on free blocks by the planner.
enum class LandmarkKind : uint8_t {
    Bank,
    Shop,
    Jewellery,
    Gold,
    Hospital,
    President,
    Gangsters,
    Mafia,
    School,
    Police,
    Helipad,
    Count
};
inline constexpr int kLandmarkKindCount = static_cast<int>(LandmarkKind::Count);

// The side of a block a landmark faces (the street it opens on).
enum class Side : uint8_t { South, East, North, West };

struct DistrictConfig {
    std::string name;
    float maxDistance = 1e9f;  // from the downtown centre; the first district that holds a lot wins
    float minHeight = 8.0f;
    float maxHeight = 24.0f;
    std::array<float, kBuildingStyleCount> styleWeights{0, 0, 1, 1, 1};
    float shopFrontShare = 0.5f;  // buildings with shops at street level
};

struct LandmarkConfig {
    LandmarkKind kind = LandmarkKind::Bank;
    int column = -1;  // block; -1 lets the planner choose
    int row = -1;
    Side side = Side::South;
    // Sizes below zero and an empty sign take the kind's own.
    float width = -1.0f;   // along the street
    float depth = -1.0f;   // into the block
    float height = -1.0f;  // main roof
    std::string sign;      // the name on the facade and the map
};

// A rectangle of street crossings (i0, j0)-(i1, j1) that one traffic ring drives around.
struct RingConfig {
    int i0 = 0, j0 = 0, i1 = 1, j1 = 1;
    bool clockwise = true;  // right turns, the ring's inside on the driver's right
};

// A rectangle of blocks (c0, r0)-(c1, r1) a walkers' route goes around on the sidewalks.
struct RouteConfig {
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
};

struct BlockRef {
    int column = 0;
    int row = 0;
};

struct PropConfig {
    float streetLightSpacing = 30.0f;
    float treeSpacing = 15.0f;
    float treeStreetShare = 0.5f;  // of the block sides that get a row of trees
    float benchShare = 0.35f;      // of the block sides that get a bench
    float binShare = 0.5f;
    float hydrantShare = 0.3f;
    float signShare = 0.2f;  // of the crossings' corners that get a street sign
    int busStops = 12;
    int barriers = 24;
    int billboards = 14;
    float parkTreeSpacing = 11.0f;
};

// Everything city.json says, with the value used for anything it does not say or says
// badly. Sizes are in metres; the grid has `columns` x `rows` blocks with streets between
// and around them.
struct CityConfig {
    uint32_t seed = 20240611u;
    int columns = 9;
    int rows = 8;
    float blockSize = 84.0f;
    int lanesPerDirection = 2;
    float laneWidth = 3.5f;
    float sidewalkWidth = 4.0f;
    float kerbHeight = 0.15f;
    float floorHeight = 3.5f;
    float groundFloorHeight = 4.5f;
    float minLot = 16.0f;
    float maxLot = 38.0f;
    float downtownX = 40.0f;
    float downtownZ = 60.0f;
    std::vector<DistrictConfig> districts;
    std::vector<LandmarkConfig> landmarks;
    std::vector<BlockRef> parks;
    std::vector<BlockRef> squares;
    int rampsPerSquare = 3;
    int promenadeRamps = 3;
    float promenadeWidth = 24.0f;
    float waterLevel = -1.6f;
    float waterExtent = 700.0f;
    float beltDepth = 34.0f;  // the row of buildings outside the perimeter street
    std::vector<RingConfig> rings;
    int ringLane = 1;  // 0 is the lane by the kerb (left free for parked cars)
    float ringSpacing = 15.0f;
    std::vector<RouteConfig> routes;
    float routeSpacing = 14.0f;
    float parkingSpacing = 6.5f;
    float parkingShare = 0.35f;
    int rooftopSpots = 40;
    int burnableBuildings = 4;
    PropConfig props;
    float mapPixelsPerMetre = 2.0f;
    float mapPlaneHeight = -400.0f;
    float cellSize = 64.0f;

    // Derived sizes.
    float carriageway() const { return 2.0f * static_cast<float>(lanesPerDirection) * laneWidth; }
    float streetWidth() const { return carriageway() + 2.0f * sidewalkWidth; }
    float pitch() const { return blockSize + streetWidth(); }
};

// The city that results from no data at all: the default grid, districts, rings and routes.
CityConfig DefaultCityConfig();

// Reads city.json. Any part that is missing, of the wrong type or out of range keeps its
// default, with one "CITY" log line naming it; text that is not JSON gives the defaults.
// Lists and sizes are capped, so no input can make the city huge.
CityConfig ParseCityConfig(std::string_view json);

// The data file's name for a landmark kind ("bank", "hospital", ...), and back (-1: none).
std::string_view LandmarkKindName(LandmarkKind kind);
int LandmarkKindFromName(std::string_view name);
std::string_view BuildingStyleName(BuildingStyle style);

}  // namespace content

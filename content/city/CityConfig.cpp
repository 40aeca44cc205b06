/*
 * Turns the text of city.json into a CityConfig that starts as the default city and changes
 * setting by setting, each value being tested before it is stored. Reader wraps one JSON object
 * with its path for the log, and the Read functions copy values out of it into the shared config.
 * The grid has to be read first, because landmarks, blocks, rings and routes are tested against
 * its columns and rows. FitToGrid has to come last, since defaults the file leaves alone may lie
 * outside a smaller grid. Refused input is logged and never stops the reading once the text has
 * parsed as an object.
 */
#include "content/city/CityConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"

namespace content {
namespace {

using nlohmann::json;

// Tested before parsing, so an oversized text costs no parsing time or memory.
constexpr size_t kMaxTextBytes = 1u << 20;
constexpr size_t kMaxDistricts = 8;
constexpr size_t kMaxLandmarks = 32;
constexpr size_t kMaxBlockLists = 16;
constexpr size_t kMaxRings = 24;
constexpr size_t kMaxRoutes = 64;

// Indexed by LandmarkKind's value, so the order must follow that enum. A name too few would still
// compile and leave an empty entry, which a landmark without a "kind" would then match.
constexpr std::array<std::string_view, kLandmarkKindCount> kLandmarkNames{
    "bank",      "shop",  "jewellery", "gold",   "hospital", "president",
    "gangsters", "mafia", "school",    "police", "helipad"};
// In the order of BuildingStyle. The same index picks the entry of styleWeights, so a swap here
// would give weights to the wrong style.
constexpr std::array<std::string_view, kBuildingStyleCount> kStyleNames{"glass", "office", "brick",
                                                                        "modern", "shop"};

void Warn(const std::string& what) {
    engine::Log::Warning("CITY", "city.json: " + what);
}

// Reads one object of the file; every refusal names the key and keeps the default.
class Reader {
public:
    // Keeps a reference to the node, not a copy: the parsed tree must outlive the Reader.
    Reader(const json& node, std::string path) : node_(node), path_(std::move(path)) {}

    // A node that is not an object answers like one without the key, so callers treat both as "not
    // given". The pointer leads into the parsed tree.
    const json* Find(const char* key) const {
        if (!node_.is_object()) {
            return nullptr;
        }
        auto it = node_.find(key);
        return it == node_.end() ? nullptr : &*it;
    }
    std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

    // Leaves out untouched on every refusal, so it must already hold the default. An absent key is
    // no error and logs nothing.
    void Number(const char* key, float& out, float min, float max) const {
        const json* v = Find(key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_number()) {
            Warn("'" + Path(key) + "' is not a number; keeping " + std::to_string(out));
            return;
        }
        const double d = v->get<double>();
        // The range is tested on the double, before the narrowing cast, so 1e300 is refused rather
        // than cast beyond what a float can hold.
        if (!std::isfinite(d) || d < min || d > max) {
            Warn("'" + Path(key) + "' is outside " + std::to_string(min) + ".." +
                 std::to_string(max) + "; keeping " + std::to_string(out));
            return;
        }
        out = static_cast<float>(d);
    }
    // Reads through Number and rounds afterwards, so the range applies to the unrounded value:
    // with 2..14, 2.6 becomes 3 but 14.4 is refused. The float holds the small ranges used here
    // exactly.
    void Integer(const char* key, int& out, int min, int max) const {
        float f = static_cast<float>(out);
        const float before = f;
        Number(key, f, static_cast<float>(min), static_cast<float>(max));
        if (f != before) {
            out = static_cast<int>(std::lround(f));
        }
    }
    void Flag(const char* key, bool& out) const {
        const json* v = Find(key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_boolean()) {
            Warn("'" + Path(key) + "' is not true or false");
            return;
        }
        out = v->get<bool>();
    }
    void Text(const char* key, std::string& out, size_t maxLength) const {
        const json* v = Find(key);
        if (v == nullptr) {
            return;
        }
        // The type test must come first, as get_ref does not accept a node that is not a string.
        // The length counts bytes of UTF-8, so an accented letter uses up two or more.
        if (!v->is_string() || v->get_ref<const std::string&>().size() > maxLength) {
            Warn("'" + Path(key) + "' is not a text of at most " + std::to_string(maxLength) +
                 " letters");
            return;
        }
        out = v->get<std::string>();
    }
    Reader Child(const char* key) const {
        // Static because the returned Reader keeps a reference to it. With an empty object every
        // lookup finds nothing, so a missing section keeps all its defaults without special
        // handling by the caller.
        static const json kEmpty = json::object();
        const json* v = Find(key);
        if (v != nullptr && !v->is_object()) {
            Warn("'" + Path(key) + "' is not an object");
            v = nullptr;
        }
        return Reader(v != nullptr ? *v : kEmpty, Path(key));
    }
    // The array under key, or null (logged when present but not an array).
    const json* Array(const char* key, size_t cap) const {
        const json* v = Find(key);
        if (v == nullptr) {
            return nullptr;
        }
        if (!v->is_array()) {
            Warn("'" + Path(key) + "' is not a list");
            return nullptr;
        }
        // Only warns; the returned list is still whole. Callers stop by themselves once they have
        // accepted cap entries, so refused entries do not use up the cap.
        if (v->size() > cap) {
            Warn("'" + Path(key) + "' has more than " + std::to_string(cap) +
                 " entries; the rest are left out");
        }
        return v;
    }

private:
    const json& node_;
    std::string path_;
};

// A list of n integers, each within [min, max].
bool Ints(const json& v, int n, int min, int max, int* out) {
    // The length must match exactly. On failure out may already be partly written, so callers use
    // it only after true.
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const json& e = v[static_cast<size_t>(i)];
        // Refuses 3.0 as well as 3.5, since JSON numbers written with a fraction are stored as
        // floating point.
        if (!e.is_number_integer()) {
            return false;
        }
        // Read as 64 bits so that a number too large for int fails the range test instead of
        // wrapping into the range.
        const auto x = e.get<int64_t>();
        if (x < min || x > max) {
            return false;
        }
        out[i] = static_cast<int>(x);
    }
    return true;
}

// Works like Ints but also takes whole numbers. Here too out may be half filled when the result is
// false.
bool Floats(const json& v, int n, float min, float max, float* out) {
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const json& e = v[static_cast<size_t>(i)];
        if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < min ||
            e.get<double>() > max) {
            return false;
        }
        out[i] = static_cast<float>(e.get<double>());
    }
    return true;
}

// Matches exact lower-case names. The -1 is no Side, so callers must test for it before casting.
int SideFromName(std::string_view s) {
    if (s == "south")
        return static_cast<int>(Side::South);
    if (s == "east")
        return static_cast<int>(Side::East);
    if (s == "north")
        return static_cast<int>(Side::North);
    if (s == "west")
        return static_cast<int>(Side::West);
    return -1;
}

void ReadGrid(const Reader& root, CityConfig& c) {
    const Reader grid = root.Child("grid");
    grid.Integer("columns", c.columns, 2, 14);
    grid.Integer("rows", c.rows, 2, 14);
    grid.Number("blockSize", c.blockSize, 40.0f, 140.0f);
    grid.Number("cellSize", c.cellSize, 40.0f, 500.0f);
    const Reader streets = root.Child("streets");
    streets.Integer("lanesPerDirection", c.lanesPerDirection, 1, 3);
    streets.Number("laneWidth", c.laneWidth, 2.5f, 5.0f);
    streets.Number("sidewalkWidth", c.sidewalkWidth, 2.5f, 8.0f);
    streets.Number("kerbHeight", c.kerbHeight, 0.05f, 0.3f);
    const Reader b = root.Child("buildings");
    b.Number("floorHeight", c.floorHeight, 2.8f, 5.0f);
    b.Number("groundFloorHeight", c.groundFloorHeight, 3.0f, 7.0f);
    b.Number("minLot", c.minLot, 10.0f, 40.0f);
    b.Number("maxLot", c.maxLot, c.minLot, 80.0f);
    b.Integer("rooftopSpots", c.rooftopSpots, 0, 200);
    b.Integer("burnable", c.burnableBuildings, 0, 12);
    if (const json* d = root.Find("downtown")) {
        float xz[2];
        // Both coordinates go through a temporary, so a bad z cannot leave a new x beside the old
        // z.
        if (Floats(*d, 2, -2000.0f, 2000.0f, xz)) {
            c.downtownX = xz[0];
            c.downtownZ = xz[1];
        } else {
            Warn("'downtown' is not a position [x, z]");
        }
    }
}

void ReadDistricts(const Reader& root, CityConfig& c) {
    const json* list = root.Array("districts", kMaxDistricts);
    if (list == nullptr) {
        return;
    }
    // Collected apart from the config, so the built-in districts survive if no entry is usable.
    // Otherwise the new list replaces them whole; the two are never merged.
    std::vector<DistrictConfig> out;
    for (size_t i = 0; i < list->size() && out.size() < kMaxDistricts; ++i) {
        const Reader r((*list)[i], "districts[" + std::to_string(i) + "]");
        if (!(*list)[i].is_object()) {
            Warn("'districts[" + std::to_string(i) + "]' is not an object");
            continue;
        }
        DistrictConfig d;
        // The mix for a district that names no style: office, brick and modern in equal parts, no
        // glass or shop.
        d.styleWeights = {0, 1, 1, 1, 0};
        r.Text("name", d.name, 40);
        r.Number("maxDistance", d.maxDistance, 0.0f, 1e9f);
        if (const json* h = r.Find("height")) {
            float mm[2];
            // The order test keeps minHeight from exceeding maxHeight; equal values are allowed
            // and fix the height.
            if (Floats(*h, 2, 4.0f, 200.0f, mm) && mm[0] <= mm[1]) {
                d.minHeight = mm[0];
                d.maxHeight = mm[1];
            } else {
                Warn("'" + r.Path("height") + "' is not [min, max] within 4..200");
            }
        }
        const Reader styles = r.Child("styles");
        // Naming one known style clears the mix first, so styles left out get nothing: {"glass":
        // 3} ends as {3, 0, 0, 0, 0}. An object with only unknown keys keeps the mix above.
        if (styles.Find("glass") != nullptr || styles.Find("office") != nullptr ||
            styles.Find("brick") != nullptr || styles.Find("modern") != nullptr ||
            styles.Find("shop") != nullptr) {
            d.styleWeights = {0, 0, 0, 0, 0};
            for (int s = 0; s < kBuildingStyleCount; ++s) {
                const std::string key(kStyleNames[static_cast<size_t>(s)]);
                styles.Number(key.c_str(), d.styleWeights[static_cast<size_t>(s)], 0.0f, 100.0f);
            }
        }
        float total = 0.0f;
        for (float w : d.styleWeights) {
            total += w;
        }
        // Weights cannot be negative, so the total is zero only when all are. {"glass": -1} gets
        // here: the mix is cleared, Number refuses -1, and brick takes over.
        if (total <= 0.0f) {
            Warn("'" + r.Path("styles") + "' gives no style any weight; using brick");
            d.styleWeights = {0, 0, 1, 0, 0};
        }
        r.Number("shopFronts", d.shopFrontShare, 0.0f, 1.0f);
        out.push_back(std::move(d));
    }
    // An empty list in the file also ends here. It also guards the back() below, which needs at
    // least one element.
    if (out.empty()) {
        Warn("'districts' holds no usable district; keeping the built-in ones");
        return;
    }
    // The last district takes every lot the others leave.
    out.back().maxDistance = 1e9f;
    c.districts = std::move(out);
}

void ReadLandmarks(const Reader& root, CityConfig& c) {
    const json* list = root.Array("landmarks", kMaxLandmarks);
    if (list == nullptr) {
        return;
    }
    // Unlike the districts, this list replaces the old one even when it ends up empty. Several
    // entries of one kind are all kept.
    std::vector<LandmarkConfig> out;
    for (size_t i = 0; i < list->size() && out.size() < kMaxLandmarks; ++i) {
        const std::string path = "landmarks[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            Warn("'" + path + "' is not an object");
            continue;
        }
        const Reader r((*list)[i], path);
        std::string kindName;
        r.Text("kind", kindName, 40);
        // A missing or refused "kind" leaves the name empty, which matches no kind, so the entry
        // is dropped.
        const int kind = LandmarkKindFromName(kindName);
        if (kind < 0) {
            Warn("'" + path + ".kind' names no landmark kind; left out");
            continue;
        }
        LandmarkConfig l;
        l.kind = static_cast<LandmarkKind>(kind);
        if (const json* b = r.Find("block")) {
            int cr[2];
            // The 1000 is only a coarse limit; the grid sets the real one. Blocks count from 0, so
            // 9 columns allow 0 to 8. On refusal column and row both stay -1.
            if (Ints(*b, 2, 0, 1000, cr) && cr[0] < c.columns && cr[1] < c.rows) {
                l.column = cr[0];
                l.row = cr[1];
            } else {
                Warn("'" + path + ".block' is not a block of the grid; the planner picks one");
            }
        }
        // Starts as a valid name, so a missing or refused text means south without a second
        // warning. An unknown name keeps the landmark's own default, which is south too.
        std::string side = "south";
        r.Text("side", side, 8);
        const int s = SideFromName(side);
        if (s < 0) {
            Warn("'" + path + ".side' is not south, east, north or west");
        } else {
            l.side = static_cast<Side>(s);
        }
        if (const json* size = r.Find("size")) {
            float wd[2];
            // The block without the sidewalks on both sides: 84 - 2 * 4 = 76 m by default. The
            // narrowest allowed case, 40 - 2 * 8 = 24 m, still leaves room above the minimum of 8.
            const float lotSide = c.blockSize - 2.0f * c.sidewalkWidth;
            if (Floats(*size, 2, 8.0f, lotSide, wd)) {
                l.width = wd[0];
                l.depth = wd[1];
            } else {
                Warn("'" + path + ".size' is not [width, depth] within the block");
            }
        }
        r.Number("height", l.height, 5.0f, 200.0f);
        r.Text("sign", l.sign, 24);
        out.push_back(std::move(l));
    }
    c.landmarks = std::move(out);
}

std::vector<BlockRef> ReadBlocks(const Reader& root, const char* key, const CityConfig& c,
                                 std::vector<BlockRef> fallback) {
    const json* list = root.Array(key, kMaxBlockLists);
    // Only an absent or non-list key gives the fallback. A list that is empty or holds no valid
    // block returns empty, so [] removes all the parks or squares.
    if (list == nullptr) {
        return fallback;
    }
    std::vector<BlockRef> out;
    for (size_t i = 0; i < list->size() && out.size() < kMaxBlockLists; ++i) {
        int cr[2];
        if (Ints((*list)[i], 2, 0, 1000, cr) && cr[0] < c.columns && cr[1] < c.rows) {
            out.push_back({cr[0], cr[1]});
        } else {
            Warn("'" + std::string(key) + "[" + std::to_string(i) +
                 "]' is not a block of the grid");
        }
    }
    return out;
}

void ReadTraffic(const Reader& root, CityConfig& c) {
    const Reader t = root.Child("traffic");
    // The range fits the widest street; FitToGrid lowers the lane when the street has fewer.
    t.Integer("lane", c.ringLane, 0, 2);
    t.Number("spacing", c.ringSpacing, 6.0f, 40.0f);
    if (const json* list = t.Array("rings", kMaxRings)) {
        std::vector<RingConfig> out;
        for (size_t i = 0; i < list->size() && out.size() < kMaxRings; ++i) {
            const std::string path = "traffic.rings[" + std::to_string(i) + "]";
            const json& e = (*list)[i];
            int a[2], b[2];
            // The order matters: operator[] on a const object requires the key to exist, so
            // contains() has to run before it, and is_object() first of all. Crossings number one
            // more than blocks, hence <= for the far corner, while < between the corners keeps the
            // ring from collapsing to a line.
            const bool ok = e.is_object() && e.contains("from") && e.contains("to") &&
                            Ints(e["from"], 2, 0, 1000, a) && Ints(e["to"], 2, 0, 1000, b) &&
                            a[0] < b[0] && a[1] < b[1] && b[0] <= c.columns && b[1] <= c.rows;
            if (!ok) {
                Warn("'" + path + "' is not a rectangle of crossings {from, to}; left out");
                continue;
            }
            RingConfig ring{a[0], a[1], b[0], b[1], true};
            Reader(e, path).Flag("clockwise", ring.clockwise);
            out.push_back(ring);
        }
        // An empty list keeps the built-in rings, whereas an empty list of routes further down is
        // taken as it is.
        if (!out.empty()) {
            c.rings = std::move(out);
        } else {
            Warn("'traffic.rings' holds no usable ring; keeping the built-in ones");
        }
    }
    const Reader w = root.Child("walkers");
    w.Number("spacing", c.routeSpacing, 6.0f, 40.0f);
    if (const json* list = w.Array("routes", kMaxRoutes)) {
        std::vector<RouteConfig> out;
        for (size_t i = 0; i < list->size() && out.size() < kMaxRoutes; ++i) {
            int v[4];
            // These are blocks, not crossings, so the far corner must be below the grid size and
            // may equal the near one: [2, 1, 2, 1] goes round a single block.
            if (Ints((*list)[i], 4, 0, 1000, v) && v[0] <= v[2] && v[1] <= v[3] &&
                v[2] < c.columns && v[3] < c.rows) {
                out.push_back({v[0], v[1], v[2], v[3]});
            } else {
                Warn("'walkers.routes[" + std::to_string(i) + "]' is not blocks [c0, r0, c1, r1]");
            }
        }
        c.routes = std::move(out);
    }
    const Reader p = root.Child("parking");
    p.Number("spacing", c.parkingSpacing, 5.0f, 30.0f);
    p.Number("share", c.parkingShare, 0.0f, 1.0f);
}

// Nothing here depends on the grid, so these sections can be read in any order.
void ReadRest(const Reader& root, CityConfig& c) {
    const Reader ramps = root.Child("ramps");
    ramps.Integer("perSquare", c.rampsPerSquare, 0, 6);
    ramps.Integer("promenade", c.promenadeRamps, 0, 8);
    const Reader water = root.Child("waterfront");
    water.Number("promenadeWidth", c.promenadeWidth, 8.0f, 60.0f);
    water.Number("waterLevel", c.waterLevel, -10.0f, -0.5f);
    water.Number("extent", c.waterExtent, 50.0f, 3000.0f);
    root.Child("belt").Number("depth", c.beltDepth, 12.0f, 80.0f);
    const Reader props = root.Child("props");
    PropConfig& pc = c.props;
    props.Number("streetLightSpacing", pc.streetLightSpacing, 12.0f, 200.0f);
    props.Number("treeSpacing", pc.treeSpacing, 6.0f, 100.0f);
    props.Number("treeStreetShare", pc.treeStreetShare, 0.0f, 1.0f);
    props.Number("benchShare", pc.benchShare, 0.0f, 1.0f);
    props.Number("binShare", pc.binShare, 0.0f, 1.0f);
    props.Number("hydrantShare", pc.hydrantShare, 0.0f, 1.0f);
    props.Number("signShare", pc.signShare, 0.0f, 1.0f);
    props.Integer("busStops", pc.busStops, 0, 64);
    props.Integer("barriers", pc.barriers, 0, 128);
    props.Integer("billboards", pc.billboards, 0, 48);
    props.Number("parkTreeSpacing", pc.parkTreeSpacing, 5.0f, 60.0f);
    const Reader map = root.Child("map");
    map.Number("pixelsPerMetre", c.mapPixelsPerMetre, 0.25f, 4.0f);
    map.Number("planeHeight", c.mapPlaneHeight, -5000.0f, -50.0f);
}

// Keeps only the rings, routes and blocks that fit the grid as it finally is.
void FitToGrid(CityConfig& c) {
    // Mostly meant for defaults that were never tested against the file's grid. With 7 columns and
    // 8 rows the built-in ring to crossing (9, 8) goes, while the one from (2, 2) to (7, 6) stays.
    std::erase_if(c.rings, [&](const RingConfig& r) { return r.i1 > c.columns || r.j1 > c.rows; });
    // A 2 x 2 grid loses every built-in ring, so two rings round the whole grid, one each way,
    // take their place. Routes, parks and squares get no such replacement.
    if (c.rings.empty()) {
        c.rings.push_back({0, 0, c.columns, c.rows, true});
        c.rings.push_back({0, 0, c.columns, c.rows, false});
    }
    std::erase_if(c.routes,
                  [&](const RouteConfig& r) { return r.c1 >= c.columns || r.r1 >= c.rows; });
    auto outside = [&](const BlockRef& b) { return b.column >= c.columns || b.row >= c.rows; };
    std::erase_if(c.parks, outside);
    std::erase_if(c.squares, outside);
    for (LandmarkConfig& l : c.landmarks) {
        if (l.column >= c.columns || l.row >= c.rows) {
            l.column = l.row = -1;
        }
    }
    // With one lane per direction the default ring lane 1 becomes 0. lanesPerDirection is at least
    // 1, so the result cannot be negative.
    c.ringLane = std::min(c.ringLane, c.lanesPerDirection - 1);
}

}  // namespace

// Indexes the table without a test, so Count or any other value beyond the kinds must not be
// passed.
std::string_view LandmarkKindName(LandmarkKind kind) {
    return kLandmarkNames[static_cast<size_t>(kind)];
}

// Compares exactly, including upper and lower case.
int LandmarkKindFromName(std::string_view name) {
    for (size_t i = 0; i < kLandmarkNames.size(); ++i) {
        if (kLandmarkNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string_view BuildingStyleName(BuildingStyle style) {
    return kStyleNames[static_cast<size_t>(style)];
}

// The blocks and crossings below are written for the 9 x 8 grid that CityConfig starts with.
// ParseCityConfig returns this config without FitToGrid when the text is unusable, so they must
// fit that grid as they stand.
CityConfig DefaultCityConfig() {
    CityConfig c;
    // Ordered by rising maxDistance, because the first district that holds a lot wins; a wide one
    // placed first would hide the rest.
    c.districts = {
        {"downtown", 210.0f, 45.0f, 125.0f, {5, 3, 0, 1, 0}, 0.3f},
        {"midtown", 370.0f, 18.0f, 52.0f, {1, 3, 2, 3, 0.5f}, 0.6f},
        {"oldtown", 1e9f, 8.0f, 24.0f, {0, 0.5f, 4, 2, 2}, 0.7f},
    };
    c.parks = {{1, 5}, {7, 2}};
    c.squares = {{4, 3}, {6, 0}};
    c.rings = {{0, 0, 9, 8, true}, {0, 0, 9, 8, false}, {0, 0, 4, 4, false}, {4, 4, 9, 8, true},
               {2, 2, 7, 6, true}, {4, 0, 9, 4, false}, {0, 4, 5, 8, false}, {3, 3, 6, 5, true}};
    c.routes = {{0, 0, 1, 0}, {2, 1, 2, 1}, {3, 2, 4, 2}, {5, 2, 5, 3}, {6, 3, 7, 3},
                {1, 3, 1, 4}, {2, 4, 3, 5}, {4, 5, 4, 6}, {5, 5, 6, 6}, {7, 4, 8, 5},
                {0, 6, 1, 7}, {2, 7, 3, 7}, {6, 7, 8, 7}, {7, 1, 8, 1}};
    return c;
}

CityConfig ParseCityConfig(std::string_view text) {
    CityConfig c = DefaultCityConfig();
    if (text.empty()) {
        engine::Log::Warning("CITY", "city.json is missing or empty; building the default city");
        return c;
    }
    if (text.size() > kMaxTextBytes) {
        engine::Log::Warning("CITY", "city.json is larger than 1 MB; building the default city");
        return c;
    }
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Warning("CITY", "city.json is not a JSON object; building the default city");
        return c;
    }
    const Reader r(root, "");
    if (const json* seed = r.Find("seed")) {
        // Does not go through Integer, whose float cannot hold every 32-bit number: the default
        // seed 20240611 is odd and above 2^24, so it would be changed.
        if (seed->is_number_integer() && seed->get<int64_t>() >= 0 &&
            seed->get<int64_t>() <= 0xffffffffll) {
            c.seed = static_cast<uint32_t>(seed->get<int64_t>());
        } else {
            Warn("'seed' is not a whole number from 0 to 4294967295");
        }
    }
    ReadGrid(r, c);
    ReadDistricts(r, c);
    ReadLandmarks(r, c);
    // The current list is the fallback and is not tested against the grid here; FitToGrid does
    // that.
    c.parks = ReadBlocks(r, "parks", c, c.parks);
    c.squares = ReadBlocks(r, "squares", c, c.squares);
    ReadTraffic(r, c);
    ReadRest(r, c);
    FitToGrid(c);
    return c;
}

}  // namespace content

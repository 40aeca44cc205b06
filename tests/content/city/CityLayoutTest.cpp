// The city's plan from its data: the same data gives the same city, every landmark and place
// is there, traffic keeps right on closed rings, and the street furniture leaves room.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/ContentData.h"
#include "content/city/CityPlanner.h"
#include "tests/support/LogCapture.h"

namespace content {
namespace {

using engine::Vector3;

// Planned once, on the first call, and then shared as const by the tests that use it. A test that
// needs different data plans a city of its own.
const CityLayout& City() {
    static const CityLayout city = PlanCity(ParseCityConfig(DataFile("city.json")));
    return city;
}

// Distance on the ground plane, with height ignored: two roof spots at 10 and 80 high, one above
// the other, are 0 apart.
float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(CityLayoutTest, TheSameDataPlansTheSameCityAndAnotherSeedAnother) {
    const std::string text(DataFile("city.json"));
    const CityLayout again = PlanCity(ParseCityConfig(text));
    EXPECT_EQ(City().Hash(), again.Hash());
    EXPECT_EQ(City().buildings.size(), again.buildings.size());

    CityConfig other = ParseCityConfig(text);
    // The seed is the only field changed, so a differing hash shows that the seed really reaches
    // the plan.
    other.seed += 1;
    EXPECT_NE(PlanCity(other).Hash(), City().Hash());
}

TEST(CityLayoutTest, EveryLandmarkStandsOnItsBlockWithItsPlaces) {
    const CityLayout& city = City();
    // With the count equal to the number of kinds and every kind found below, there is exactly one
    // landmark of each kind.
    ASSERT_EQ(city.landmarks.size(), static_cast<size_t>(kLandmarkKindCount));
    for (int k = 0; k < kLandmarkKindCount; ++k) {
        const Landmark* l = city.FindLandmark(static_cast<LandmarkKind>(k));
        ASSERT_NE(l, nullptr) << k;
        const Building& b = city.buildings[static_cast<size_t>(l->building)];
        // Landmark and building refer to each other by index. Subtracting the start of the array
        // from the pointer gives the landmark's own index, which the building must hold.
        EXPECT_EQ(b.landmark, static_cast<int>(l - city.landmarks.data()));
        const Block& block = city.blocks[static_cast<size_t>(b.block)];
        // The entrance is on the block's sidewalk, in front of the building's middle.
        EXPECT_TRUE(block.slab.Contains(l->entrance.x, l->entrance.z)) << l->name;
        // Inside the slab but outside the lots leaves only the strip around the lots.
        EXPECT_FALSE(block.lots.Contains(l->entrance.x, l->entrance.z)) << l->name;
        for (const std::string suffix : {"", ".entrance", ".roof", ".roof.1", ".roof.4"}) {
            EXPECT_NE(city.FindPlace(l->name + suffix), nullptr) << l->name + suffix;
        }
        EXPECT_FLOAT_EQ(city.FindPlace(l->name + ".roof")->position.y, l->roofHeight) << l->name;
    }
    EXPECT_EQ(city.FindLandmark(LandmarkKind::Bank)->sign, "BANK");
    EXPECT_EQ(city.FindLandmark(LandmarkKind::Hospital)->sign, "HOSPITAL");
}

TEST(CityLayoutTest, PlacesCoverWhatMissionsAskFor) {
    const CityLayout& city = City();
    for (const char* name :
         {"start", "helipad.pad", "square.1", "square.2", "park.1", "ramp.3", "ring.2", "route.1",
          "roof.12", "parking.5", "crossing.4.4", "block.2.3", "waterfront", "waterfront.3",
          "water", "fire.1", "fire.1.floor.3"}) {
        EXPECT_NE(city.FindPlace(name), nullptr) << name;
    }
    // An unknown name gives null, not some fallback place, so callers can tell a missing place
    // from a real one.
    EXPECT_EQ(city.FindPlace("no such place"), nullptr);
    std::set<std::string> names;
    for (const Place& p : city.places) {
        // Places are looked up by name, so a duplicate would make the lookup ambiguous. insert
        // reports false in second when the name is already there.
        EXPECT_TRUE(names.insert(p.name).second) << "two places named " << p.name;
    }
    // An offset is taken in the place's own frame: ahead is along its heading.
    const Place* entrance = city.FindPlace("bank.entrance");
    const Vector3 ahead = entrance->Offset({0, 0, 2});
    EXPECT_NEAR(Flat(ahead, entrance->position), 2.0f, 1e-4f);
    // The distance alone would also accept two units sideways or back. A dot product of 1 between
    // unit vectors pins the direction to the heading.
    EXPECT_NEAR(Vector3::Dot((ahead - entrance->position).normalized(), entrance->forward()), 1.0f,
                1e-4f);
}

TEST(CityLayoutTest, RoofsForSnipersComeAtSeveralHeightsAndSpreadOut) {
    const CityLayout& city = City();
    ASSERT_EQ(city.rooftops.size(), static_cast<size_t>(city.config.rooftopSpots));
    // Both start at extremes that the first roof spot replaces.
    float low = 1e9f, high = 0.0f;
    for (size_t i = 0; i < city.rooftops.size(); ++i) {
        const RoofSpot& s = city.rooftops[i];
        const Building& b = city.buildings[static_cast<size_t>(s.building)];
        // The last tier is taken as the topmost, so a spot must stand on its top and not on a
        // lower setback.
        EXPECT_FLOAT_EQ(s.position.y, b.tiers.back().top);
        low = std::min(low, s.position.y);
        high = std::max(high, s.position.y);
        // Running j only up to i compares each pair once and never a spot with itself.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GE(Flat(s.position, city.rooftops[j].position), 50.0f);
        }
    }
    EXPECT_LT(low, 20.0f);
    EXPECT_GT(high, 70.0f);
}

TEST(CityLayoutTest, RingsAreClosedLoopsKeepingRightAlongOneLane) {
    const CityLayout& city = City();
    const StreetGraph& s = city.streets;
    ASSERT_GE(city.rings.size(), 4u);
    for (const WayPointLoop& ring : city.rings) {
        const auto& p = ring.points;
        ASSERT_GE(p.size(), 8u) << ring.name;
        for (size_t k = 0; k < p.size(); ++k) {
            const Vector3& a = p[k];
            const Vector3& b = p[(k + 1) % p.size()];  // the last leads back to the first
            const float leg = Flat(a, b);
            EXPECT_GT(leg, 2.0f) << ring.name << " point " << k;
            EXPECT_LE(leg, 20.0f) << ring.name << " point " << k;
            // Straight legs run a lane's width right of the street's centre line.
            const bool alongX = std::fabs(b.x - a.x) > 5.0f && std::fabs(b.z - a.z) < 0.01f;
            const bool alongZ = std::fabs(b.z - a.z) > 5.0f && std::fabs(b.x - a.x) < 0.01f;
            // Only legs longer than 5 along one axis with almost no drift on the other are
            // checked; short or slanting ones, as at a turn, have no single centre line to measure
            // from.
            if (alongX || alongZ) {
                // The centre line of the street the leg runs on, then which side it keeps to.
                float centre = 1e9f;
                // A leg along x lies on a street of constant z, so the node z nearest to the leg
                // gives that street's centre line; for a leg along z it is the nearest x.
                for (const StreetNode& n : s.nodes) {
                    const float c = alongX ? n.position.z : n.position.x;
                    const float here = alongX ? a.z : a.x;
                    if (std::fabs(c - here) < std::fabs(centre - here)) {
                        centre = c;
                    }
                }
                const Vector3 d = (b - a).normalized();
                // The heading turned a quarter to the right, seen from above: going +z (0, 0, 1)
                // gives +x (1, 0, 0), and going +x gives -z.
                const Vector3 right{d.z, 0, -d.x};
                // This point shares the leg's coordinate along the street, so the difference is
                // purely sideways. The dot product is signed: a leg on the left of the centre
                // comes out negative and fails, even at the right distance.
                const Vector3 onCentre = alongX ? Vector3{a.x, 0, centre} : Vector3{centre, 0, a.z};
                EXPECT_NEAR(Vector3::Dot(a - onCentre, right), s.LaneOffset(city.config.ringLane),
                            0.01f)
                    << ring.name << " point " << k;
            }
        }
    }
}

TEST(CityLayoutTest, ParkedCarsKeepOffTheTrafficLaneAndTheCrossings) {
    const CityLayout& city = City();
    ASSERT_GT(city.parking.size(), 100u);
    const float half = city.streets.carriageway * 0.5f;
    for (const ParkingSpot& spot : city.parking) {
        for (const WayPointLoop& ring : city.rings) {
            for (const Vector3& p : ring.points) {
                // Measured to the ring's points, not to the line between them.
                EXPECT_GT(Flat(p, spot.position), 2.5f);
            }
        }
        for (const StreetNode& n : city.streets.nodes) {
            // A crossing is a square round its node, reaching half the carriageway plus a sidewalk
            // each way. Both axes must be within it: a car parked along a street is near the
            // centre line on one axis anyway, and only the other tells whether it has reached the
            // crossing.
            const bool inCrossing =
                std::fabs(n.position.x - spot.position.x) < half + city.config.sidewalkWidth &&
                std::fabs(n.position.z - spot.position.z) < half + city.config.sidewalkWidth;
            EXPECT_FALSE(inCrossing);
        }
    }
}

TEST(CityLayoutTest, BuildingsStayInsideTheirBlocksAndApart) {
    const CityLayout& city = City();
    float tallest = 0.0f, lowest = 1e9f;
    for (const Building& b : city.buildings) {
        tallest = std::max(tallest, b.roofHeight);
        lowest = std::min(lowest, b.roofHeight);
        // A negative block index means the building belongs to no block, so there are no lots to
        // hold it to. Its tiers and overlaps are still checked.
        if (b.block >= 0) {
            const Rect& lots = city.blocks[static_cast<size_t>(b.block)].lots;
            EXPECT_GE(b.footprint.minX, lots.minX - 0.01f) << b.name;
            EXPECT_LE(b.footprint.maxX, lots.maxX + 0.01f) << b.name;
            EXPECT_GE(b.footprint.minZ, lots.minZ - 0.01f) << b.name;
            EXPECT_LE(b.footprint.maxZ, lots.maxZ + 0.01f) << b.name;
        }
        for (const Tier& t : b.tiers) {
            EXPECT_LT(t.bottom, t.top) << b.name;
        }
    }
    for (size_t i = 0; i < city.buildings.size(); ++i) {
        // Starting at i + 1 tests every pair once and keeps a building from being compared with
        // itself.
        for (size_t j = i + 1; j < city.buildings.size(); ++j) {
            EXPECT_FALSE(city.buildings[i].footprint.Overlaps(city.buildings[j].footprint))
                << city.buildings[i].name << " and " << city.buildings[j].name;
        }
    }
    EXPECT_LE(lowest, 10.0f);   // low shops
    EXPECT_GE(tallest, 80.0f);  // towers
}

TEST(CityLayoutTest, BadDataBuildsTheDefaultCityWithALogLine) {
    // Each row pairs a faulty text with a phrase that one of the log lines must contain. The rows
    // go from unreadable text, through wrong types and values out of range, to entries that refer
    // to nothing usable.
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"", "missing or empty"},
        {"not json {", "not a JSON object"},
        {"[1, 2, 3]", "not a JSON object"},
        {R"({"grid": {"columns": "nine"}})", "'grid.columns' is not a number"},
        {R"({"grid": {"columns": 500}})", "'grid.columns' is outside"},
        {R"({"streets": {"laneWidth": -3}})", "'streets.laneWidth' is outside"},
        {R"({"seed": -4})", "'seed'"},
        {R"({"landmarks": [{"kind": "castle"}]})", "names no landmark kind"},
        {R"({"landmarks": [{"kind": "bank", "block": [40, 2]}]})", "not a block of the grid"},
        {R"({"traffic": {"rings": [{"from": [3, 3], "to": [1, 1]}]}})",
         "not a rectangle of crossings"},
        {R"({"parks": [[0, 0], "x"]})", "'parks[1]'"},
        {R"({"districts": []})", "no usable district"},
    };
    const CityConfig defaults = DefaultCityConfig();
    for (const auto& c : cases) {
        // A new capture for each case keeps a line logged by one row from satisfying the next.
        engine::LogCapture log;
        const CityConfig config = ParseCityConfig(c.text);
        bool found = false;
        for (const std::string& line : log.lines) {
            // rfind with position 0 can match only at the start, so the line must begin with the
            // prefix and hold the phrase somewhere after. Other lines may be logged too.
            found =
                found || (line.rfind("CITY: ", 0) == 0 && line.find(c.logged) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.text;
        // These two are compared in every row, so a column count of 500 must end as the default,
        // and a fault elsewhere must leave both at their defaults.
        EXPECT_EQ(config.columns, defaults.columns) << c.text;
        EXPECT_EQ(config.laneWidth, defaults.laneWidth) << c.text;
        // The city still has every landmark, wherever the planner put them.
        const CityLayout city = PlanCity(config);
        EXPECT_EQ(city.landmarks.size(), static_cast<size_t>(kLandmarkKindCount)) << c.text;
    }
}

// Mangled copies of the real file: whatever survives parsing still makes a city of bounded size.
TEST(CityLayoutTest, MangledDataNeverMakesAHugeOrBrokenCity) {
    const std::string text(DataFile("city.json"));
    // The fixed seed gives the same series of mangled texts on each run, so a failing round can be
    // repeated.
    CityRandom rng(7);
    // Holds the log lines that the mangled texts cause; they are not examined.
    engine::LogCapture quiet;
    for (int round = 0; round < 150; ++round) {
        std::string t = text;
        const int edits = rng.RangeInt(1, 6);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<size_t>(rng.RangeInt(0, static_cast<int>(t.size()) - 1));
            const char replacement[] = "9-0.e[]{}\",:x ";
            // The replacements are characters that matter in JSON or in numbers, so an edit can
            // break the structure or change a value. The array has 14 characters and a terminator,
            // sizeof is 15, and the last index drawn is 13, which leaves the terminator out.
            t[at] = replacement[rng.RangeInt(0, static_cast<int>(sizeof(replacement)) - 2)];
        }
        const CityConfig config = ParseCityConfig(t);
        // The grid is checked before planning, so an oversized one stops the test here instead of
        // being built.
        ASSERT_LE(config.columns, 14);
        ASSERT_LE(config.rows, 14);
        const CityLayout city = PlanCity(config);
        ASSERT_LE(city.buildings.size(), 5000u);
        ASSERT_EQ(city.landmarks.size(), static_cast<size_t>(kLandmarkKindCount));
        for (const WayPointLoop& ring : city.rings) {
            // Lower than the 8 points asked of the real data's rings, since mangled data may
            // change them; four is the least accepted here.
            ASSERT_GE(ring.points.size(), 4u);
        }
    }
}

}  // namespace
}  // namespace content

/*
 * Checks where things may be placed: the spot on which a rider gets off a vehicle, and the parking
 * plan for the city's vehicles. The first test builds a small physics scene per case and asks for
 * a spot beside a vehicle. The plan tests need no runtime; they pass a hand-made city and JSON
 * text to the planner and compare the ordered list that comes back. That order carries meaning:
 * vehicles near the start come first, then the spread ones, then those at named places.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/gameplay/VehicleParking.h"
#include "core/GameLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "vehicles/DismountSpot.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// `at` is the centre of the box, so a ground 1 high at y = -0.5 has its top at y = 0. Each call is
// a complete build of its own.
GameObject* Box(engine::Runtime& rt, const char* name, const Vector3& at, const Vector3& size,
                int layer = layers::Default, bool trigger = false) {
    rt.BeginBuild();
    GameObject* o = rt.CreateObject(name);
    o->layer = layer;
    o->transform()->SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    rt.EndBuild();
    return o;
}

// A vehicle 0.6 m up at the origin, facing +z, its exit marker 1.3 m to its left.
TEST(DismountSpotTest, TheMarkerWhenOneCanStandThereElseTheNearestDryOpenGround) {
    const Vector3 marker{-1.3f, 0.0f, 0.0f};
    // Each case builds its surroundings, then states whether a spot is found and tests where it
    // lies. `where` is checked for a failed search too.
    const struct {
        const char* what;
        std::function<void(engine::Runtime&)> build;
        bool found;
        std::function<bool(const Vector3&)> where;
    } cases[] = {
        {"open ground",
         [](engine::Runtime& rt) {
             Box(rt, "Ground", {0, -0.5f, 0}, {40, 1, 40});
         },
         true, [marker](const Vector3& s) { return (s - marker).magnitude() < 0.01f; }},
        {"a wall at the marker",
         [](engine::Runtime& rt) {
             Box(rt, "Ground", {0, -0.5f, 0}, {40, 1, 40});
             // The wall covers x from -1.65 to -1.15 and so contains the marker at -1.3. It runs
             // from z = -5 to 5, and the expected spot is on the vehicle's other side, past x = 1.
             Box(rt, "Wall", {-1.4f, 2, 0}, {0.5f, 4, 10}, layers::RopeInteraction);
         },
         true, [](const Vector3& s) { return s.x > 1.0f; }},
        {"the harbour under both sides, a quay beyond",
         [](engine::Runtime& rt) {
             Box(rt, "Quay", {0, -0.5f, 14}, {40, 1, 20});  // from z = 4 on
             // The seabed's top is at y = -7.5, below the water. The check on `s.y` rules it out
             // as an answer, leaving the quay at y = 0.
             Box(rt, "Seabed", {0, -8, 0}, {40, 1, 40});
             Box(rt, "Water", {0, -4, -6}, {40, 6, 20}, layers::Water, true);  // up to z = 4
         },
         true, [](const Vector3& s) { return s.z > 4.0f && s.y > -0.1f; }},
        {"a steep slope all round",
         [](engine::Runtime& rt) {
             GameObject* slope = Box(rt, "Slope", {0, -0.5f, 0}, {40, 1, 40});
             // Tilted by 60 degrees, the ground offers no place to stand. The search reports
             // failure, yet the spot it fills in must lie within 1 m of the origin, where the
             // vehicle is.
             slope->transform()->SetEulerAngles({0, 0, 60});
         },
         false, [](const Vector3& s) { return s.magnitude() < 1.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime rt;
        rt.AddService<engine::PhysicsWorld>();
        c.build(rt);
        GameObject* vehicle = Box(rt, "HoverBoard", {0, 0.6f, 0}, {0.6f, 0.2f, 1.6f});
        // The vehicle is built after the surroundings, and two frames run before the search so
        // that it works on a scene already in motion.
        engine::testing::RunFrameSteps(rt, 2, 0.02f);
        Vector3 spot;
        EXPECT_EQ(DismountSpot::Find(rt, *vehicle->transform(), marker, spot), c.found);
        EXPECT_TRUE(c.where(spot)) << spot.x << " " << spot.y << " " << spot.z;
    }
}

// Three streets' worth of kerb on a line, ten metres apart, the start at the first.
content::CityLayout LineOfSpots() {
    // The spots lie at x = 0, 10 and so on to 90, all with heading 90. The start is 5 m from the
    // first one, which makes that spot the nearest. `IndexPlaces` comes last, once both places are
    // in the list.
    content::CityLayout city;
    for (int i = 0; i < 10; ++i) {
        city.parking.push_back({{static_cast<float>(i) * 10.0f, 0.15f, 0.0f}, 90.0f});
    }
    city.start = {"start", {0, 0.15f, -5}, 0.0f, {}};
    city.places.push_back(city.start);
    city.places.push_back({"square.1", {50, 0, 50}, 90.0f, {20, 0, 20}});
    city.IndexPlaces();
    return city;
}

TEST(ParkedVehiclePlanTest, NearTheStartThenSpreadOutThenAtNamedPlaces) {
    const content::CityLayout city = LineOfSpots();
    const char* plan = R"({
      "nearStart": ["HoverBike"],
      "spread": {"HoverBoard": 2, "HoverCar": 1},
      "places": [{"kind": "HoverCar", "place": "square.1", "offset": [0, 0, 4], "heading": 90}]
    })";
    const std::vector<content::ParkedSpot> spots = content::PlanParkedVehicles(city, plan);
    ASSERT_EQ(spots.size(), 5u);
    EXPECT_EQ(spots[0].kind, content::HoverKind::Bike);
    EXPECT_FLOAT_EQ(spots[0].ground.x, 0.0f) << "the spot nearest the start";
    EXPECT_FLOAT_EQ(spots[0].heading, 90.0f);
    // Each spread one as far from the others as it can be, the kinds taking turns.
    EXPECT_EQ(spots[1].kind, content::HoverKind::Board);
    // With x = 0 taken, the far end at 90 is the most distant spot left.
    EXPECT_FLOAT_EQ(spots[1].ground.x, 90.0f);
    EXPECT_EQ(spots[2].kind, content::HoverKind::Car);
    // Between 0 and 90, the spots at 40 and 50 are both 40 m from their nearest taken neighbour,
    // so either is a correct answer.
    EXPECT_TRUE(spots[2].ground.x == 40.0f || spots[2].ground.x == 50.0f);
    EXPECT_EQ(spots[3].kind, content::HoverKind::Board);
    // At the square, four metres along its heading (east), turned a quarter more.
    EXPECT_EQ(spots[4].kind, content::HoverKind::Car);
    // The offset of 4 along z, turned by the square's heading of 90, points along +x: 50 + 4 = 54,
    // with z still 50. The headings add up in the same way, 90 + 90 = 180. The positions get a
    // small tolerance for the rounding in the turn.
    EXPECT_NEAR(spots[4].ground.x, 54.0f, 1e-4f);
    EXPECT_NEAR(spots[4].ground.z, 50.0f, 1e-4f);
    EXPECT_FLOAT_EQ(spots[4].heading, 180.0f);

    // The same data and city give the same spots.
    const std::vector<content::ParkedSpot> again = content::PlanParkedVehicles(city, plan);
    ASSERT_EQ(again.size(), spots.size());
    for (size_t i = 0; i < spots.size(); ++i) {
        EXPECT_EQ(again[i].ground, spots[i].ground);
    }
}

// One bad entry must not cost the others their place, while text that cannot be parsed at all
// falls back to a fixed set of three.
TEST(ParkedVehiclePlanTest, BadEntriesAreLoggedAndSkippedAndBrokenDataKeepsOneOfEach) {
    const content::CityLayout city = LineOfSpots();
    engine::LogCapture log;
    const std::vector<content::ParkedSpot> spots = content::PlanParkedVehicles(city, R"({
      "nearStart": ["HoverTank", 3],
      "spread": {"HoverBoard": -1, "HoverBike": 500, "HoverCar": 20},
      "places": [{"kind": "HoverBoard", "place": "moon"},
                 {"kind": "HoverBoard", "place": "square.1", "offset": "north"}, 7]
    })");
    // No tank, no number, no negative or huge spread; a car for each of the ten spots (the
    // rest have no room), no place on the moon, a board at the square itself.
    ASSERT_EQ(spots.size(), 11u);
    // Named places come after the spread, so the board is last. Its unusable offset is dropped but
    // the entry is kept, which leaves it at the square's own x = 50.
    EXPECT_EQ(spots.back().kind, content::HoverKind::Board);
    EXPECT_NEAR(spots.back().ground.x, 50.0f, 1e-4f);
    // A lower bound, so further messages are allowed. The tank, the 3, the two bad counts, the
    // moon and the 7 already make six.
    EXPECT_GE(log.lines.size(), 6u);
    for (const std::string& line : log.lines) {
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix of every line.
        EXPECT_EQ(line.rfind("VEHICLES: vehicles.json: ", 0), 0u) << line;
    }

    // The text breaks off as JSON, so no entry can be read from it; the result is one board, one
    // bike and one car, in that order.
    const std::vector<content::ParkedSpot> fallback =
        content::PlanParkedVehicles(city, "{not json");
    ASSERT_EQ(fallback.size(), 3u);
    EXPECT_EQ(fallback[0].kind, content::HoverKind::Board);
    EXPECT_EQ(fallback[1].kind, content::HoverKind::Bike);
    EXPECT_EQ(fallback[2].kind, content::HoverKind::Car);
}

}  // namespace
}  // namespace game

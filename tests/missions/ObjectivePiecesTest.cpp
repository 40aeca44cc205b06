// What mission files can place for their objectives: spawns repeated along patterns, the
// pieces made by the city-life and vehicle builders, and the objective scripts' settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "city/WayPointsMovement.h"
#include "content/ContentData.h"
#include "content/characters/PeopleTemplates.h"
#include "content/city/CityPlanner.h"
#include "content/gameplay/MissionBuilder.h"
#include "content/gameplay/MissionData.h"
#include "content/gameplay/ObjectivePatterns.h"
#include "content/models/ModelTemplates.h"
#include "missions/CheckLevelOnPunchingMission.h"
#include "missions/CollectCoins.h"
#include "missions/DestroyGameObject.h"
#include "missions/DestroyHuman.h"
#include "missions/LevelsData.h"
#include "missions/StopFire.h"
#include "platform/kits/KnockOutTarget.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/LogCapture.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;
using nlohmann::json;

// Planned from city.json on the first call and then shared by the tests in this program, which is
// why it is handed out as const. The place names used below, such as "ramp.1" and
// "fire.1.floor.2", have to exist in that plan.
const CityLayout& City() {
    static const CityLayout city = PlanCity(ParseCityConfig(DataFile("city.json")));
    return city;
}

// Runs one pattern without building a mission. The place and offset make up the spot the pattern
// starts from, though some kinds name their own places in the pattern instead.
std::vector<MissionPose> Poses(const std::string& place, const json& pattern,
                               const Vector3& offset = {}) {
    MissionSpot spot;
    spot.place = place;
    spot.offset = offset;
    return PatternPoses(&City(), spot, pattern, "test");
}

// An unknown name fails the test but still returns the origin, because an ASSERT cannot be used in
// a function that returns a value.
Vector3 At(const std::string& place) {
    const Place* p = City().FindPlace(place);
    EXPECT_NE(p, nullptr) << place;
    return p != nullptr ? p->position : Vector3();
}

bool Logged(const engine::LogCapture& log, const std::string& text) {
    for (const std::string& line : log.lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Length on the ground plane: the height is left out, so an arc's radius can be checked whatever
// the height of its copies.
float Level(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

TEST(ObjectivePatternsTest, LinesLanesAndArcsSpreadTheCopiesEvenly) {
    // A line: both ends, evenly between.
    const std::vector<MissionPose> line =
        Poses("crossing.1.1", json{{"kind", "line"}, {"to", "crossing.2.1"}, {"count", 5}});
    ASSERT_EQ(line.size(), 5u);
    EXPECT_EQ(line.front().position, At("crossing.1.1"));
    EXPECT_LT((line.back().position - At("crossing.2.1")).magnitude(), 1e-3f);
    // The first gap is compared with the last one, so copies that bunch up towards either end
    // would show.
    const float step = (line[1].position - line[0].position).magnitude();
    EXPECT_NEAR((line[4].position - line[3].position).magnitude(), step, 1e-3f);
    // Or one every few metres.
    const float length = (At("crossing.2.1") - At("crossing.1.1")).magnitude();
    // One copy at the start and one for each full 5 m after it. A street of 52 m, for example,
    // would give floor(10.4) + 1 = 11.
    EXPECT_EQ(Poses("crossing.1.1", json{{"kind", "line"}, {"to", "crossing.2.1"}, {"spacing", 5}})
                  .size(),
              static_cast<size_t>(std::floor(length / 5.0f)) + 1);

    // A lane: down the street in the lane of the traffic going that way, clear of the
    // crossings, each copy facing along it.
    const Vector3 a = At("crossing.1.1");
    const Vector3 b = At("crossing.2.1");
    // The height is set to 0 before normalising, so that the distances measured along the street
    // are level ones.
    const Vector3 ahead = Vector3(b.x - a.x, 0.0f, b.z - a.z).normalized();
    // A quarter turn to the right on the ground: when ahead is (0, 0, 1), right is (1, 0, 0).
    const Vector3 right(ahead.z, 0.0f, -ahead.x);
    for (const int lane : {0, 1}) {
        SCOPED_TRACE(lane);
        const std::vector<MissionPose> coins = Poses("start", json{{"kind", "lane"},
                                                                   {"from", "crossing.1.1"},
                                                                   {"to", "crossing.2.1"},
                                                                   {"lane", lane},
                                                                   {"spacing", 6},
                                                                   {"margin", 10}});
        ASSERT_GE(coins.size(), 2u);
        for (const MissionPose& c : coins) {
            const Vector3 d = c.position - a;
            // Each coin is split into a sideways and a forward distance from the first crossing.
            // Sideways must equal the lane's own offset; forward must stay at least the margin of
            // 10 away from both crossings.
            EXPECT_NEAR(Vector3::Dot(d, right), City().streets.LaneOffset(lane), 1e-3f);
            EXPECT_GE(Vector3::Dot(d, ahead), 10.0f - 1e-3f);
            EXPECT_LE(Vector3::Dot(d, ahead), length - 10.0f + 1e-3f);
            // A dot product of 1 between two unit vectors means they point the same way, so the
            // copies face down the street in both lanes.
            EXPECT_NEAR(Vector3::Dot(c.rotation * Vector3::forward(), ahead), 1.0f, 1e-4f);
        }
    }

    // An arc: on the circle, from the first angle to the last.
    const std::vector<MissionPose> arc = Poses(
        "square.1", json{{"kind", "arc"}, {"radius", 8}, {"from", -90}, {"to", 90}, {"count", 5}});
    ASSERT_EQ(arc.size(), 5u);
    const Place& square = *City().FindPlace("square.1");
    for (const MissionPose& c : arc) {
        EXPECT_NEAR(Level(c.position - square.position), 8.0f, 1e-3f);
    }
    // Five copies from -90 to 90 stand at -90, -45, 0, 45 and 90 degrees. Angle 0 is the square's
    // own forward and -90 its left, so the first copy is at local x = -8 and the middle one at
    // local z = 8.
    EXPECT_LT((arc.front().position - square.Offset({-8.0f, 0.0f, 0.0f})).magnitude(), 1e-3f);
    EXPECT_LT((arc[2].position - square.Offset({0.0f, 0.0f, 8.0f})).magnitude(), 1e-3f);
}

TEST(ObjectivePatternsTest, ARampsCoinsClimbItAndFlyOverTheJump) {
    const Place& ramp = *City().FindPlace("ramp.1");
    const std::vector<MissionPose> coins =
        Poses("ramp.1", json{{"kind", "ramp"}, {"onRamp", 3}, {"inAir", 6}, {"rise", 2.5}});
    ASSERT_EQ(coins.size(), 9u);
    // Starts below zero so that a first coin right at the ramp's origin still counts as further
    // on.
    float previousAhead = -1.0f;
    float peak = 0.0f;
    for (size_t k = 0; k < coins.size(); ++k) {
        const Vector3 d = coins[k].position - ramp.position;
        const float along = Vector3::Dot(d, ramp.forward());
        EXPECT_GT(along, previousAhead) << k << ": always further on";
        previousAhead = along;
        if (k < 3) {
            // On the surface: as high as the slope is there.
            EXPECT_NEAR(d.y, ramp.size.y * along / ramp.size.z, 1e-3f) << k;
        } else {
            EXPECT_GE(d.y, ramp.size.y - 1e-3f) << k << ": over the jump";
        }
        peak = std::max(peak, d.y);
    }
    // The rise of 2.5 is counted from the top of the ramp, not from the ground. The wide tolerance
    // is there because six coins need not include one at the very highest point of the jump.
    EXPECT_NEAR(peak, ramp.size.y + 2.5f, 0.3f);
}

// The floors pattern takes its places from the building and floor numbers, so the spot "start" has
// no effect on the result. A pattern that cannot be used still yields a placement, so a mistake in
// a mission file does not make the object vanish.
TEST(ObjectivePatternsTest, FiresGoToTheFloorsOfABuildingAndBadPatternsPlaceOne) {
    const std::vector<MissionPose> fires =
        Poses("start", json{{"kind", "floors"}, {"building", "fire.1"}, {"floors", {2, 3}}});
    ASSERT_EQ(fires.size(), 2u);
    EXPECT_EQ(fires[0].position, At("fire.1.floor.2"));
    EXPECT_EQ(fires[1].position, At("fire.1.floor.3"));

    engine::LogCapture log;
    EXPECT_EQ(Poses("start", json{{"kind", "spiral"}}).size(), 1u);
    // Only the count is rejected: the arc is still laid out, with 7 copies in place of 5000.
    EXPECT_EQ(Poses("start", json{{"kind", "arc"}, {"count", 5000}}).size(), 7u)
        << "a count out of range keeps the default";
    EXPECT_EQ(Poses("square.1", json{{"kind", "ramp"}}).size(), 1u) << "not a ramp";
    // Three bad patterns, three lines; the good floors pattern ran before the capture began.
    EXPECT_EQ(log.lines.size(), 3u);
}

// A mission group built from a file's text on a small runtime with the templates.
class ObjectivePiecesTest : public ::testing::Test {
protected:
    // LevelsData::Instance is static and outlives a test, so it is cleared before and after;
    // otherwise it could point into a runtime that is already gone. The templates are registered
    // here because the spawns refer to them by name.
    ObjectivePiecesTest() {
        game::LevelsData::Instance = nullptr;
        RegisterModelTemplates(rt);
        RegisterPeopleTemplates(rt);
    }
    ~ObjectivePiecesTest() override { game::LevelsData::Instance = nullptr; }

    // Wraps a JSON list of spawns into the text of a mission 7 and builds it as a group. The group
    // is switched on only after EndBuild(), and one frame passes before the test looks at it. The
    // returned reference belongs to the group, so it is good only while rt lives.
    game::LevelsData& Build(const std::string& spawns) {
        const MissionData data =
            ParseMission(R"({"levelID": 7, "spawns": )" + spawns + "}", 7, "07.json");
        rt.BeginBuild();
        group = BuildMissionGroup(rt, &City(), data, nullptr);
        rt.EndBuild();
        group->SetActive(true);
        rt.Frame(0.02f);
        return *group->GetComponent<game::LevelsData>();
    }
    // Takes a path below the group, with slashes between the levels, and gives null when nothing
    // is there. Call it after Build(), since group is null until then.
    GameObject* Child(const std::string& path) const {
        engine::Transform* t = group->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }

    engine::Runtime rt;
    GameObject* group = nullptr;
};

TEST_F(ObjectivePiecesTest, RepeatedSpawnsAreNumberedAndJoinTheListsInOrder) {
    game::LevelsData& mission = Build(R"([
        {"template": "CheckPoint", "name": "CheckPoint#", "tag": "CheckPoint",
         "place": "crossing.1.1", "roles": ["checkPoint", "arrowTarget"],
         "pattern": {"kind": "line", "to": "crossing.3.1", "count": 3}},
        {"template": "FinalCheckPoint", "name": "CheckPoint212", "place": "roof.1",
         "roles": ["checkPoint"], "active": false},
        {"template": "FireSpot", "name": "FireSpot", "place": "fire.1.floor.2",
         "hide": ["Scorch"], "components": [{"type": "StopFire"}]}
    ])");
    // Three numbered copies and the single final one make four checkpoints. The final one lacks
    // the arrowTarget role, so there are only three arrow targets.
    ASSERT_EQ(mission.CheckPoints.size(), 4u);
    EXPECT_EQ(mission.ArrowTargets.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(mission.CheckPoints[static_cast<size_t>(k)]->name,
                  "CheckPoint" + std::to_string(k + 1));
        // Both roles must point to the same object, not to two copies of it.
        EXPECT_EQ(mission.ArrowTargets[static_cast<size_t>(k)].get(),
                  mission.CheckPoints[static_cast<size_t>(k)].get());
    }
    EXPECT_EQ(mission.CheckPoints[3]->name, "CheckPoint212");
    // Being switched off does not keep a spawn out of the mission's lists.
    EXPECT_FALSE(mission.CheckPoints[3]->activeSelf());
    // A fire on a wall without its scorched ground, still put out through its flames.
    ASSERT_NE(Child("FireSpot/Scorch"), nullptr);
    EXPECT_FALSE(Child("FireSpot/Scorch")->activeSelf());
    EXPECT_TRUE(Child("FireSpot/fire")->activeSelf());
    auto* fire = Child("FireSpot")->GetComponent<game::StopFire>();
    ASSERT_NE(fire, nullptr);
    // The spawn gives StopFire no settings, so its flames and smoke have to be found among the
    // spot's own children.
    EXPECT_EQ(fire->fire.get(), Child("FireSpot/fire"));
    EXPECT_EQ(fire->smoke.get(), Child("FireSpot/smoke"));
}

TEST_F(ObjectivePiecesTest, MakersBuildDrivingCarsFightingPeopleTheHelicopterAndVehicles) {
    engine::LogCapture log;  // the people's AI looks for a navigation mesh there is not
    game::LevelsData& mission = Build(R"([
        {"make": "gangsterCar", "place": "crossing.1.1", "model": "BombVan", "wreck": "VanWreck",
         "route": ["crossing.1.1", "crossing.2.1", "crossing.2.2"], "speed": 7,
         "roles": ["peopleToHit", "arrowTarget"], "components": [{"type": "DestroyGameObject"}]},
        {"make": "armedPerson", "name": "Enemy", "place": "roof.2", "shooter": false,
         "components": [{"type": "CheckLevelOnPunchingMission", "onKnockOut": ["ChecKLevel", "DestroyMan"]},
                        {"type": "DestroyHuman", "countOnKnockOut": true}]},
        {"make": "missionHelicopter", "place": "helipad.pad",
         "path": [{"place": "helipad.pad", "offset": [0, 20, 0]}, {"place": "bank.roof", "offset": [0, 25, 0]}]},
        {"make": "parkedVehicle", "kind": "car", "place": "parking.1"},
        {"make": "teleporter", "name": "Nothing", "place": "start"}
    ])");
    // The van drives its route and blows up into its own wreck (which the component listed
    // without settings keeps).
    ASSERT_EQ(mission.PeopleToHit.size(), 1u);
    GameObject* van = mission.PeopleToHit[0].get();
    EXPECT_EQ(van->name, "GangsterCar");
    EXPECT_EQ(van->tag, "GangsterCar");
    auto* drive = van->GetComponent<game::WayPointsMovement>();
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->waypoint.size(), 3u);
    EXPECT_FLOAT_EQ(drive->patrolSpeed, 7.0f);
    ASSERT_NE(van->GetComponent<game::DestroyGameObject>(), nullptr);
    EXPECT_EQ(van->GetComponent<game::DestroyGameObject>()->explodedBody, "VanWreck");

    // The brawler's knock-out counts it, takes the body away and counts its death.
    GameObject* enemy = Child("Enemy");
    ASSERT_NE(enemy, nullptr);
    auto* knockOut = enemy->GetComponent<engine::KnockOutTarget>();
    ASSERT_NE(knockOut, nullptr);
    // The order matters: the two handlers listed in the spawn come first, then the one that
    // countOnKnockOut adds. "ChecKLevel" and "CheckLevel" differ in one capital letter and are
    // separate entries, so neither spelling may be tidied up.
    EXPECT_EQ(knockOut->onKnockOut.labels(),
              (std::vector<std::string>{"ChecKLevel", "DestroyMan", "CheckLevel"}));
    // One blow large enough to knock the enemy out. The removal is only scheduled at this point,
    // which is why the enemy's components can still be read on the next line.
    knockOut->TakeDamage(1000.0f);
    EXPECT_TRUE(enemy->GetComponent<game::CheckLevelOnPunchingMission>()->IsInvoking("DestroyNow"));

    // The helicopter flies its path, which the mission knows, and the beam can wreck it.
    GameObject* helicopter = Child("Helicopter");
    ASSERT_NE(helicopter, nullptr);
    EXPECT_EQ(helicopter->tag, "Helicopter");
    // The spawn lists no components, so this one has to come from the maker itself.
    EXPECT_NE(helicopter->GetComponent<game::DestroyGameObject>(), nullptr);
    EXPECT_TRUE(mission.HelicopterPath);

    // The parked car collects coins and checkpoints like every vehicle.
    GameObject* parked = Child("ParkedHoverCar");
    ASSERT_NE(parked, nullptr);
    EXPECT_NE(parked->GetComponentInChildren<game::CollectCoins>(true), nullptr);

    // An unknown maker leaves an empty object, with a line saying so.
    EXPECT_NE(Child("Nothing"), nullptr);
    EXPECT_TRUE(Logged(log, "unknown maker \"teleporter\""));
}

TEST_F(ObjectivePiecesTest, EveryMissionHelicopterIsNamedForTheEyeBeamWhateverTheSpawnCallsIt) {
    engine::LogCapture log;
    Build(R"([
        {"make": "missionHelicopter", "name": "Chopper#", "place": "helipad.pad",
         "pattern": {"kind": "line", "to": "bank.roof", "count": 2}},
        {"template": "MissionHelicopter", "place": "bank.roof", "offset": [0, 30, 0]}
    ])");
    int helicopters = 0;
    // Walks the group's children instead of using Child(), because the helicopters share one name
    // and a search by name would give a single object.
    for (engine::Transform* child : group->transform()->children()) {
        const GameObject* o = child->gameObject();
        if (o->CompareTag("Helicopter")) {
            ++helicopters;
            EXPECT_EQ(o->name, "Helicopter");
        }
    }
    EXPECT_EQ(helicopters, 3) << "both made copies and the template's";
    // The "#" is numbered before the name is overruled, so the log speaks of "Chopper1" although
    // the object ends up as "Helicopter".
    EXPECT_TRUE(Logged(log, "\"Chopper1\" keeps the name \"Helicopter\""));
}

}  // namespace
}  // namespace content

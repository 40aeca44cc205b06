// The thirty mission files and the builder that makes the career mission groups from them.
#include "content/gameplay/MissionData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/ContentData.h"
#include "content/characters/PeopleTemplates.h"
#include "content/city/CityPlanner.h"
#include "content/gameplay/HudIconPainter.h"
#include "content/gameplay/MissionBuilder.h"
#include "content/models/ModelTemplates.h"
#include "missions/LevelsData.h"
#include "platform/anim/PathFollower.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/LogCapture.h"

namespace content {
namespace {

// The city is planned once, on the first call, and kept until the program ends, so the references
// and place pointers handed out by the tests below stay valid throughout.
const CityLayout& City() {
    static const CityLayout city = PlanCity(ParseCityConfig(DataFile("city.json")));
    return city;
}

// Every place a mission names, starts, spawns, intro points and routes included.
std::vector<std::string> PlacesOf(const MissionData& m) {
    // The start and the intro's focus go in unconditionally; the vehicle spot and a point's
    // look-at target are optional and are added only when the mission has them.
    std::vector<std::string> places = {m.start.place, m.intro.focus.place};
    if (m.carSpawnPoint) {
        places.push_back(m.carSpawnPoint->place);
    }
    for (const MissionIntro::Point& p : m.intro.points) {
        places.push_back(p.at.place);
        if (p.lookAt) {
            places.push_back(p.lookAt->place);
        }
    }
    for (const auto* list : {&m.spawns, &m.missionStart, &m.missionReal, &m.missionEnd}) {
        for (const MissionSpawn& s : *list) {
            places.push_back(s.spot.place);
        }
    }
    return places;
}

TEST(MissionDataTest, EveryMissionFileReadsCleanlyAndNamesPlacesTheCityHas) {
    for (int id = 1; id <= 30; ++id) {
        SCOPED_TRACE(MissionFileName(id));
        // A fresh capture for each mission, opened before the load, so a line logged for one file
        // is not charged to the next.
        engine::LogCapture log;
        const MissionData m = LoadMission(id);
        // The first line is read only when the check fails, because gtest evaluates the streamed
        // message on failure alone; with nothing logged there would be no front element to read.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_EQ(m.levelID, id);
        for (const std::string& place : PlacesOf(m)) {
            EXPECT_NE(City().FindPlace(place), nullptr) << place;
        }
        // A mission that starts riding says where its vehicle waits.
        EXPECT_EQ(m.carSpawnPoint.has_value(), m.UseHoverBike || m.UseHoverCar);
        EXPECT_GE(m.intro.points.size(), 2u);
    }
    // The missions the director and the interface treat specially.
    EXPECT_TRUE(LoadMission(3).UseHoverCar);
    EXPECT_TRUE(LoadMission(9).UseHoverBike);
    EXPECT_TRUE(LoadMission(7).IsEndAnimation);
    EXPECT_TRUE(LoadMission(17).intro.handOverAtEnd);
    EXPECT_EQ(LoadMission(1).spawns.size(), 2u);
}

// Each case pairs a text with the number of log lines it must cause, one for each fault. The third
// has three: a levelID of 9 where 5 is asked for, a string for a flag and an offset of two
// numbers. Text that is not JSON, or is not an object, counts as one fault.
TEST(MissionDataTest, BadDataKeepsItsDefaultsWithALogLine) {
    struct Case {
        const char* text;
        size_t lines;
    };
    for (const Case c :
         {Case{"not json", 1}, Case{"[1, 2]", 1},
          Case{R"({"levelID": 9, "UseHoverCar": "yes", "start": {"offset": [1, 2]}})", 3},
          Case{R"({"spawns": [4, {"template": "Coin", "roles": ["boss"]}]})", 2},
          Case{R"({"intro": {"seconds": -1, "points": 3}})", 2}}) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        const MissionData m = ParseMission(c.text, 5, "test.json");
        EXPECT_EQ(log.lines.size(), c.lines);
        // The id passed to the parser wins over the 9 written in the third case. The other checks
        // hold for all the cases, since a rejected value leaves the field as it was: seconds of -1
        // still reads back as 7.
        EXPECT_EQ(m.levelID, 5);
        EXPECT_FALSE(m.UseHoverCar);
        EXPECT_EQ(m.start.place, "start");
        EXPECT_EQ(m.start.offset, engine::Vector3());
        EXPECT_FLOAT_EQ(m.intro.seconds, 7.0f);
    }
}

// Whether a point lies inside one of the city's buildings (with a margin for the camera).
bool InsideBuilding(const engine::Vector3& p) {
    // The margin widens every tier's box on all six sides, and the bounds are exclusive. For a
    // tier from x = 10 to x = 20, a point at 8.5 counts as inside and one at 8 does not; over a
    // roof at 30, a camera at 31.5 is still too close.
    constexpr float kMargin = 2.0f;
    for (const Building& b : City().buildings) {
        for (const Tier& t : b.tiers) {
            if (p.x > t.rect.minX - kMargin && p.x < t.rect.maxX + kMargin &&
                p.z > t.rect.minZ - kMargin && p.z < t.rect.maxZ + kMargin &&
                p.y > t.bottom - kMargin && p.y < t.top + kMargin) {
                return true;
            }
        }
    }
    return false;
}

TEST(MissionDataTest, EveryIntroFliesClearOfTheBuildingsAndAboveTheGround) {
    engine::Runtime rt;
    // The missions' people and vehicles are built from the scene's templates.
    RegisterModelTemplates(rt);
    RegisterPeopleTemplates(rt);
    for (int id = 1; id <= 30; ++id) {
        rt.BeginBuild();
        engine::GameObject* group = BuildMissionGroup(rt, &City(), LoadMission(id), nullptr);
        rt.EndBuild();
        const auto* route = group->GetComponent<game::LevelsData>()
                                ->CameraPath->GetComponent<engine::PathFollower>();
        // The flight as the route follower flies it, curves included.
        for (int k = 0; k <= 200; ++k) {
            // Gives 201 evenly spaced samples with both ends included: a pass of 10 s is looked at
            // every 0.05 s, from 0 to 10.
            const float t = route->passDuration() * static_cast<float>(k) / 200.0f;
            const engine::Vector3 at = route->PositionAt(t);
            EXPECT_FALSE(InsideBuilding(at))
                << "mission " << id << " at " << t << " s: " << at.x << " " << at.y << " " << at.z;
            // The building check knows nothing of the ground, so the height needs a check of its
            // own.
            EXPECT_GT(at.y, 0.8f) << "mission " << id << " at " << t << " s";
        }
    }
}

// Builds a group from mission text written in the test, on the real city. gtest makes a new
// fixture for each test, so each one starts with an empty runtime.
class MissionBuilderTest : public ::testing::Test {
protected:
    engine::GameObject* Build(const std::string& text) {
        engine::Prefab coin{"Coin", [](engine::GameObject& root) { root.tag = "Coin"; }};
        // The template has to be registered before the build, because the mission text refers to
        // it by name.
        engine::Resources::Of(rt).Register(coin);
        rt.BeginBuild();
        // The id 4 agrees with the levelID in the test's text; a different one would add a log
        // line and upset the count the test makes.
        engine::GameObject* group =
            BuildMissionGroup(rt, &City(), ParseMission(text, 4, "test"), nullptr);
        rt.EndBuild();
        return group;
    }
    // Must outlive the group pointer that Build returns, which is why it is a member and not a
    // local of Build.
    engine::Runtime rt;
};

TEST_F(MissionBuilderTest, AGroupComesSwitchedOffWithItsDescriptorAndSpawnsWired) {
    engine::LogCapture log;
    engine::GameObject* group = Build(R"({
        "levelID": 4, "IsCheckPointLevel": true, "IsEndAnimation": true,
        "carSpawnPoint": {"place": "bank.entrance", "offset": [0, 0, -9], "heading": 90},
        "intro": {"seconds": 5, "handOverAtEnd": true, "focus": {"place": "bank"},
                  "points": [{"place": "bank", "offset": [0, 40, 60]}, {"place": "bank.entrance"}]},
        "spawns": [{"template": "Coin", "name": "First", "place": "bank.roof", "roles": ["checkPoint", "arrowTarget"]},
                   {"name": "Second", "place": "nowhere", "tag": "CheckPoint", "roles": ["checkPoint"]}],
        "missionReal": [{"template": "Coin", "place": "bank", "roles": ["peopleToHit"],
                         "components": [{"type": "NoSuchThing"}]}],
        "missionEnd": [{"name": "Wreckage", "active": false}]
    })");
    // Only these two are faults. A spawn without a template, such as Second, or without a place,
    // such as Wreckage, is accepted silently.
    ASSERT_EQ(log.lines.size(), 2u) << "the unknown place and the unknown component";
    EXPECT_EQ(group->name, "Level4");
    EXPECT_FALSE(group->activeSelf());
    auto* mission = group->GetComponent<game::LevelsData>();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->levelID, 4);
    EXPECT_TRUE(mission->IsCheckPointLevel);
    EXPECT_TRUE(mission->IsEndAnimation);
    // The checkpoints keep the order of the spawn list, and a bad place does not drop its spawn.
    ASSERT_EQ(mission->CheckPoints.size(), 2u);
    EXPECT_EQ(mission->CheckPoints[0]->name, "First");
    // First gives no tag of its own, so the one set by the template stays, while its name comes
    // from the mission text.
    EXPECT_EQ(mission->CheckPoints[0]->tag, "Coin");
    EXPECT_EQ(mission->CheckPoints[0]->transform()->position(),
              City().FindPlace("bank.roof")->position);
    EXPECT_EQ(mission->CheckPoints[1]->tag, "CheckPoint");
    // A place the city does not know falls back to the city's start.
    EXPECT_EQ(mission->CheckPoints[1]->transform()->position(),
              City().FindPlace("start")->position);
    // First has two roles and so appears in two lists; Second is a checkpoint only.
    ASSERT_EQ(mission->ArrowTargets.size(), 1u);
    ASSERT_EQ(mission->PeopleToHit.size(), 1u);
    // The unknown component is left out, but its object is still made, listed by role and parented
    // to its own phase.
    EXPECT_EQ(mission->PeopleToHit[0]->transform()->parent(), mission->missionReal->transform());
    // activeSelf reads an object's own switch and not its parents', so the first phase can be on
    // inside a group that is off.
    EXPECT_TRUE(mission->missionStart->activeSelf());
    EXPECT_FALSE(mission->missionReal->activeSelf());
    EXPECT_FALSE(mission->missionEnd->activeSelf());
    // Wreckage has its own switch off as well, so turning on the ending phase alone does not show
    // it.
    EXPECT_FALSE(mission->missionEnd->transform()->GetChild(0)->gameObject()->activeSelf());

    const Place& entrance = *City().FindPlace("bank.entrance");
    EXPECT_EQ(mission->carSpawnPoint->transform()->position(), entrance.Offset({0, 0, -9}));
    // The mission's heading is added to that of the place and wrapped into one turn: a place
    // facing 300 degrees would give 390, which reads back as 30.
    EXPECT_NEAR(mission->carSpawnPoint->transform()->eulerAngles().y,
                std::fmod(entrance.heading + 90.0f, 360.0f), 1e-3f);
    // The intro: a camera the route flies, over the establishing view.
    EXPECT_NE(mission->StartCamera->GetComponent<engine::Camera>(), nullptr);
    auto* route = mission->CameraPath->GetComponent<engine::PathFollower>();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->points.size(), 2u);
    EXPECT_FLOAT_EQ(route->duration, 5.0f);
    EXPECT_TRUE(route->playOnEnable);
    // Set because the text asks for handOverAtEnd; the test checks that a callback is there and
    // does not run it.
    EXPECT_TRUE(static_cast<bool>(route->onEnd));
}

TEST(HudIconTest, IconsAreInkedWithSmoothEdgesInsideTheirSquare) {
    HudIconPainter painter(64);
    painter.Disc({0, 0}, 0.515f);
    // The second disc takes ink away from the first, which leaves a ring.
    painter.Cut().Disc({0, 0}, 0.25f);
    const auto picture = painter.Add().Finish();
    // Stops the test on a wrong size, since the pixels read below are chosen for a 64 pixel
    // square.
    ASSERT_EQ(picture->width(), 64);
    EXPECT_FLOAT_EQ(picture->GetPixel(32, 32).a, 0.0f) << "cut out";
    // About 12 pixels right of the centre: beyond the hole, short of the outer rim.
    EXPECT_FLOAT_EQ(picture->GetPixel(44, 32).a, 1.0f) << "in the ring";
    EXPECT_FLOAT_EQ(picture->GetPixel(1, 1).a, 0.0f) << "the margin";
    // The edge fades over about a pixel.
    bool partial = false;
    // Walks from the centre to the right border and so crosses both rims of the ring. One pixel of
    // in-between alpha is enough; hard edges would give only 0 and 1.
    for (int x = 32; x < 64; ++x) {
        const float a = picture->GetPixel(x, 32).a;
        partial = partial || (a > 0.05f && a < 0.95f);
    }
    EXPECT_TRUE(partial);
}

}  // namespace
}  // namespace content

// Missions 16 to 30 built from their files on the planned city: every piece stands on the
// ground or on a roof and never inside a building, and each mission holds what its counter
// needs to be won (the cars, people, coins, helicopter or special checkpoint its rules count).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "city/WayPointsMovement.h"
#include "content/ContentData.h"
#include "content/characters/PeopleTemplates.h"
#include "content/city/CityPlanner.h"
#include "content/gameplay/MissionBuilder.h"
#include "content/gameplay/MissionCalls.h"
#include "content/gameplay/MissionData.h"
#include "content/models/ModelTemplates.h"
#include "core/DataProvider.h"
#include "freezing/CarIce.h"
#include "missions/CheckLevelOnPunchingMission.h"
#include "missions/DestroyGameObject.h"
#include "missions/DestroyHuman.h"
#include "missions/LevelsData.h"
#include "platform/anim/PathFollower.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/LogCapture.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

const CityLayout& City() {
    static const CityLayout city = PlanCity(ParseCityConfig(DataFile("city.json")));
    return city;
}

// The height one stands at over (x, z): a building's roof, a raised block, or the road.
float SupportAt(float x, float z) {
    float top = 0.0f;
    for (const Building& b : City().buildings) {
        for (const Tier& t : b.tiers) {
            if (t.rect.Contains(x, z)) {
                top = std::max(top, t.top);
            }
        }
    }
    if (top > 0.0f) {
        return top;
    }
    for (const Block& block : City().blocks) {
        if (block.slab.Contains(x, z)) {
            return City().streets.kerbHeight;
        }
    }
    return City().waterfront.promenade.Contains(x, z) ? City().waterfront.promenadeHeight : 0.0f;
}

// Inside the walls of a building (its roof is outside).
bool InsideBuilding(const Vector3& p, float margin) {
    for (const Building& b : City().buildings) {
        for (const Tier& t : b.tiers) {
            if (t.rect.Inset(-margin).Contains(p.x, p.z) && p.y > t.bottom + 0.05f &&
                p.y < t.top - 0.05f) {
                return true;
            }
        }
    }
    return false;
}

bool OnRoad(const Vector3& p) {
    for (const Block& block : City().blocks) {
        if (block.slab.Contains(p.x, p.z)) {
            return false;
        }
    }
    return City().land.Contains(p.x, p.z) && SupportAt(p.x, p.z) == 0.0f;
}

// What a mission's rules count, read from the pieces of its group.
struct Tally {
    int targetCars = 0;  // "GangsterCar" / "KidnapperCar"
    int blowUpCars = 0;  // of those, ones the eye fire or the rope can blow up
    int ramCars = 0;     // of those, ones hover-car rams stop
    int kidnappers = 0;
    int people = 0;  // tagged "Enemy" and named "Enemy"/"EnemyWalking"
    int coins = 0;
    int helicopters = 0;
    int specialCheckpoints = 0;
    int rescued = 0;  // "Man" and "Girl" waiting
};

class MissionContentBTest : public ::testing::Test {
protected:
    MissionContentBTest() {
        game::LevelsData::Instance = nullptr;
        RegisterModelTemplates(rt);
        RegisterPeopleTemplates(rt);
    }
    ~MissionContentBTest() override { game::LevelsData::Instance = nullptr; }

    GameObject* Build(const MissionData& data) {
        rt.BeginBuild();
        GameObject* group = BuildMissionGroup(rt, &City(), data, nullptr);
        rt.EndBuild();
        return group;
    }

    // The pieces a mission places: the group's children and those of its three set-ups,
    // without the intro, the vehicle's pose and the routes the cars follow.
    static std::vector<GameObject*> Pieces(GameObject* group) {
        std::vector<GameObject*> out;
        auto take = [&out](engine::Transform* parent) {
            for (engine::Transform* child : parent->children()) {
                GameObject* o = child->gameObject();
                const std::string& n = o->name;
                if (n == "StartCamera" || n == "CameraPath" || n == "carSpawnPoint" ||
                    n == "missionStart" || n == "missionReal" || n == "missionEnd" ||
                    n.find("Route") != std::string::npos || n == "HelicopterPath") {
                    continue;
                }
                out.push_back(o);
            }
        };
        take(group->transform());
        for (const char* set : {"missionStart", "missionReal", "missionEnd"}) {
            take(group->transform()->Find(set));
        }
        return out;
    }

    static Tally Count(const std::vector<GameObject*>& pieces) {
        Tally t;
        for (GameObject* o : pieces) {
            if (o->name == "GangsterCar" || o->name == "KidnapperCar") {
                ++t.targetCars;
                t.blowUpCars += o->GetComponent<game::DestroyGameObject>() != nullptr;
                const auto* ice = o->GetComponent<game::CarIce>();
                t.ramCars += ice != nullptr && ice->hitByCar;
                t.kidnappers += o->name == "KidnapperCar";
            }
            if (o->CompareTag("Enemy") && (o->name == "Enemy" || o->name == "EnemyWalking")) {
                ++t.people;
            }
            t.coins += o->CompareTag("Coin");
            t.helicopters += o->name == "Helicopter" && o->CompareTag("Helicopter");
            t.specialCheckpoints += o->name == "CheckPoint212" && o->CompareTag("CheckPoint");
            t.rescued += o->name == "Man" || o->name == "Girl";
        }
        return t;
    }

    // Every piece in the city, out of the walls, standing on what is under it.
    static void ExpectStanding(const std::vector<GameObject*>& pieces) {
        for (GameObject* o : pieces) {
            const Vector3 p = o->transform()->position();
            SCOPED_TRACE(o->name + " at " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                         std::to_string(p.z));
            EXPECT_TRUE(City().bounds.Contains(p.x, p.z));
            if (o->CompareTag("Helicopter")) {
                continue;  // its flight is checked on its path
            }
            EXPECT_FALSE(InsideBuilding(p, 0.3f));
            if (o->name.rfind("FireSpot", 0) == 0) {
                continue;  // in a window of the facade
            }
            const float above = p.y - SupportAt(p.x, p.z);
            // Coins float over the streets and along the ramps' jumps; the rest stands.
            const float highest = o->CompareTag("Coin") ? 6.5f : 1.2f;
            EXPECT_GE(above, -0.15f);
            EXPECT_LE(above, highest);
        }
    }

    // What a mission's counter needs, and where its pieces stand.
    void ExpectWinnable(const MissionData& data, bool arrow) {
        const auto catalogue = game::DataProvider::GetLevelsDataList();
        const game::LevelItem& level = *catalogue[static_cast<size_t>(data.levelID - 1)];
        engine::LogCapture log;
        GameObject* group = Build(data);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        const auto* mission = group->GetComponent<game::LevelsData>();
        const std::vector<GameObject*> pieces = Pieces(group);
        ExpectStanding(pieces);
        const Tally t = Count(pieces);
        // The cars drive the roads.
        for (GameObject* o : pieces) {
            if (const auto* route = o->GetComponent<game::WayPointsMovement>()) {
                for (const auto& point : route->waypoint) {
                    EXPECT_TRUE(OnRoad(point->transform()->position())) << o->name;
                }
            }
        }

        // The counter the interface shows and what feeds it.
        if (mission->IsCarsHitLevel) {
            EXPECT_GE(t.targetCars, level.TotalCarsToHit);
            // Blown up (16, 17, 21), rammed down (16, 26) or the kidnapper's bar (18).
            EXPECT_GE(t.blowUpCars + t.ramCars + t.kidnappers, level.TotalCarsToHit);
        } else if (mission->IsEnemyHitLevel) {
            EXPECT_GE(t.people, level.TotalPeopleToHit);
        } else if (mission->IsStuntLevel) {
            // Only a vehicle's coin that makes the sum equal the target wins: spares for misses.
            EXPECT_GE(t.coins * 50, level.CashToCollect + 500);
        } else if (mission->IsHelicopterHitLevel) {
            EXPECT_EQ(t.helicopters, 1);
        } else if (mission->IsRescueLevel) {
            EXPECT_EQ(t.specialCheckpoints, 1) << "the hospital's door wins it";
            EXPECT_EQ(t.rescued, 2);
        }
        EXPECT_EQ(!mission->ArrowTargets.empty(), arrow);
        for (const auto& target : mission->PeopleToHit) {
            EXPECT_NE(target->GetComponent<game::DestroyGameObject>(), nullptr) << target->name;
        }
        // A mission that starts in the car starts on the road; a chase without one has a
        // hover car waiting.
        if (data.UseHoverCar || data.UseHoverBike) {
            EXPECT_TRUE(OnRoad(mission->carSpawnPoint->transform()->position()));
        } else if (t.ramCars + t.kidnappers > 0) {
            EXPECT_NE(group->transform()->Find("ParkedHoverCar"), nullptr);
        }
        // The hero's start: out of the walls, on what is under it.
        const MissionPose start = ResolveSpot(&City(), data.start);
        EXPECT_FALSE(InsideBuilding(start.position, 0.3f));
        EXPECT_NEAR(start.position.y, SupportAt(start.position.x, start.position.z), 0.25f);
    }

    engine::Runtime rt;
};

// The missions the director shows the guidance arrow in.
bool ShowsArrow(int id) {
    for (int shown : {16, 17, 18, 21, 26, 28}) {
        if (id == shown) {
            return true;
        }
    }
    return false;
}

TEST_F(MissionContentBTest, EachMissionStandsInTheCityWithWhatItsCounterNeeds) {
    for (int id = 16; id <= 30; ++id) {
        SCOPED_TRACE("mission " + std::to_string(id));
        ExpectWinnable(LoadMission(id), ShowsArrow(id));
    }
}

TEST_F(MissionContentBTest, EachCallIsAWinnableMissionAroundTheStartItsHeroIsBroughtTo) {
    engine::LogCapture log;
    const std::vector<CallMission> calls = LoadCallMissions();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    // The director draws from the first twelve.
    ASSERT_GE(calls.size(), 12u);
    std::set<int> missions;
    for (const CallMission& call : calls) {
        SCOPED_TRACE(call.file);
        missions.insert(call.data.levelID);
        ExpectWinnable(call.data, ShowsArrow(call.data.levelID));
        // A call brings the hero to the start of the career mission it plays: its set-up is
        // round there.
        const MissionPose hero = ResolveSpot(&City(), LoadMission(call.data.levelID).start);
        for (GameObject* o : Pieces(Build(call.data))) {
            const Vector3 d = o->transform()->position() - hero.position;
            EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), 260.0f) << o->name;
        }
    }
    EXPECT_GE(missions.size(), 12u) << "twelve different tasks at least";
}

TEST_F(MissionContentBTest, TheHelicopterFliesClearOfTheTowersAndComesWithinTheIcesReach) {
    GameObject* group = Build(LoadMission(28));
    const auto* helicopter = group->transform()->Find("Helicopter");
    ASSERT_NE(helicopter, nullptr);
    ASSERT_TRUE(group->GetComponent<game::LevelsData>()->HelicopterPath);
    const auto* route = helicopter->gameObject()->GetComponent<engine::PathFollower>();
    ASSERT_NE(route, nullptr);
    float lowest = 1e9f;
    for (int k = 0; k <= 400; ++k) {
        const float t = route->passDuration() * static_cast<float>(k) / 400.0f;
        const Vector3 at = route->PositionAt(t);
        EXPECT_FALSE(InsideBuilding(at, 4.0f)) << t << " s: " << at.x << " " << at.y << " " << at.z;
        lowest = std::min(lowest, at.y - SupportAt(at.x, at.z));
    }
    // Low enough for a throw of the ice from the street (50 m from the camera).
    EXPECT_LT(lowest, 40.0f);
}

}  // namespace
}  // namespace content

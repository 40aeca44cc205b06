// The content of the first fifteen career missions, each built from its file on the planned
// city: every piece a player has to reach stands on a street, a sidewalk, a roof or a facade
// (never inside a building), cars drive on the streets and people walk on sidewalks, and the
// mission holds what its rules count, as many as the counter asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "city/GangsterWalk.h"
#include "city/WayPointsMovement.h"
#include "content/ContentData.h"
#include "content/characters/PeopleTemplates.h"
#include "content/city/CityPlanner.h"
#include "content/gameplay/MissionBuilder.h"
#include "content/gameplay/MissionData.h"
#include "content/models/ModelTemplates.h"
#include "core/DataProvider.h"
#include "freezing/CarIce.h"
#include "missions/CheckLevelOnPunchingMission.h"
#include "missions/DestroyGameObject.h"
#include "missions/DestroyHuman.h"
#include "missions/LevelsData.h"
#include "missions/StopFire.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

const CityLayout& City() {
    static const CityLayout city = PlanCity(ParseCityConfig(DataFile("city.json")));
    return city;
}

// The counts the director forces when these missions start, over the catalogue's.
game::LevelItem Targets(int id) {
    game::LevelItem level = *game::DataProvider::GetLevelsDataList()[static_cast<size_t>(id - 1)];
    if (id == 3 || id == 9 || id == 10 || id == 12) {
        level.TotalCarsToHit = 1;
    }
    if (id == 4 || id == 11 || id == 13 || id == 15) {
        level.TotalCheckPoints = 3;
    }
    if (id == 7) {
        level.TotalCheckPoints = 12;
    }
    return level;
}

bool ShowsArrow(int id) {
    for (int shown : {1, 2, 3, 4, 5, 7, 9, 11, 12, 13, 15}) {
        if (shown == id) {
            return true;
        }
    }
    return false;
}

// The highest tier of any building over a ground point, or null.
const Tier* TierOver(float x, float z, float margin = 0.0f) {
    const Tier* best = nullptr;
    for (const Building& b : City().buildings) {
        for (const Tier& t : b.tiers) {
            if (x > t.rect.minX - margin && x < t.rect.maxX + margin && z > t.rect.minZ - margin &&
                z < t.rect.maxZ + margin && (best == nullptr || t.top > best->top)) {
                best = &t;
            }
        }
    }
    return best;
}

bool OnBlock(const Vector3& p) {
    for (const Block& b : City().blocks) {
        if (b.slab.Contains(p.x, p.z)) {
            return true;
        }
    }
    return false;
}

// Where a piece a player must reach may stand: on a roof (its feet on the top of the highest
// tier under it), by a facade (a window's fire, just outside a wall), or on open ground
// (street, sidewalk, square or promenade) with no building over it.
std::string Footing(const Vector3& p) {
    if (!City().bounds.Contains(p.x, p.z)) {
        return "outside the city";
    }
    if (const Tier* roof = TierOver(p.x, p.z)) {
        return std::fabs(p.y - roof->top) < 1.6f ? "" : "inside a building";
    }
    if (p.y < 3.0f) {
        return "";
    }
    const Tier* wall = TierOver(p.x, p.z, 1.5f);
    return wall != nullptr && p.y < wall->top ? "" : "in the air";
}

void Walk(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    for (engine::Transform* child : o.transform()->children()) {
        Walk(*child->gameObject(), visit);
    }
}

struct Pieces {
    std::vector<GameObject*> all;  // everything below that a player goes for
    std::vector<GameObject*> people, fires, cars, coins, helicopters;
};

Pieces Find(GameObject& group) {
    Pieces found;
    Walk(group, [&found](GameObject& o) {
        std::vector<GameObject*>* kind = nullptr;
        if (o.name == "Enemy" && o.tag == "Enemy") {
            kind = &found.people;
        } else if (o.GetComponent<game::StopFire>() != nullptr) {
            kind = &found.fires;
        } else if (o.GetComponent<game::WayPointsMovement>() != nullptr) {
            kind = &found.cars;
        } else if (o.tag == "Coin") {
            kind = &found.coins;
        } else if (o.name == "Helicopter") {
            kind = &found.helicopters;
        }
        if (kind != nullptr) {
            kind->push_back(&o);
            found.all.push_back(&o);
        }
    });
    return found;
}

class MissionContentTest : public ::testing::Test {
protected:
    MissionContentTest() {
        game::LevelsData::Instance = nullptr;
        RegisterModelTemplates(rt);
        RegisterPeopleTemplates(rt);
    }
    ~MissionContentTest() override { game::LevelsData::Instance = nullptr; }

    GameObject* Build(int id) {
        rt.BeginBuild();
        GameObject* group = BuildMissionGroup(rt, &City(), LoadMission(id), nullptr);
        rt.EndBuild();
        return group;
    }

    engine::Runtime rt;
};

TEST_F(MissionContentTest, EveryPieceStandsWhereAPlayerCanReachIt) {
    for (int id = 1; id <= 15; ++id) {
        SCOPED_TRACE("mission " + std::to_string(id));
        GameObject* group = Build(id);
        const auto& mission = *group->GetComponent<game::LevelsData>();
        Pieces pieces = Find(*group);
        for (const auto& target : mission.CheckPoints) {
            pieces.all.push_back(target.get());
        }
        for (GameObject* o : pieces.all) {
            const Vector3 at = o->transform()->position();
            EXPECT_EQ(Footing(at), "") << o->name << " at " << at.x << " " << at.y << " " << at.z;
        }
        // Cars keep to the streets, people patrol the sidewalks.
        for (GameObject* car : pieces.cars) {
            for (const auto& point : car->GetComponent<game::WayPointsMovement>()->waypoint) {
                const Vector3 p = point->transform()->position();
                EXPECT_FALSE(OnBlock(p))
                    << car->name << " drives over a block at " << p.x << " " << p.z;
            }
        }
        for (GameObject* person : pieces.people) {
            if (auto* walk = person->GetComponent<game::GangsterWalk>()) {
                for (const auto& point : walk->points) {
                    const Vector3 p = point->transform()->position();
                    EXPECT_TRUE(OnBlock(p) && TierOver(p.x, p.z) == nullptr)
                        << "a patrol point off the sidewalk at " << p.x << " " << p.z;
                }
            }
        }
        // What is collected by touch waits clear of where the hero or the ready vehicle starts,
        // so nothing is taken before the player moves.
        const MissionData data = LoadMission(id);
        std::vector<Vector3> starts = {ResolveSpot(&City(), data.start).position};
        if (data.carSpawnPoint) {
            starts.push_back(ResolveSpot(&City(), *data.carSpawnPoint).position);
            EXPECT_FALSE(OnBlock(starts.back())) << "the ready vehicle waits on the street";
        }
        for (GameObject* coin : pieces.coins) {
            for (const Vector3& s : starts) {
                EXPECT_GT((coin->transform()->position() - s).magnitude(), 4.0f);
            }
        }
        for (const auto& checkpoint : mission.CheckPoints) {
            for (const Vector3& s : starts) {
                EXPECT_GT((checkpoint->transform()->position() - s).magnitude(), 6.0f);
            }
        }
        rt.Destroy(group);
        rt.Frame(0.02f);
    }
}

TEST_F(MissionContentTest, EachMissionHoldsWhatItsRulesCount) {
    for (int id = 1; id <= 15; ++id) {
        SCOPED_TRACE("mission " + std::to_string(id));
        GameObject* group = Build(id);
        const auto& mission = *group->GetComponent<game::LevelsData>();
        const game::LevelItem level = Targets(id);
        const Pieces pieces = Find(*group);
        if (mission.IsCheckPointLevel) {
            // The walk ends on the last of the checkpoints the counter announces; only the
            // first is lit at the start, the arrow leads through them in order.
            ASSERT_EQ(static_cast<int>(mission.CheckPoints.size()), level.TotalCheckPoints);
            for (size_t k = 0; k < mission.CheckPoints.size(); ++k) {
                EXPECT_EQ(mission.CheckPoints[k]->activeSelf(), k == 0) << k;
                ASSERT_LT(k, mission.ArrowTargets.size());
                EXPECT_EQ(mission.ArrowTargets[k].get(), mission.CheckPoints[k].get());
            }
        }
        if (mission.IsEnemyHitLevel) {
            // Each one a knock-out, a burn or the ice counts, at least as many as the target.
            int countable = static_cast<int>(pieces.fires.size());
            for (GameObject* person : pieces.people) {
                if (person->GetComponent<game::CheckLevelOnPunchingMission>() != nullptr) {
                    ++countable;
                }
            }
            EXPECT_GE(countable, level.TotalPeopleToHit);
        }
        if (mission.IsCarsHitLevel) {
            // The target cars are named the way the freeze and the rams count them.
            int targets = 0;
            for (GameObject* car : pieces.cars) {
                EXPECT_EQ(car->name, "GangsterCar");
                EXPECT_NE(car->GetComponent<game::CarIce>(), nullptr);
                EXPECT_NE(car->GetComponent<game::DestroyGameObject>(), nullptr);
                ++targets;
                if (mission.UseHoverCar) {
                    EXPECT_TRUE(car->GetComponent<game::CarIce>()->hitByCar);
                }
            }
            EXPECT_GE(targets, level.TotalCarsToHit);
            // Missions 3, 8, 9, 10 and 12 bring their cars in with the playing set-up.
            for (GameObject* car : pieces.cars) {
                EXPECT_EQ(car->transform()->parent(), mission.missionReal->transform());
            }
            // A chase from the ready vehicle starts with the car a little way ahead of it, down
            // the street it faces, driving on away from it.
            if (mission.UseHoverCar || mission.UseHoverBike) {
                const engine::Transform* seat = mission.carSpawnPoint->transform();
                for (GameObject* car : pieces.cars) {
                    const auto& route = car->GetComponent<game::WayPointsMovement>()->waypoint;
                    ASSERT_GE(route.size(), 2u);
                    const Vector3 ahead = car->transform()->position() - seat->position();
                    const Vector3 away = route[1]->transform()->position() - seat->position();
                    EXPECT_LT(ahead.magnitude(), 40.0f);
                    EXPECT_GT(Vector3::Dot(ahead, seat->forward()), 0.9f * ahead.magnitude());
                    EXPECT_GT(away.magnitude(), ahead.magnitude() + 50.0f);
                }
            }
        }
        if (mission.IsStuntLevel) {
            EXPECT_GE(static_cast<int>(pieces.coins.size()) * 50, level.CashToCollect);
        }
        if (ShowsArrow(id)) {
            EXPECT_FALSE(mission.ArrowTargets.empty());
        }
        for (const auto& target : mission.PeopleToHit) {
            EXPECT_NE(target->GetComponent<game::DestroyGameObject>(), nullptr);
        }
        rt.Destroy(group);
        rt.Frame(0.02f);
    }
}

TEST_F(MissionContentTest, TheBombVansEndingHasABlastForEachVan) {
    GameObject* group = Build(7);
    const auto& mission = *group->GetComponent<game::LevelsData>();
    ASSERT_EQ(mission.PeopleToHit.size(), 4u);
    ASSERT_GT(mission.missionEnd->transform()->childCount(), 0);
    const engine::Transform* blasts = mission.missionEnd->transform()->GetChild(0);
    ASSERT_EQ(blasts->childCount(), 4);
    // The time-up ending switches off the blast of a van already dealt with, by its index.
    for (int k = 0; k < 4; ++k) {
        const Vector3 van = mission.PeopleToHit[static_cast<size_t>(k)]->transform()->position();
        const Vector3 blast = blasts->GetChild(k)->position();
        EXPECT_LT((Vector3(van.x, 0, van.z) - Vector3(blast.x, 0, blast.z)).magnitude(), 1.0f);
        EXPECT_EQ(mission.PeopleToHit[static_cast<size_t>(k)]->name, "GangsterCar");
    }
}

}  // namespace
}  // namespace content

// City life in the real gameplay scene, reached through the menu into free roaming as a
// player goes: the streets stay busy round the hero wherever it goes, every agent stays on
// the navigation mesh, cars drive their rings, a yanked car drives again, and the same run
// gives the same city.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "city/CityPopulation.h"
#include "city/Patrol.h"
#include "city/PedestrianWalk.h"
#include "city/WayPointsMovement.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/CityData.h"
#include "content/gameplay/CityLifeVehicles.h"
#include "freezing/CarIce.h"
#include "hero/GlacivarPlayer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MenuPath.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = testing::HeadlessGame::kFrame;

// The game without a window in a data directory of its own, in free roaming.
class Roaming {
public:
    explicit Roaming(const std::string& name) : game_("citylife-" + name) {
        game_.Play(testing::MenuPathScript(testing::FreeRoaming()), "menu");
    }

    engine::Runtime& rt() { return game_.runtime(); }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) {
            rt().Frame(kStep);
        }
    }
    CityPopulation* life() { return rt().FindObjectOfType<CityPopulation>(); }
    const content::CityLayout* city() { return content::CityData::Find(rt()); }
    GameObject* hero() {
        return GlacivarPlayer::Instance != nullptr ? GlacivarPlayer::Instance->gameObject()
                                                   : nullptr;
    }
    void Teleport(const Vector3& at) { hero()->transform()->SetPosition(at); }

    // What is in play of the pools, with their agents.
    template <class T>
    std::vector<T*> InPlay() {
        return rt().FindObjectsOfType<T>();
    }

private:
    testing::HeadlessGame game_;
};

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class CityLifeSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { world_ = new Roaming("scene"); }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }
    static Roaming& world() { return *world_; }

    static Roaming* world_;
};
Roaming* CityLifeSceneTest::world_ = nullptr;

TEST_F(CityLifeSceneTest, TheStreetsStayBusyRoundTheHeroWhereverItGoes) {
    Roaming& w = world();
    ASSERT_NE(w.hero(), nullptr);
    CityPopulation* life = w.life();
    ASSERT_NE(life, nullptr);
    const content::CityLayout* city = w.city();
    std::vector<Vector3> stops;
    for (const char* name : {"start", "crossing.4.4", "bank.entrance", "crossing.1.6", "start"}) {
        const content::Place* p = city->FindPlace(name);
        ASSERT_NE(p, nullptr) << name;
        stops.push_back(p->position);
    }
    const float driven = life->metresDriven();
    for (const Vector3& stop : stops) {
        w.Teleport(stop + Vector3(0.0f, 0.2f, 0.0f));
        w.Run(12.0);  // the pool brings the streets round the new place into play
        for (int sample = 0; sample < 6; ++sample) {
            w.Run(5.0);
            if (std::getenv("CITYLIFE_TRACE") != nullptr) {
                std::printf("at %.0f %.0f: cars %d (%d near), walkers %d (%d near)\n", stop.x,
                            stop.z, life->carsActive(), life->carsNear(), life->walkersActive(),
                            life->walkersNear());
            }
            EXPECT_GE(life->carsActive(), life->carsWanted * 8 / 10)
                << "at " << stop.x << ", " << stop.z;
            EXPECT_GE(life->walkersActive(), life->walkersWanted * 7 / 10)
                << "at " << stop.x << ", " << stop.z;
            // Round the hero itself, not only somewhere in the radius.
            EXPECT_GE(life->carsNear(), 8);
            EXPECT_GE(life->walkersNear(), 10);
            EXPECT_EQ(life->agentsOffMesh(), 0);
            const Vector3 focus = life->view().position();
            const float radius = life->outerRadius();
            for (engine::NavMeshAgent* agent : w.InPlay<engine::NavMeshAgent>()) {
                const GameObject* o = agent->gameObject();
                const Vector3 p = o->transform()->position();
                const auto* patrol = o->GetComponent<Patrol>();
                const auto* walk = o->GetComponent<PedestrianWalk>();
                const bool thrown = (patrol != nullptr && patrol->CanMoveToPlayer) ||
                                    (walk != nullptr && walk->CanMoveToPlayer);
                if (patrol == nullptr && walk == nullptr) {
                    continue;  // the city's other people
                }
                if (!thrown) {
                    EXPECT_TRUE(agent->isOnNavMesh()) << o->path();
                }
                EXPECT_LT(Flat(p, focus), radius + 20.0f) << o->path();
                EXPECT_GT(p.y, -1.0f) << o->path();
            }
        }
    }
    // Round the rings: every car in play has driven, about 30 s of a car at city speed each.
    EXPECT_GT(life->metresDriven() - driven, 30.0f * 150.0f * 5.0f * 0.5f);
}

TEST_F(CityLifeSceneTest, CarsMoveOnAlongTheirRings) {
    Roaming& w = world();
    std::vector<std::pair<Patrol*, int>> before;
    for (Patrol* p : w.InPlay<Patrol>()) {
        before.emplace_back(p, p->destPoint);
    }
    ASSERT_GT(before.size(), 10u);
    w.Run(10.0);
    int onward = 0, still = 0;
    for (auto [p, dest] : before) {
        if (p->isActiveAndEnabled()) {
            (p->destPoint != dest ? onward : still) += 1;
        }
    }
    // Waiting in a queue or at a crossing is fine; most have reached further waypoints.
    EXPECT_GT(onward, 3 * still) << onward << " moved on, " << still << " did not";
}

TEST_F(CityLifeSceneTest, AYankedTrafficCarFliesAtTheHeroAndDrivesOnAgain) {
    Roaming& w = world();
    const Vector3 hero = w.hero()->transform()->position();
    Patrol* car = nullptr;
    for (Patrol* p : w.InPlay<Patrol>()) {
        const float d = Flat(p->transform()->position(), hero);
        if (d > 10.0f && d < 60.0f &&
            (car == nullptr || d < Flat(car->transform()->position(), hero))) {
            car = p;
        }
    }
    ASSERT_NE(car, nullptr);
    const engine::Ref<Patrol> ref(car);
    const Vector3 from = car->transform()->position();
    car->MoveToPlayer(hero, from + Vector3(0.0f, 0.8f, 0.0f));
    w.Run(1.0);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(car->CanMoveToPlayer);
    EXPECT_LT(Flat(car->transform()->position(), hero), Flat(from, hero));  // pulled at the hero
    w.Run(4.0);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(car->CanMoveToPlayer);
    EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->isKinematic);
    const Vector3 landed = car->transform()->position();
    w.Run(6.0);
    // Driving its ring again, or taken back out of sight if it landed where it cannot.
    if (ref && car->gameObject()->activeInHierarchy()) {
        EXPECT_TRUE(car->GetComponent<engine::NavMeshAgent>()->isOnNavMesh());
        EXPECT_GT(Flat(car->transform()->position(), landed), 5.0f);
    }
}

TEST_F(CityLifeSceneTest, AYankedGangsterCarIsBackOnItsRouteAtItsRidingHeight) {
    Roaming& w = world();
    const content::CityLayout* city = w.city();
    const Vector3 hero = w.hero()->transform()->position();
    // The ring point nearest the hero, and the gangster car put there.
    const content::WayPointLoop* ring = nullptr;
    int start = 0;
    float best = 1e9f;
    for (const content::WayPointLoop& r : city->rings) {
        for (size_t i = 0; i < r.points.size(); ++i) {
            const float d = Flat(r.points[i], hero);
            if (d > 15.0f && d < best) {
                best = d;
                ring = &r;
                start = static_cast<int>(i);
            }
        }
    }
    ASSERT_NE(ring, nullptr);
    GameObject* car = content::PlaceGangsterCar(w.rt(), nullptr, ring->objects, start, {});
    auto* drive = car->GetComponent<WayPointsMovement>();
    w.Run(1.0);
    drive->MoveToPlayer(hero, car->transform()->position());
    w.Run(3.2);
    EXPECT_FALSE(drive->CanMoveToPlayer);
    // Put back on the road a second after it drives again, wherever it came down.
    for (int i = 0; i < 120 && drive->IsInvoking("ResetPosition"); ++i) {
        w.Run(kStep);
    }
    EXPECT_NEAR(car->transform()->position().y, 0.92f, 0.02f);
    const Vector3 back = car->transform()->position();
    w.Run(3.0);
    EXPECT_GT(Flat(car->transform()->position(), back), 5.0f);  // driving its route again
    w.rt().Destroy(car);
    w.Run(0.1);
}

TEST_F(CityLifeSceneTest, AnEngineSwitchedOffOrPutAwayIsNeverAskedToPlay) {
    Roaming& w = world();
    CityPopulation* life = w.life();
    ASSERT_NE(life, nullptr);
    // The two cars in play nearest the camera: one frozen right in front of it, where its
    // engine would be the loudest, and one fallen out of the world behind it, which the pool
    // takes back at its next check while it is still within hearing.
    const Vector3 eye = life->view().position();
    std::vector<Patrol*> cars = w.InPlay<Patrol>();
    ASSERT_GE(cars.size(), 2u);
    std::partial_sort(cars.begin(), cars.begin() + 2, cars.end(), [&](Patrol* a, Patrol* b) {
        return Flat(a->transform()->position(), eye) < Flat(b->transform()->position(), eye);
    });
    Vector3 ahead = life->view().forward();
    ahead.y = 0.0f;
    ahead = ahead.normalized();
    auto* ice = cars[0]->GetComponent<CarIce>();
    ASSERT_NE(ice, nullptr);
    ice->FreezeThis();
    cars[0]->transform()->SetPosition(
        eye + ahead * 8.0f + Vector3(0.0f, cars[0]->transform()->position().y - eye.y, 0.0f));
    cars[1]->GetComponent<engine::NavMeshAgent>()->SetEnabled(false);
    cars[1]->transform()->SetPosition(eye - ahead * 20.0f + Vector3(0.0f, -40.0f - eye.y, 0.0f));
    const int recycled = life->recycled();
    engine::LogCapture log;
    w.Run(2.0);
    int refused = 0;
    for (const std::string& line : log.lines) {
        refused += line.find("cannot play a disabled audio source") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(refused, 0);
    EXPECT_GT(life->recycled(), recycled) << "the fallen one was taken back";
    w.Run(2.0);  // the frozen one goes with the ice
}

// The same script gives the same city, car for car.
TEST(CityLifeDeterminismTest, TheSameRunGivesTheSameTraffic) {
    std::vector<Vector3> runs[2];
    for (auto& positions : runs) {
        Roaming w("determinism");
        w.Run(20.0);
        for (Patrol* p : w.InPlay<Patrol>()) {
            positions.push_back(p->transform()->position());
        }
        for (PedestrianWalk* p : w.InPlay<PedestrianWalk>()) {
            positions.push_back(p->transform()->position());
        }
    }
    ASSERT_FALSE(runs[0].empty());
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i], runs[1][i]) << i;
    }
}

}  // namespace
}  // namespace game

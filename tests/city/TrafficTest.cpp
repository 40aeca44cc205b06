// Traffic cars on their rings, gangster cars on their routes and the traffic-AI car: driving,
// the rope's yank with its delayed recovery, and what they report to the mission.
#include <cmath>

#include "city/MoveTowardsPlayer.h"
#include "city/Patrol.h"
#include "city/WayPointsMovement.h"
#include "platform/kits/ContactDamage.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Resources.h"
#include "tests/city/CityFixture.h"

namespace game::testing {
namespace {

// Drives the three kinds of car along their waypoints in simulated time, then yanks, freezes or
// destroys them and checks the recovery. A test builds a route and a car, lets it drive, calls the
// yank on the car's own movement component, and advances the clock to just before and just after
// each delayed call is due. A rope is drawn before a yank where its release is checked. The
// mission tests select a mission and read the count kept by the shared director.
class TrafficTest : public CityFixture {
protected:
    // `start` is an index into the ring. An empty ring is allowed too and gives a car with nowhere
    // to go.
    GameObject* TrafficCar(const content::WayPointList& ring, int start = 0) {
        content::TrafficCarSpec setup;
        setup.model = "Sedan";
        setup.cruiseSpeed = 10.0f;
        return content::PlaceTrafficCar(runtime, nullptr, ring, start, setup);
    }
    // By default the car does not pause at its waypoints and starts its route over after the last
    // one.
    GameObject* GangsterCar(const content::WayPointList& route, float pause = 0.0f,
                            bool loop = true) {
        content::GangsterCarSpec setup;
        setup.speed = 6.0f;
        setup.pauseDuration = pause;
        setup.loop = loop;
        return content::PlaceGangsterCar(runtime, nullptr, route, 0, setup);
    }
    static Vector3 At(const GameObject* o) { return o->transform()->position(); }
};

// Driving -------------------------------------------------------------------------------------

TEST_F(TrafficTest, ATrafficCarDrivesItsRingInOrderAndRoundAgain) {
    const auto ring = Route({{0, 0, 0}, {30, 0, 0}, {30, 0, 30}, {0, 0, 30}});
    GameObject* car = TrafficCar(ring);
    auto* patrol = car->GetComponent<Patrol>();
    // The corners, in the ring's order and then the first again.
    for (const Vector3& corner : {Vector3{30, 0, 0}, Vector3{30, 0, 30}, Vector3{0, 0, 30},
                                  Vector3{0, 0, 0}, Vector3{30, 0, 0}}) {
        // Each wait begins where the last one ended. A side is 30 m, so 12 s leaves ample time at
        // a cruise speed of 10. The fifth corner repeats the first, which shows that the car
        // drives on after the wrap.
        EXPECT_TRUE(RunUntil([&] { return Flat(At(car), corner) < 1.5f; }, 12.0f))
            << "never reached " << corner.x << ", " << corner.z;
    }
    EXPECT_FALSE(patrol->CanMoveToPlayer);
    // The car faces the way it drives, on its wheels.
    EXPECT_GT(car->transform()->up().y, 0.99f);
}

TEST_F(TrafficTest, ACarWithoutWaypointsNeverAsksForAWay) {
    GameObject* car = TrafficCar({});
    car->transform()->SetPosition({5, 0, 5});
    Seconds(2.0);
    const auto* agent = car->GetComponent<engine::NavMeshAgent>();
    EXPECT_FALSE(agent->hasPath());
    // Checked along with hasPath, since a request still being worked out has no path yet and would
    // be missed.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(car->GetComponent<Patrol>()->destPoint, 0);
    EXPECT_LT(Flat(At(car), {5, 0, 5}), 0.01f);
}

TEST_F(TrafficTest, ASingleWaypointIsAskedForAgainOnEveryArrival) {
    const auto ring = Route({{20, 0, 0}});
    GameObject* car = TrafficCar(ring);
    // Puts the car 20 m from its one waypoint, so the first arrival is a real drive.
    car->transform()->SetPosition({0, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return Flat(At(car), {20, 0, 0}) < 0.5f; }, 6.0f));
    // The step to the next waypoint wraps to 0 again, as the ring has only one.
    EXPECT_EQ(car->GetComponent<Patrol>()->destPoint, 0);
    // Being asked again each time it is there, the car follows its one waypoint around.
    ring[0]->transform()->SetPosition({20, 0, 25});
    EXPECT_TRUE(RunUntil([&] { return Flat(At(car), {20, 0, 25}) < 0.5f; }, 6.0f));
}

TEST_F(TrafficTest, ACarThatDoesNotDriveStaysPut) {
    const auto ring = Route({{0, 0, 0}, {30, 0, 0}});
    GameObject* car = TrafficCar(ring);
    // Cleared before any frame has run, so the car has had no chance to move off.
    car->GetComponent<Patrol>()->startDriving = false;
    Seconds(3.0);
    EXPECT_LT(Flat(At(car), {0, 0, 0}), 0.01f);
}

// The yank of a traffic car --------------------------------------------------------------------

TEST_F(TrafficTest, AYankedTrafficCarFliesAtTheHeroAndDrivesOnFourAndAHalfSecondsLater) {
    const auto ring = Route({{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}});
    GameObject* car = TrafficCar(ring);
    auto* patrol = car->GetComponent<Patrol>();
    auto* body = car->GetComponent<engine::Rigidbody>();
    auto* agent = car->GetComponent<engine::NavMeshAgent>();
    Seconds(1.0);
    // The hero stands level with the car in x while the car drives along +x, so speed along z can
    // only come from the yank.
    const Vector3 hero{At(car).x, 0.0f, 25.0f};
    DrawRope();
    // Control passes to physics inside this call: the body is freed, and the agent and boosters
    // are off, before any frame runs.
    patrol->MoveToPlayer(hero, At(car) + Vector3(0, 0.8f, -1.0f));
    EXPECT_TRUE(patrol->CanMoveToPlayer);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(patrol->Boosters->activeSelf());
    Frames(3);
    // Thrown up and towards the hero.
    EXPECT_GT(body->velocity().y, 1.0f);
    EXPECT_GT(body->velocity().z, 1.0f);
    // The rope lets go after half a second, not before.
    Seconds(0.4);
    // Three frames and 0.4 s have gone by, just short of the half second. The next 0.15 s crosses
    // it.
    EXPECT_FALSE(RopeCleared());
    Seconds(0.15);
    EXPECT_TRUE(RopeCleared());
    // Still under physics until 4.5 s after the yank, then back on its ring.
    Seconds(3.8);
    // 0.4 + 0.15 + 3.8 makes 4.35 s and three frames, still before 4.5 s. The next 0.2 s goes past
    // it.
    EXPECT_TRUE(patrol->CanMoveToPlayer);
    Seconds(0.2);
    EXPECT_FALSE(patrol->CanMoveToPlayer);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(agent->enabled());
    EXPECT_TRUE(patrol->Boosters->activeSelf());
    EXPECT_GT(car->transform()->up().y, 0.99f);  // on its wheels again, whatever it landed on
    const Vector3 landed = At(car);
    Seconds(3.0);
    EXPECT_TRUE(agent->isOnNavMesh());
    // More than 10 m in 3 s means that the car is really driving and has not merely been handed
    // back to its agent.
    EXPECT_GT(Flat(At(car), landed), 10.0f);
}

TEST_F(TrafficTest, ASecondYankKeepsTheFirstRecoveryRunning) {
    const auto ring = Route({{0, 0, 0}, {40, 0, 0}});
    GameObject* car = TrafficCar(ring);
    auto* patrol = car->GetComponent<Patrol>();
    Seconds(0.5);
    patrol->MoveToPlayer(At(car) + Vector3(0, 0, 10), At(car));
    Seconds(2.0);
    // Comes while the recovery from the first yank is still pending; that one is due at 4.5 s and
    // this one at 2.0 + 4.5 = 6.5 s.
    patrol->MoveToPlayer(At(car) + Vector3(0, 0, 10), At(car));
    // The first set of calls gives control back 4.5 s after the first yank...
    Seconds(2.6);
    // At 4.6 s the first recovery has run, although the second yank is only 2.6 s old.
    EXPECT_FALSE(patrol->CanMoveToPlayer);
    // ... and the second set does it again 4.5 s after the second.
    EXPECT_TRUE(patrol->IsInvoking("ResetControl"));
    // Brings the clock to 6.7 s, past the second recovery at 6.5 s, so nothing is left scheduled.
    Seconds(2.1);
    EXPECT_FALSE(patrol->IsInvoking("ResetControl"));
    EXPECT_FALSE(patrol->CanMoveToPlayer);
}

TEST_F(TrafficTest, DisableDamageSwitchesTheCarsContactDamageOff) {
    GameObject* car = TrafficCar(Route({{0, 0, 0}, {10, 0, 0}}));
    auto* damage = car->GetComponent<engine::ContactDamage>();
    // The damage must be on to begin with, or the check below would pass without DisableDamage
    // doing anything.
    ASSERT_TRUE(damage->CanDamage);
    car->GetComponent<Patrol>()->DisableDamage();
    EXPECT_FALSE(damage->CanDamage);
}

// Gangster cars -----------------------------------------------------------------------------

TEST_F(TrafficTest, AGangsterCarFollowsItsRouteOnTheFlatAtItsOwnHeight) {
    // The second waypoint is raised by 3, so a car that steered for its full position would climb.
    const auto route = Route({{0, 0, 0}, {20, 3, 0}, {20, 0, 20}});
    GameObject* car = GangsterCar(route);
    const float height = At(car).y;
    EXPECT_NEAR(height, 0.92f, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return Flat(At(car), {20, 0, 0}) < 0.6f; }, 8.0f));
    EXPECT_NEAR(At(car).y, height, 0.05f);  // the waypoint's height is not followed
    ASSERT_TRUE(RunUntil([&] { return Flat(At(car), {20, 0, 20}) < 0.6f; }, 8.0f));
    // The loop closes over the diagonal, about 28 m, which takes nearly 5 s at a speed of 6.
    EXPECT_TRUE(RunUntil([&] { return Flat(At(car), {0, 0, 0}) < 0.6f; }, 12.0f));
}

TEST_F(TrafficTest, AGangsterCarWaitsAtEachWaypointForItsPause) {
    struct Case {
        float pause;
        float leavesBefore;  // seconds after arriving
        float staysAtLeast;
    };
    // For the 1.5 s pause the car must still wait at 1.4 s and be off by 1.7 s. Without a pause it
    // must go on within 0.1 s.
    for (const Case c : {Case{0.0f, 0.1f, 0.0f}, Case{1.5f, 1.7f, 1.4f}}) {
        const auto route = Route({{0, 0, 0}, {15, 0, 0}, {15, 0, 20}});
        GameObject* car = GangsterCar(route, c.pause);
        auto* drive = car->GetComponent<WayPointsMovement>();
        // Both conditions are needed: the index is already 1 while the car is still driving there,
        // and it stays 1 during the pause.
        ASSERT_TRUE(RunUntil(
            [&] {
                return drive->currentWaypoint == 1 && Flat(At(car), {15, 0, 0}) < 0.5f;
            },
            8.0f));
        const Vector3 arrived = At(car);
        const auto heading = car->transform()->rotation();
        if (c.staysAtLeast > 0.0f) {
            Seconds(c.staysAtLeast);
            EXPECT_EQ(drive->currentWaypoint, 1) << "pause " << c.pause;
            // Compared with the spot where it first came within 0.5 m, so the car must have
            // stopped there and not rolled on towards the waypoint.
            EXPECT_LT(Flat(At(car), arrived), 1e-4f);
            EXPECT_EQ(car->transform()->rotation(), heading);  // nor turns while waiting
        }
        // Only the rest of the time is allowed, as staysAtLeast has already been spent: 1.7 - 1.4
        // = 0.3 s for the longer pause.
        EXPECT_TRUE(
            RunUntil([&] { return drive->currentWaypoint == 2; }, c.leavesBefore - c.staysAtLeast))
            << "pause " << c.pause;
        runtime.Destroy(car);
    }
}

TEST_F(TrafficTest, WithoutLoopAGangsterCarStopsAtItsLastWaypoint) {
    const auto route = Route({{0, 0, 0}, {15, 0, 0}});
    GameObject* car = GangsterCar(route, 0.0f, false);
    auto* drive = car->GetComponent<WayPointsMovement>();
    // A route of two points has the indices 0 and 1, so 2 is one past the end. Without the loop
    // the index stays there and is not wrapped to 0.
    ASSERT_TRUE(RunUntil([&] { return drive->currentWaypoint == 2; }, 8.0f));
    const Vector3 end = At(car);
    Seconds(3.0);
    EXPECT_EQ(drive->currentWaypoint, 2);
    EXPECT_LT(Flat(At(car), end), 1e-4f);
    EXPECT_LT(Flat(end, {15, 0, 0}), 0.5f);
}

TEST_F(TrafficTest, AYankedGangsterCarHurtsForThreeSecondsAndIsBackOnTheRoadASecondLater) {
    const auto route = Route({{0, 0, 0}, {60, 0, 0}});
    GameObject* car = GangsterCar(route);
    auto* drive = car->GetComponent<WayPointsMovement>();
    auto* capsule = car->GetComponent<engine::CharacterController>();
    auto* body = car->GetComponent<engine::Rigidbody>();
    auto* damage = car->GetComponent<engine::ContactDamage>();
    Seconds(0.5);
    DrawRope();
    drive->MoveToPlayer(At(car) + Vector3(0, 0, 20), At(car));
    EXPECT_FALSE(capsule->enabled());
    EXPECT_FALSE(body->isKinematic);
    // Contact damage is on for the flight, so the thrown car hurts what it hits until the delayed
    // call ends it.
    EXPECT_TRUE(damage->CanDamage);
    EXPECT_FALSE(drive->Boosters->activeSelf());
    Seconds(0.55);
    EXPECT_TRUE(RopeCleared());
    Seconds(2.4);
    // 0.55 + 2.4 = 2.95 s, just before the damage ends. The next 0.1 s passes the 3 s mark.
    EXPECT_TRUE(damage->CanDamage);
    Seconds(0.1);
    // 3 s: the damage ends and the route takes over again.
    EXPECT_FALSE(damage->CanDamage);
    EXPECT_TRUE(capsule->enabled());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(drive->CanMoveToPlayer);
    EXPECT_TRUE(drive->Boosters->activeSelf());
    // 4 s: put back on the road at its riding height, upright.
    Seconds(1.05);
    // At 4.1 s the car has been put back. The tolerance is wider than at placement because it is
    // driving again by now.
    EXPECT_NEAR(At(car).y, 0.92f, 0.05f);
    EXPECT_GT(car->transform()->up().y, 0.99f);
}

TEST_F(TrafficTest, AFrozenGangsterCarFliesOffButSchedulesNoRecovery) {
    GameObject* car = GangsterCar(Route({{0, 0, 0}, {60, 0, 0}}));
    auto* drive = car->GetComponent<WayPointsMovement>();
    Seconds(0.3);
    // Set before the yank, because MoveToPlayer decides on it whether to schedule the recovery.
    drive->IsFreezed = true;
    DrawRope();
    drive->MoveToPlayer(At(car) + Vector3(0, 0, 20), At(car));
    EXPECT_FALSE(drive->IsInvoking("ResetRope"));
    EXPECT_FALSE(drive->IsInvoking("DisableDamage"));
    Frames(3);
    EXPECT_GT(car->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 1.0f);
    Seconds(5.0);
    // 5 s is longer than the whole recovery of an unfrozen car, so a rope still held and damage
    // still on show that no delayed call ran.
    EXPECT_FALSE(RopeCleared());
    EXPECT_TRUE(car->GetComponent<engine::ContactDamage>()->CanDamage);
}

TEST_F(TrafficTest, AGangsterCarYankedOntoARoofComesBackToItsRouteNotIntoTheBuilding) {
    // A block in the way, and the car put on its roof as a yank might leave it.
    runtime.BeginBuild();
    GameObject* block = runtime.CreateObject("Block");
    block->layer = layers::RopeInteraction;
    block->transform()->SetPosition({30, 10, 0});
    block->AddComponent<engine::BoxCollider>()->size = {20, 20, 20};
    runtime.EndBuild();
    const auto route = Route({{0, 0, 0}, {60, 0, 0}});
    GameObject* car = GangsterCar(route);
    auto* drive = car->GetComponent<WayPointsMovement>();
    // The block reaches from 20 to 40 in x and up to 20 in y, so the car is 1 above its roof.
    // Dropping it straight down to road height would leave it inside the block.
    car->transform()->SetPosition({30, 21, 0});
    drive->ResetPosition();
    // The car goes back to the route's first point, 30 m away, instead of the ground beneath it.
    EXPECT_LT(Flat(At(car), {0, 0, 0}), 0.01f);
    EXPECT_NEAR(At(car).y, 0.92f, 1e-4f);
}

TEST_F(TrafficTest, DestroyingAGangsterCarLeavesOneWreckAndCountsOnlyInItsMissions) {
    struct Case {
        int mission;
        int counted;
    };
    for (const Case c : {Case{4, 1}, Case{10, 1}, Case{14, 1}, Case{3, 0}, Case{2, 0}}) {
        SelectMission(c.mission, 5);
        // The director is shared by all the cases, so the count of the last one must not carry
        // over.
        director->TotalCarsHitted = 0;
        GameObject* car = GangsterCar(Route({{0, 0, 0}, {20, 0, 0}}));
        auto* drive = car->GetComponent<WayPointsMovement>();
        drive->DestroyCar();
        // The second call must change nothing: the count stays at the one given by the case and no
        // second wreck appears.
        drive->DestroyCar();
        EXPECT_EQ(director->TotalCarsHitted, c.counted) << "mission " << c.mission;
        ASSERT_NE(drive->explodedBodyInstance.get(), nullptr);
        // Taken before the next frame, since the car that owns `drive` is gone after it.
        const GameObject* wreck = drive->explodedBodyInstance.get();
        Frames(1);
        EXPECT_EQ(runtime.Find("GangsterCar"), nullptr);
        int wrecks = 0;
        for (GameObject* o : runtime.FindGameObjectsWithTag(wreck->tag)) {
            // Other objects may carry the same tag, so the name is compared too; it has the suffix
            // given to an instantiated copy.
            wrecks += o->name == "CarWreck(Clone)" ? 1 : 0;
        }
        EXPECT_EQ(wrecks, 1);
        // Removes the wreck so that the next case again finds exactly one.
        runtime.Destroy(runtime.Find("CarWreck(Clone)"));
        Frames(1);
    }
}

// The traffic-AI car ------------------------------------------------------------------------

TEST_F(TrafficTest, AYankedKitCarDrivesAgainAfterASecondAndStopsHurtingAfterTwo) {
    content::ChaseCarSpec setup;
    setup.model = "Sedan";
    GameObject* car = content::PlaceChaseCar(
        runtime, nullptr, {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}}, setup);
    auto* yank = car->GetComponent<MoveTowardsPlayer>();
    auto* driver = car->GetComponent<engine::TrafficDriver>();
    auto* damage = car->GetComponent<engine::ContactDamage>();
    Seconds(1.0);
    // The car must be under way first, or switching its driver off would interrupt nothing.
    ASSERT_GT(Flat(At(car), {0, 0, 0}), 3.0f);  // it drives node to node
    DrawRope();
    yank->MoveToPlayer(At(car) + Vector3(0, 0, 15), At(car));
    EXPECT_TRUE(yank->IsHitted);
    EXPECT_FALSE(driver->enabled());
    EXPECT_TRUE(damage->CanDamage);
    Seconds(0.55);
    EXPECT_TRUE(RopeCleared());
    Seconds(0.5);
    // At 1.05 s the driver is back while the damage is still on, so the two end on separate
    // delays. The last second brings the clock to 2.05 s, past the end of the damage.
    EXPECT_TRUE(driver->enabled());
    EXPECT_TRUE(damage->CanDamage);
    Seconds(1.0);
    EXPECT_FALSE(damage->CanDamage);
}

TEST_F(TrafficTest, AKitCarCountsAStoppedCarOnlyInMissionTwo) {
    content::ChaseCarSpec setup;
    setup.model = "Sedan";
    GameObject* car = content::PlaceChaseCar(runtime, nullptr, {{0, 0, 0}, {40, 0, 0}}, setup);
    auto* yank = car->GetComponent<MoveTowardsPlayer>();
    // None of these missions may touch the count, so it can be checked against 0 each time without
    // a reset.
    for (int mission : {1, 3, 4, 10}) {
        SelectMission(mission, 2);
        yank->CheckLevel();
        EXPECT_EQ(director->TotalCarsHitted, 0) << "mission " << mission;
    }
    SelectMission(2, 2);
    yank->CheckLevel();
    yank->CheckLevel();
    yank->CheckLevel();
    // Three calls give three: unlike DestroyCar, CheckLevel counts again each time it is called on
    // the same car.
    EXPECT_EQ(director->TotalCarsHitted, 3);
}

}  // namespace
}  // namespace game::testing

// Colliders and kinematic bodies that stay still are left alone by the step: moving them later,
// by hand or through a parent, must still move them in the simulation, and a resting kinematic
// body must still be stood on, carry what it lifts and fall when released.
#include "tests/platform/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class StillObjectsTest : public PhysicsTest {};

TEST_F(StillObjectsTest, AStaticColliderMovedAfterStandingStillIsFoundWhereItWent) {
    GameObject* holder = runtime.CreateObject("Holder");
    GameObject* wall = Box("Wall", {0, 1, 5}, {4, 2, 0.5f});
    wall->transform()->SetParent(holder->transform());
    Frames(50);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 1, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_NEAR(hit.point.z, 4.75f, 1e-3f);

    wall->transform()->SetLocalPosition({0, 1, 8});
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 1, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_NEAR(hit.point.z, 7.75f, 1e-3f);

    holder->transform()->SetPosition({0, 0, 2});  // through the parent
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 1, 0}, {0, 0, 1}, hit, 20.0f));
    EXPECT_NEAR(hit.point.z, 9.75f, 1e-3f);
}

TEST_F(StillObjectsTest, ARestingKinematicBodyIsStoodOnLiftsWhenMovedAndFallsWhenReleased) {
    Ground();
    runtime.BeginBuild();
    GameObject* platform = runtime.CreateObject("Platform");
    platform->transform()->SetPosition({0, 1, 0});
    platform->AddComponent<BoxCollider>()->size = {4, 0.5f, 4};
    auto* body = platform->AddComponent<Rigidbody>();
    body->isKinematic = true;
    runtime.EndBuild();
    Frames(30);  // long enough to rest

    GameObject* crate = BoxBody("Crate", {0, 3, 0});
    Frames(100);
    EXPECT_NEAR(crate->transform()->position().y, 1.75f, 0.05f);  // on the resting platform

    for (int i = 0; i < 50; ++i) {
        platform->transform()->SetPosition({0, 1.0f + 0.02f * static_cast<float>(i + 1), 0});
        Frames(1);
    }
    EXPECT_NEAR(crate->transform()->position().y, 2.75f, 0.1f);  // carried up a metre

    Frames(30);
    body->isKinematic = false;
    Frames(60);
    EXPECT_LT(platform->transform()->position().y, 0.5f);  // released, it fell to the ground
}

// A body that fell asleep on a still collider is not left hanging when that collider goes or
// moves away, and one put down through a sleeping body pushes it out.
TEST_F(StillObjectsTest, ASleepingBodyWakesWhenAStillColliderItTouchesGoesMovesOrArrives) {
    Ground();
    GameObject* shelf = Box("Shelf", {0, 1, 0}, {2, 0.5f, 2});
    GameObject* crate = BoxBody("Crate", {0, 2, 0});
    auto* body = crate->GetComponent<Rigidbody>();
    Frames(200);
    ASSERT_TRUE(body->IsSleeping());
    runtime.Destroy(shelf);
    Frames(60);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << "fell to the ground";

    Frames(200);
    ASSERT_TRUE(body->IsSleeping());
    GameObject* slab = Box("Slab", {5, 0.25f, 0}, {2, 0.5f, 2});
    Frames(10);
    EXPECT_TRUE(body->IsSleeping()) << "nothing near it changed";
    slab->transform()->SetPosition({0, 0.25f, 0});  // slid in under it
    Frames(60);
    EXPECT_GT(crate->transform()->position().y, 0.7f) << "pushed up onto the slab";
}

// A still collider is looked at again only when something of it changes: each setting a game
// changes after it has stood still for a while is in the simulation at the next step.
TEST_F(StillObjectsTest, ASettingChangedOnAStillColliderIsSeenAtTheNextStep) {
    struct Case {
        const char* what;
        void (*change)(GameObject& wall);
        float hitZ;  // where the ray from the origin along +z meets it afterwards, 0: a miss
    };
    const Case cases[] = {
        {"size",
         [](GameObject& w) {
             w.GetComponent<BoxCollider>()->size = {4, 2, 2.5f};
         },
         3.75f},
        {"centre",
         [](GameObject& w) {
             w.GetComponent<BoxCollider>()->center = {0, 0, 1};
         },
         5.75f},
        {"trigger", [](GameObject& w) { w.GetComponent<BoxCollider>()->isTrigger = true; }, 0.0f},
        {"layer", [](GameObject& w) { w.layer = 2; }, 0.0f},  // "Ignore Raycast"
        {"scale",
         [](GameObject& w) {
             w.transform()->SetLocalScale({1, 1, 3});
         },
         4.25f},
        {"body", [](GameObject& w) { w.AddComponent<Rigidbody>()->isKinematic = true; }, 4.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* wall = Box(std::string("Wall-") + c.what, {0, 1, 5}, {4, 2, 0.5f});
        Frames(50);
        c.change(*wall);
        Frames(1);
        RaycastHit hit;
        const bool hitIt =
            Physics::Raycast(runtime, {0, 1, 0}, {0, 0, 1}, hit, 20.0f,
                             Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
        EXPECT_EQ(hitIt, c.hitZ != 0.0f);
        if (hitIt && c.hitZ != 0.0f) {
            EXPECT_NEAR(hit.point.z, c.hitZ, 1e-3f);
        }
        runtime.Destroy(wall);
        Frames(1);
    }
}

// A resting kinematic body whose settings change (a prop that shatters, a body grown) takes
// them at the next step, however long it rested.
TEST_F(StillObjectsTest, ARestingBodyTakesNewSettingsAtTheNextStep) {
    Ground();
    GameObject* prop = Box("Prop", {0, 3, 0}, {1, 1, 1});
    auto* body = prop->AddComponent<Rigidbody>();
    body->isKinematic = true;
    Frames(100);
    prop->GetComponent<BoxCollider>()->size = {1, 1, 6};
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 3, -10}, {0, 0, 1}, hit, 20.0f));
    EXPECT_NEAR(hit.point.z, -3.0f, 1e-3f) << "grown";

    body->isKinematic = false;
    Frames(1);
    EXPECT_LT(prop->transform()->position().y, 3.0f) << "falls from the first step";
}

// Bullet leaves a pair alone while neither side is awake: a trigger put down or moved onto
// things at rest (a resting prop, a zone riding a parked body) must still be heard by both.
TEST_F(StillObjectsTest, ATriggerPutDownOrMovedOntoThingsAtRestIsHeard) {
    Ground();
    GameObject* prop = Box("Prop", {0, 0.5f, 0}, {1, 1, 1});
    prop->AddComponent<Rigidbody>()->isKinematic = true;
    prop->AddComponent<ContactLog>(log);
    runtime.BeginBuild();
    GameObject* car = runtime.CreateObject("Car");
    car->transform()->SetPosition({10, 0.5f, 0});
    car->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* zone = runtime.CreateObject("CarZone", car->transform());
    zone->transform()->SetLocalPosition({0, 0, 0});
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->size = {2, 1, 2};
    zoneBox->isTrigger = true;
    zone->AddComponent<ContactLog>(log);
    runtime.EndBuild();
    Frames(50);  // the prop, the car and its zone rest
    log.clear();

    GameObject* coin = Box("Coin", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0, /*trigger=*/true);
    coin->AddComponent<ContactLog>(log);
    Frames(2);
    EXPECT_EQ(Count("Prop.TriggerEnter(Coin)"), 1) << "put down on a resting prop";

    GameObject* gate = Box("Gate", {30, 0.5f, 0}, {1, 1, 1}, 0, /*trigger=*/true);
    Frames(5);
    gate->transform()->SetPosition({10, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(Count("CarZone.TriggerEnter(Gate)"), 1) << "moved onto a parked car's zone";
}

// Colliders under a parent moved into place later still follow every parent above them.
TEST_F(StillObjectsTest, AColliderReparentedUnderAnotherParentFollowsItsNewParentsOnly) {
    GameObject* oldParent = runtime.CreateObject("Old");
    GameObject* grand = runtime.CreateObject("Grand");
    GameObject* newParent = runtime.CreateObject("New");
    newParent->transform()->SetParent(grand->transform());
    GameObject* wall = Box("Wall", {0, 1, 5}, {4, 2, 0.5f});
    wall->transform()->SetParent(oldParent->transform());
    Frames(50);
    wall->transform()->SetParent(newParent->transform());
    Frames(50);
    oldParent->transform()->SetPosition({0, 0, 100});
    grand->transform()->SetPosition({0, 0, 3});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 1, 0}, {0, 0, 1}, hit, 30.0f));
    EXPECT_NEAR(hit.point.z, 7.75f, 1e-3f);

    runtime.Destroy(grand);  // the wall goes with it
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(runtime, {0, 1, 0}, {0, 0, 1}, hit, 30.0f));
}

}  // namespace
}  // namespace engine::testing

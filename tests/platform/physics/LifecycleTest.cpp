/*
 * Checks when colliders and bodies enter and leave the physics world, and how changes made during
 * play reach it. The world's object count shows joining and leaving: a body with its colliders
 * counts as one object, while a collider without a body counts by itself. Raycasts then confirm
 * the shapes are where the components say. Destroyed components and changed fields are checked
 * after a frame has run.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class LifecycleTest : public PhysicsTest {};

TEST_F(LifecycleTest, ObjectsJoinWhenTheyComeIntoPlayAndLeaveWhenSwitchedOff) {
    runtime.BeginBuild();
    GameObject* crate = runtime.CreateObject("Crate");
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    EXPECT_EQ(world.objectCount(), 0) << "not in play while the build is open";
    runtime.EndBuild();
    EXPECT_EQ(world.objectCount(), 1) << "one body carrying the box";

    crate->SetActive(false);
    EXPECT_EQ(world.objectCount(), 0);
    Frames(10);
    EXPECT_EQ(crate->transform()->position().y, 0.0f) << "an inactive body does not fall";
    crate->SetActive(true);
    EXPECT_EQ(world.objectCount(), 1);
    Frames(10);
    EXPECT_LT(crate->transform()->position().y, 0.0f);

    runtime.Destroy(crate);
    Frames(1);
    EXPECT_EQ(world.objectCount(), 0);
}

TEST_F(LifecycleTest, ABodyAddedAfterItsCollidersTakesThemOver) {
    Ground();
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    runtime.BeginBuild();
    GameObject* lid = runtime.CreateObject("Lid", crate->transform());
    lid->transform()->SetLocalPosition({0, 0.6f, 0});
    lid->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
    runtime.EndBuild();
    EXPECT_EQ(world.objectCount(), 3) << "ground, crate and lid, all static";

    auto* body = crate->AddComponent<Rigidbody>();
    // The new body takes over its own object's box and the child's lid, so two static objects
    // become one body.
    EXPECT_EQ(body->colliders().size(), 2u);
    EXPECT_EQ(world.objectCount(), 2) << "ground and the crate's body";
    Frames(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << "fell and rests on the ground";
    // The lid sits 0.6 above the crate's centre: 0.5 + 0.6 = 1.1.
    EXPECT_NEAR(lid->transform()->position().y, 1.1f, 0.05f) << "the lid rode along";

    // Without its body the colliders stay where they are, as static ones.
    runtime.Destroy(body);
    Frames(1);
    EXPECT_EQ(world.objectCount(), 3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 5, 0}, {0, -1, 0}, hit));
    // Coming from above, the ray meets the lid's top at about 1.2 before the crate's at 1.0.
    EXPECT_EQ(hit.gameObject(), lid);
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(LifecycleTest, FieldsChangedInPlayApplyAtTheNextStep) {
    GameObject* zone = Box("Zone", {0, 0, 5}, {1, 1, 1});
    auto* box = zone->GetComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 0, 0}, {0, 0, 1}, hit));
    // The near face is half a unit before the centre: 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    box->size = {1, 1, 3};
    box->center = {0, 0, -1};
    zone->transform()->SetPosition({0, 0, 6});
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 0, 0}, {0, 0, 1}, hit));
    // The centre is now 6 - 1 = 5 and the half depth 1.5, giving 3.5. All three changes must
    // arrive: without the new size or the new centre the distance would be 4.5, and without the
    // move 2.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);

    box->isTrigger = true;
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(runtime, {0, 0, 0}, {0, 0, 1}, 100.0f, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
}

TEST_F(LifecycleTest, WithoutAWorldComponentsStayOutAndQueriesFindNothing) {
    Runtime bare;
    GameObject* o = bare.CreateObject("Crate");
    o->AddComponent<BoxCollider>();
    auto* body = o->AddComponent<Rigidbody>();
    // With no world to act on, the force and the frame must still run through, and the collider
    // stays out of the simulation.
    body->AddForce({1, 0, 0});
    bare.Frame(kStep);
    EXPECT_FALSE(Physics::Raycast(bare, {0, 0, -5}, {0, 0, 1}));
    EXPECT_FALSE(o->GetComponent<Collider>()->inSimulation());
}

}  // namespace
}  // namespace engine::testing

/*
 * Drives a character controller over ground, walls, steps, bodies and a trigger zone, and checks
 * where it ends up and what it reports. SetUp builds the hero on the ground, and Walk then
 * alternates one Move with one frame, adding gravity by hand. Expected stops are the obstacle's
 * face less the capsule's radius of 0.5.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        Ground();
        // The centre is set before EndBuild, so the capsule comes into play already standing on
        // its pivot.
        runtime.BeginBuild();
        hero = runtime.CreateObject("Hero");
        controller = hero->AddComponent<CharacterController>();
        controller->center = {0, 1, 0};  // pivot at the feet
        runtime.EndBuild();
    }
    // Walks with gravity, the way a game's movement does each frame.
    void Walk(const Vector3& perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            // On the ground a small downward speed keeps the capsule pressed on, so the next Move
            // still meets the floor. In the air the speed grows by gravity each step, and fall
            // carries over from one Walk to the next.
            fall = controller->isGrounded() ? -0.5f : fall - 9.81f * kStep;
            controller->Move(perFrame + Vector3(0, fall * kStep, 0));
            Frames(1);
        }
    }
    Vector3 at() const { return hero->transform()->position(); }

    GameObject* hero = nullptr;
    CharacterController* controller = nullptr;
    float fall = 0.0f;
};

TEST_F(CharacterControllerTest, FallsToTheGroundAndReportsGrounded) {
    hero->transform()->SetPosition({0, 3, 0});
    Walk({0, 0, 0}, 5);
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_LT(at().y, 3.0f);
    Walk({0, 0, 0}, 60);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_TRUE(HasFlag(controller->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(at().y, 0.0f, 0.02f);
}

TEST_F(CharacterControllerTest, WalksUpToAWallAndStops) {
    Box("Wall", {5, 1, 0}, {1, 2, 10});
    Walk({0.1f, 0, 0}, 80);
    EXPECT_NEAR(at().x, 4.0f, 0.02f) << "the capsule's side against the wall's face at 4.5";
    EXPECT_TRUE(HasFlag(controller->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(controller->velocity().x, 0.0f, 0.01f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItMeetsAtAnAngle) {
    Box("Wall", {2, 1, 0}, {1, 2, 20});
    Walk({0.1f, 0, 0.1f}, 40);
    // The wall's face is at x = 1.5, so the capsule stops at 1.0, while z still gets its full 40 *
    // 0.1 = 4.
    EXPECT_NEAR(at().x, 1.0f, 0.02f);
    EXPECT_NEAR(at().z, 4.0f, 0.05f) << "the move along the wall goes on";
}

TEST_F(CharacterControllerTest, ClimbsStepsButNotWalls) {
    Box("Kerb", {3, 0.1f, 0}, {2, 0.2f, 10});   // 0.2 high: below stepOffset
    Box("Crate", {3, 0.25f, 8}, {2, 0.5f, 2});  // 0.5 high: a wall for it
    // The kerb covers x 2 to 4, and 40 moves of 0.1 end near its far edge.
    Walk({0.1f, 0, 0}, 40);
    EXPECT_GT(at().x, 3.5f) << "up the kerb";
    EXPECT_NEAR(at().y, 0.2f, 0.02f);

    hero->transform()->SetPosition({0, 0, 8});
    // Walk keeps the speed between calls, so it is cleared after the hero is placed by hand. The
    // five frames without walking let it settle before it meets the crate.
    fall = 0.0f;
    Walk({0, 0, 0}, 5);
    Walk({0.1f, 0, 0}, 40);
    EXPECT_NEAR(at().x, 1.5f, 0.02f) << "stopped at the crate";
}

TEST_F(CharacterControllerTest, IsBlockedByBodiesAndSeenByRays) {
    GameObject* car = BoxBody("Car", {2, 0.5f, 0});
    car->GetComponent<Rigidbody>()->isKinematic = true;
    Walk({0.1f, 0, 0}, 30);
    EXPECT_NEAR(at().x, 1.0f, 0.02f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {-5, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, controller);
}

TEST_F(CharacterControllerTest, DisablingItTakesItsColliderOutOfPlay) {
    GameObject* zone = Box("Zone", {0, 1, 0}, {3, 3, 3}, 0, /*trigger=*/true);
    zone->AddComponent<ContactLog>(log);
    Frames(1);
    EXPECT_EQ(Count("Zone.TriggerEnter(Hero)"), 1);

    controller->SetEnabled(false);
    EXPECT_FALSE(controller->inSimulation());
    RaycastHit hit;
    // Triggers are ignored because the ray also passes through the zone around the hero, which
    // would count as a hit.
    EXPECT_FALSE(Physics::Raycast(runtime, {-5, 1, 0}, {1, 0, 0}, hit, 100.0f,
                                  Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(at().x, 0.0f) << "a disabled controller does not move";
    Frames(2);
    // Disabling the controller inside the zone sends no exit, yet enabling it again sends a second
    // enter, so enters and exits need not pair up.
    EXPECT_EQ(Count("Zone.TriggerExit(Hero)"), 0);

    controller->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Count("Zone.TriggerEnter(Hero)"), 2) << "back in play, inside again";
}

}  // namespace
}  // namespace engine::testing

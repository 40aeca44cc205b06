/*
 * Checks which pairs of colliders raise collision messages, how often, and what the messages hold.
 * ContactLog components write into one shared log, so a test can count a given message and also
 * use the log's size to show that nothing else arrived. Bodies meant to be kinematic get that flag
 * between BeginBuild and EndBuild, before they come into play.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class CollisionTest : public PhysicsTest {};

TEST_F(CollisionTest, AFallingBodyHitsAKinematicPlatformOnceOnBothSides) {
    GameObject* platform = Box("Platform", {0, 0, 0}, {4, 1, 4});
    runtime.BeginBuild();
    platform->AddComponent<Rigidbody>()->isKinematic = true;
    runtime.EndBuild();
    auto* platformLog = platform->AddComponent<ContactLog>(log);
    GameObject* crate = BoxBody("Crate", {0, 3, 0});
    auto* crateLog = crate->AddComponent<ContactLog>(log);

    Frames(100);  // falls 2.5 units, lands and rests
    EXPECT_EQ(Count("Crate.CollisionEnter(Platform)"), 1);
    EXPECT_EQ(Count("Platform.CollisionEnter(Crate)"), 1);
    // The total catches what the two counts cannot: an exit, a repeat or a message under another
    // name.
    EXPECT_EQ(log.size(), 2u);
    // The platform's top is at 0.5 and the crate's half height is 0.5, so its centre rests at 1.0.
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 0.05f) << "resting on the platform";
    EXPECT_NEAR(platform->transform()->position().y, 0.0f, 1e-6f) << "kinematic: never pushed";

    // Each side sees the other coming at it, and a normal pointing at itself.
    const Collision& hit = crateLog->last;
    EXPECT_EQ(hit.gameObject, platform);
    EXPECT_EQ(hit.rigidbody, platform->GetComponent<Rigidbody>());
    EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // about sqrt(2 g 2.5) = 7
    EXPECT_GT(hit.normal.y, 0.9f);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
    EXPECT_LT(platformLog->last.relativeVelocity.y, -5.0f);
    EXPECT_LT(platformLog->last.normal.y, -0.9f);
}

TEST_F(CollisionTest, ABodyHittingACharacterControllerIsHeardByBoth) {
    Ground();
    runtime.BeginBuild();
    GameObject* gangster = runtime.CreateObject("GangsterCar");
    // The controller's object has no Rigidbody; the ball is the dynamic side that lets the pair
    // raise messages.
    gangster->AddComponent<CharacterController>()->center = {0, 1, 0};
    gangster->AddComponent<ContactLog>(log);
    runtime.EndBuild();
    GameObject* ball = SphereBody("Ball", {0, 4, 0});
    ball->AddComponent<ContactLog>(log);
    Frames(60);
    EXPECT_EQ(Count("Ball.CollisionEnter(GangsterCar)"), 1);
    EXPECT_EQ(Count("GangsterCar.CollisionEnter(Ball)"), 1);
}

TEST_F(CollisionTest, RestingContactsDoNotRepeatAndStaticPairsAreSilent) {
    GameObject* ground = Ground();
    ground->AddComponent<ContactLog>(log);
    // The crate starts 0.1 above the ground, so it lands early and spends most of the frames
    // resting, where a repeated enter would show.
    BoxBody("Crate", {0, 0.6f, 0})->AddComponent<ContactLog>(log);
    // A kinematic body driven into a static wall raises nothing: neither side is dynamic.
    GameObject* ram = Box("Ram", {5, 0.5f, 0}, {1, 1, 1});
    runtime.BeginBuild();
    ram->AddComponent<Rigidbody>()->isKinematic = true;
    runtime.EndBuild();
    ram->AddComponent<ContactLog>(log);
    Box("Wall", {7, 0.5f, 0}, {1, 1, 1})->AddComponent<ContactLog>(log);
    for (int i = 0; i < 100; ++i) {
        // The ram's leading face starts at 5.5 and the wall's face is at 6.5, so they meet after
        // 50 frames of 0.02. The other 50 push the ram on into the wall.
        ram->transform()->Translate({0.02f, 0, 0}, Space::World);
        Frames(1);
    }
    EXPECT_EQ(Count("Crate.CollisionEnter(Ground)"), 1);
    EXPECT_EQ(Count("Ground.CollisionEnter(Crate)"), 1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(CollisionTest, AKinematicBodyPushesDynamicOnes) {
    Ground();
    GameObject* crate = BoxBody("Crate", {2, 0.5f, 0});
    GameObject* pusher = Box("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    runtime.BeginBuild();
    auto* body = pusher->AddComponent<Rigidbody>();
    body->isKinematic = true;
    runtime.EndBuild();
    for (int i = 0; i < 50; ++i) {
        // Each target is one step on from the present position, so 50 frames add up to 2.5. The
        // pusher reaches the crate's near face, at x = 1.5, after about 20 of them.
        body->MovePosition(pusher->transform()->position() + Vector3(0.05f, 0, 0));
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.5f, 1e-4f) << "moved where it was sent";
    EXPECT_GT(crate->transform()->position().x, 2.9f) << "the crate was shoved ahead";
}

TEST_F(CollisionTest, IgnoredLayerPairsPassThrough) {
    world.IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, since an ignored pair holds in either order.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10}, /*layer=*/8)->AddComponent<ContactLog>(log);
    GameObject* ghost = BoxBody("Ghost", {0, 1, 0});
    // The layer is changed after the body is made but before the first step, which has to use the
    // new one.
    ghost->layer = 9;
    Frames(50);
    // The ground covers y -1 to 0, so a centre below -1 has gone right through it.
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks how rigid bodies answer to forces, drag, explosions, gravity, constraints and hand-made
 * moves. Pushes are queued on a body and show up in its velocity after the next frame, so the
 * tests push, run frames, then compare with values worked out from mass and step length. Tests
 * about pushes mostly use Floating, which keeps gravity out of the result.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // A body floating free of gravity, so one step shows exactly what a push did.
    Rigidbody* Floating(const std::string& name, const Vector3& position, float mass = 1.0f) {
        auto* body = BoxBody(name, position, Vector3::one(), mass)->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0.0f;
        return body;
    }
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheEngineDoes) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step from 10 units on a body of mass 2
    };
    // Force and Acceleration act over the step and are scaled by 0.02, while Impulse and
    // VelocityChange act at once. Force and Impulse are divided by the mass. For a push of 10 on
    // mass 2 that gives 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        Rigidbody* body = Floating("Body", {0, 0, 0}, 2.0f);
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(body->velocity().x, 0.0f) << "forces wait for the step";
        Frames(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        runtime.Destroy(body->gameObject());
        // The next case builds its body at the same spot, so the old one has to be out of the
        // simulation first or the two would collide.
        Frames(1);
    }
}

TEST_F(RigidbodyTest, DragSlowsLinearMotionPerStep) {
    Rigidbody* body = Floating("Body", {0, 0, 0});
    body->drag = 2.0f;
    body->SetVelocity({10, 0, 0});
    Frames(1);
    // One step keeps 1 - 2 * 0.02 = 0.96 of the speed, so 10 becomes 9.6. The position check then
    // shows that the body moves with the slowed speed: 9.6 * 0.02 = 0.192.
    EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - 2.0f * kStep), 1e-4f);
    EXPECT_NEAR(body->gameObject()->transform()->position().x, 9.6f * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayFromTheCentreAndLifts) {
    Rigidbody* east = Floating("East", {5, 0, 0});
    Rigidbody* west = Floating("West", {-2.5f, 0, 0});
    Rigidbody* beyond = Floating("Beyond", {0, 0, 11});
    for (Rigidbody* body : {east, west, beyond}) {
        // The lift of 2 lowers the point the push comes from but not the one distance is measured
        // from. The bodies have mass 1, so an impulse reads directly as velocity.
        body->AddExplosionForce(100.0f, Vector3::zero(), 10.0f, 2.0f, ForceMode::Impulse);
    }
    Frames(1);
    // Strength falls off with distance: 100 * (1 - 5/10) = 50 and 100 * (1 - 2.5/10) = 75,
    // pushed from (0, -2, 0).
    const Vector3 eastPush = Vector3(5, 2, 0).normalized() * 50.0f;
    const Vector3 westPush = Vector3(-2.5f, 2, 0).normalized() * 75.0f;
    EXPECT_NEAR(east->velocity().x, eastPush.x, 1e-3f);
    EXPECT_NEAR(east->velocity().y, eastPush.y, 1e-3f);
    EXPECT_NEAR(west->velocity().x, westPush.x, 1e-3f);
    EXPECT_NEAR(west->velocity().y, westPush.y, 1e-3f);
    EXPECT_EQ(beyond->velocity(), Vector3::zero()) << "nothing beyond the radius";
}

TEST_F(RigidbodyTest, ExplosionOfRadiusZeroReachesEverywhereAtFullStrength) {
    Rigidbody* far = Floating("Far", {0, 0, 500});
    // A radius of 0 cannot be divided by in the falloff, so it stands for no limit and no falloff:
    // the body 500 units away gets the full 10.
    far->AddExplosionForce(10.0f, Vector3::zero(), 0.0f, 0.0f, ForceMode::VelocityChange);
    Frames(1);
    EXPECT_NEAR(far->velocity().z, 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, AKinematicBodyReleasedFalls) {
    GameObject* prop = BoxBody("Prop", {0, 10, 0});
    auto* body = prop->GetComponent<Rigidbody>();
    body->isKinematic = true;
    Frames(25);
    // Compared exactly, because the simulation must not write even a rounding error back to a
    // resting kinematic transform.
    EXPECT_EQ(prop->transform()->position().y, 10.0f) << "kinematic: no gravity";
    prop->transform()->SetPosition({0, 12, 0});  // kinematic bodies follow their transform
    Frames(1);
    EXPECT_EQ(prop->transform()->position().y, 12.0f);

    body->isKinematic = false;
    Frames(50);  // one second of free fall: 4.9 units
    // Speed is updated before position, so 50 steps fall about 9.8 * 0.02 * 0.02 * (50 * 51 / 2) =
    // 5.0 units, not 4.9. The tolerance covers that difference.
    EXPECT_NEAR(prop->transform()->position().y, 12.0f - 4.9f, 0.15f);
    EXPECT_LT(body->velocity().y, -9.0f);
}

TEST_F(RigidbodyTest, WithoutGravityABodyFloats) {
    GameObject* balloon = BoxBody("Balloon", {0, 5, 0});
    balloon->GetComponent<Rigidbody>()->useGravity = false;
    Frames(100);
    EXPECT_EQ(balloon->transform()->position().y, 5.0f);
}

TEST_F(RigidbodyTest, FrozenAxesStayWhateverPushesThem) {
    Ground();
    GameObject* hero = BoxBody("Hero", {0, 3, 0});
    auto* body = hero->GetComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezePositionZ |
                        RigidbodyConstraints::FreezeRotation;
    // Lets the simulation take up the constraints before anything pushes the body.
    Frames(1);
    body->AddForce({100, 100, 100}, ForceMode::Impulse);
    body->AddTorque({50, 50, 50}, ForceMode::Impulse);
    body->SetAngularVelocity({3, 3, 3});
    // The free x axis gets a speed of 100 from the impulse and covers many units in these 0.4
    // seconds. Gravity pulls too, so the frozen y also shows that weight is held.
    Frames(20);
    const Vector3 p = hero->transform()->position();
    EXPECT_GT(p.x, 1.0f) << "x is free";
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(hero->transform()->rotation(), Quaternion::identity()), 0.01f);
}

TEST_F(RigidbodyTest, DynamicBodiesWriteBackAndCanBePlacedByHand) {
    Ground();
    GameObject* crate = BoxBody("Crate", {0, 5, 0});
    // The fall of 4.5 units takes just under one of these two seconds and the rest is for
    // settling.
    Frames(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << "fell and came to rest";
    // Writing the transform of a dynamic body moves the body there instead of being overwritten by
    // the simulation's own result.
    crate->transform()->SetPosition({10, 5, 0});
    Frames(1);
    EXPECT_NEAR(crate->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_GT(crate->transform()->position().y, 4.9f) << "placed, then falling again";
}

TEST_F(RigidbodyTest, MassSpreadsOverChildCollidersAndMovesTheCentreOfMass) {
    runtime.BeginBuild();
    GameObject* car = runtime.CreateObject("Car");
    car->transform()->SetPosition({0, 5, 0});
    auto* body = car->AddComponent<Rigidbody>();
    body->useGravity = false;
    GameObject* front = runtime.CreateObject("Front", car->transform());
    front->transform()->SetLocalPosition({0, 0, 2});
    front->AddComponent<BoxCollider>();
    GameObject* back = runtime.CreateObject("Back", car->transform());
    back->transform()->SetLocalPosition({0, 0, -1});
    // Mass is shared out by volume, so this box weighs twice the front one and balances it at half
    // the distance. The checks run without a frame, so the body must know its child colliders as
    // soon as the build ends.
    back->AddComponent<BoxCollider>()->size = {1, 1, 2};  // twice the volume
    runtime.EndBuild();
    EXPECT_EQ(body->colliders().size(), 2u);
    // (1 * 2 + 2 * -1) / 3 = 0
    EXPECT_NEAR(body->worldCenterOfMass().z, 0.0f, 1e-4f);
    EXPECT_NEAR(body->worldCenterOfMass().y, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing

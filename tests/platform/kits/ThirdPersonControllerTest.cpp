/*
 * Puts a hero on flat ground and checks walking, jumping, falling, stamina and death over whole
 * frames of 0.02 s. Input reaches the controller in two ways: through the axes and buttons of the
 * input service, or written straight into its input field with lockMovement on. Other flags, such
 * as isGrounded and isStrafing, are written from outside too, as other game code would do.
 * Distances are compared with the controller's own speeds, so the tests hold when those are tuned.
 */
#include "platform/anim/Animator.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/kits/KitsFixture.h"

namespace engine::test {
namespace {

class ThirdPersonControllerTest : public KitsTest {
protected:
    void SetUp() override {
        hero = Hero({0, 0.05f, 0});
        character = hero->GetComponent<ThirdPersonController>();
        Frames(10);  // settle on the ground
    }
    Vector3 at() const { return hero->transform()->position(); }

    GameObject* hero = nullptr;
    ThirdPersonController* character = nullptr;
};

TEST_F(ThirdPersonControllerTest, WalksAndSprintsAlongTheAxesAndTurnsToItsWay) {
    ASSERT_TRUE(character->isGrounded);
    input.SetAxis("Vertical", 1.0f);
    Frames(50);  // one second
    EXPECT_NEAR(at().z, character->walkSpeed, 0.1f);
    EXPECT_NEAR(at().x, 0.0f, 1e-3f);
    EXPECT_NEAR(at().y, 0.0f, 0.02f);
    EXPECT_GT(hero->transform()->forward().z, 0.99f);

    input.Press("Sprint");
    const float before = at().z;
    Frames(51);  // the press takes effect at the start of the next frame
    EXPECT_TRUE(character->isSprinting());
    EXPECT_NEAR(at().z - before, character->sprintSpeed, 0.2f);

    // Sideways input walks to the right and turns there.
    input.Release("Sprint");
    input.SetAxis("Vertical", 0.0f);
    input.SetAxis("Horizontal", 1.0f);
    Frames(50);
    EXPECT_GT(hero->transform()->forward().x, 0.99f);
}

TEST_F(ThirdPersonControllerTest, LockedMovementKeepsTheInputItWasGiven) {
    input.SetAxis("Vertical", 1.0f);
    // Locking stops the axes from being copied into the input field but not the field from moving
    // the hero. Later tests use this to steer the hero without the input service.
    character->lockMovement = true;
    character->input = {0, 0};
    Frames(25);
    EXPECT_NEAR(at().z, 0.0f, 1e-3f) << "the joystick is not copied while locked";
    character->input = {1, 0};
    Frames(25);
    EXPECT_GT(at().x, 1.0f) << "the movement input set from outside still moves it";
}

TEST_F(ThirdPersonControllerTest, JumpsOnlyFromTheGroundAndLandsAgain) {
    input.Tap("Jump");
    float highest = 0.0f;
    // The hero is grounded before the tap takes effect, so waiting for isGrounded alone would end
    // at once. Remembering that it has been in the air makes the wait end at the landing.
    bool leftGround = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, at().y);
            leftGround = leftGround || !character->isGrounded;
            return leftGround && character->isGrounded;
        },
        3.0f));
    EXPECT_NEAR(highest, character->jumpHeight, 0.1f);
    EXPECT_FALSE(character->isJumping());
    Frames(5);
    EXPECT_NEAR(at().y, 0.0f, 0.02f);

    // In the air a second jump does nothing.
    character->Jump();
    Frames(5);
    const float rising = character->verticalSpeed();
    character->Jump();
    // No frame runs between the two readings, so gravity cannot change the speed and any
    // difference would come from the second jump.
    EXPECT_FLOAT_EQ(character->verticalSpeed(), rising);
}

TEST_F(ThirdPersonControllerTest, AForcedGroundedFlagHoldsOffGravity) {
    hero->transform()->SetPosition({0, 5, 0});
    for (int i = 0; i < 25; ++i) {
        // Set anew before every frame, because the flag does not last: once the loop stops writing
        // it, the hero falls.
        character->isGrounded = true;  // a rope flight holds the hero up
        Frames(1);
    }
    // Free fall at 9.81 m/s^2 would lose about 1.2 m in this half second, so staying above 4.8
    // shows that gravity was held off.
    EXPECT_GT(at().y, 4.8f);
    ASSERT_TRUE(RunUntil([&] { return character->isGrounded; }, 3.0f)) << "let go: it falls";
    Frames(5);
    EXPECT_NEAR(at().y, 0.0f, 0.02f);
}

TEST_F(ThirdPersonControllerTest, AKinematicBodyOnTheHeroHoldsItStill) {
    runtime.Destroy(hero, 0.0f);
    // The fixture's hero has no rigid body, so it is replaced. Both hero and character must be
    // pointed at the new one, as the old pointers lead to the destroyed object.
    hero = Hero({3, 0.05f, 0}, true);
    character = hero->GetComponent<ThirdPersonController>();
    auto* body = hero->GetComponent<Rigidbody>();
    Frames(10);
    character->input = {0, 1};
    character->lockMovement = true;
    Frames(50);
    EXPECT_NEAR(at().z, character->walkSpeed, 0.1f) << "a free body does not hinder walking";
    EXPECT_NEAR(at().y, 0.0f, 0.02f);

    hero->transform()->SetPosition({3, 3, 0});
    body->isKinematic = true;  // the gun shop
    Frames(50);
    // The forward input is still set and the hero hangs 3 above the ground, so an unchanged
    // position shows that both walking and falling are stopped.
    EXPECT_EQ(at(), (Vector3{3, 3, 0}));
    body->isKinematic = false;
    ASSERT_TRUE(RunUntil([&] { return character->isGrounded; }, 3.0f));
    // The input was never cleared, so the hero moves forward again as soon as the body is free.
    EXPECT_GT(at().z, 0.5f);
}

TEST_F(ThirdPersonControllerTest, StaminaDrainsWhileSprintingOrStrafingAndRecoversAtRest) {
    struct Case {
        const char* what;
        bool sprint;
        bool strafe;
    };
    // Both cases walk forward and differ in what drains the stamina. The first ends with stamina
    // full again, which is where the second starts.
    for (const Case c : {Case{"sprinting", true, false}, Case{"strafing", false, true}}) {
        SCOPED_TRACE(c.what);
        character->input = {0, 1};
        character->lockMovement = true;
        character->sprintInput = c.sprint;
        character->isStrafing = c.strafe;
        ASSERT_TRUE(RunUntil([&] { return character->currentStamina() <= 0.0f; }, 20.0f));
        EXPECT_EQ(character->currentStamina(), 0.0f);
        // Running dry shows in the sprint state after one more frame.
        Frames(1);
        EXPECT_FALSE(character->isSprinting()) << "no sprint without stamina";

        character->sprintInput = false;
        character->isStrafing = false;
        Frames(25);
        // Half a second after the effort ends nothing has come back yet, so recovery starts after
        // a delay and not at once.
        EXPECT_EQ(character->currentStamina(), 0.0f) << "a short rest comes first";
        ASSERT_TRUE(
            RunUntil([&] { return character->currentStamina() >= character->maxStamina; }, 10.0f));
        EXPECT_EQ(character->currentStamina(), character->maxStamina);
    }
}

TEST_F(ThirdPersonControllerTest, HealthZeroKillsOnceWithTheDeathAnimation) {
    int deaths = 0;
    character->onDead.AddListener([&] { ++deaths; });
    character->TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(character->currentHealth(), 70.0f);
    EXPECT_FALSE(character->isDead());

    character->SetHealth(0.0f);
    // No frame runs between setting the health and these checks: the flag, the event and the
    // animator state must all change within the call.
    EXPECT_TRUE(character->isDead());
    EXPECT_EQ(deaths, 1);
    const Animator* animator = hero->GetComponent<Animator>();
    EXPECT_TRUE(animator->IsInState("Death"));
    EXPECT_TRUE(animator->GetBool("isDead"));

    character->SetHealth(0.0f);
    // Damage to a dead hero must not raise the event a second time either.
    character->TakeDamage(10.0f);
    EXPECT_EQ(deaths, 1) << "dying happens once";
    input.SetAxis("Vertical", 1.0f);
    const Vector3 lying = at();
    Frames(25);
    EXPECT_NEAR(Vector3::Distance(at(), lying), 0.0f, 1e-3f) << "the dead do not walk";
}

}  // namespace
}  // namespace engine::test

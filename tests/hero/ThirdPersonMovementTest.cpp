/*
 * Checks how a character is set up, driven by input and kept on the ground. InputHandler reads the
 * axes, turns them by the camera rig's heading and writes the result into the StateManager's inp;
 * the StateManager then sets velocity, drag, heading and the animator's value from it. Tests set
 * axes and step frames, or call MovementNormal and OnGround directly to leave the physics step
 * out. Movement runs on the input of the frame before, so a change of axis needs two frames to
 * show in the velocity.
 */
#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "hero/InputHandler.h"
#include "hero/StateManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// A character on a 100 x 100 ground at y = 0: a capsule with a body on the player's layer,
// a model child with the animator, and one limb with a body of its own under the model.
class ThirdPersonMovementTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one frame is one physics step

    ThirdPersonMovementTest() {
        runtime.BeginBuild();
        GameObject* ground = runtime.CreateObject("Ground");
        // The box is 1 thick, so a centre at -0.5 puts its top at y = 0.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
        runtime.EndBuild();
    }

    void Frames(int n) { engine::testing::RunFrameSteps(runtime, n, kStep); }

    // Called by the test and not by the constructor, because the ground probe test works with a
    // bare StateManager instead. The body and animator start with the opposite of what the set-up
    // should leave, so that a step it skipped would show.
    void BuildCharacter() {
        runtime.BeginBuild();
        character = runtime.CreateObject("Character");
        character->layer = layers::Player;
        capsule = character->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        body = character->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;  // the set-up has to make it dynamic
        manager = character->AddComponent<StateManager>();
        handler = character->AddComponent<InputHandler>();
        model = runtime.CreateObject("Model", character->transform());
        animator = model->AddComponent<engine::Animator>();
        animator->applyRootMotion = true;
        limb = runtime.CreateObject("Arm", model->transform());
        limb->transform()->SetLocalPosition({0.5f, 1.4f, 0});
        limb->AddComponent<engine::BoxCollider>()->size = {0.2f, 0.6f, 0.2f};
        limbBody = limb->AddComponent<engine::Rigidbody>();
        rig = runtime.CreateObject("CameraRig");
        handler->camHolder = rig;
        runtime.EndBuild();
    }

    float speedAlongZ() const { return body->velocity().z; }

    engine::Runtime runtime;
    // The two references are bound while the fixture is being constructed, in the order of
    // declaration, so the runtime has to stay declared above them.
    engine::PhysicsWorld& world = runtime.AddService<engine::PhysicsWorld>();
    engine::Input& input = runtime.AddService<engine::Input>();
    GameObject* character = nullptr;
    GameObject* model = nullptr;
    GameObject* limb = nullptr;
    GameObject* rig = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Rigidbody* limbBody = nullptr;
    engine::Animator* animator = nullptr;
    StateManager* manager = nullptr;
    InputHandler* handler = nullptr;
};

TEST_F(ThirdPersonMovementTest, SetUpMakesTheBodyMovableAndTheLimbsLooseTriggers) {
    BuildCharacter();
    // The first frame runs the set-up, so nothing below holds before it.
    Frames(1);
    ASSERT_TRUE(handler->isinit);
    EXPECT_EQ(handler->states.get(), manager) << "the state manager of the same character";

    EXPECT_EQ(manager->anim.get(), animator) << "the animator is found on the model";
    EXPECT_EQ(manager->activeModel.get(), model);
    EXPECT_FALSE(animator->applyRootMotion);

    EXPECT_EQ(manager->rigid.get(), body);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FLOAT_EQ(body->drag, 4.0f);
    EXPECT_FLOAT_EQ(body->angularDrag, 999.0f);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(manager->controllerCollider.get(), capsule);

    ASSERT_EQ(manager->ragdollRigids.size(), 1u) << "the character's own body is no limb";
    EXPECT_EQ(manager->ragdollRigids[0].get(), limbBody);
    EXPECT_TRUE(limbBody->isKinematic);
    ASSERT_EQ(manager->ragdollColliders.size(), 1u);
    EXPECT_TRUE(manager->ragdollColliders[0]->isTrigger);
    EXPECT_EQ(limb->layer, layers::Ragdoll);

    // Despite the names, the masks hold the layers that a probe may hit. Both leave out the
    // player's own layer, and the ground mask also leaves out PlayerGround.
    EXPECT_FALSE(manager->ignoreLayers.Contains(layers::Player));
    EXPECT_TRUE(manager->ignoreLayers.Contains(layers::PlayerGround));
    EXPECT_FALSE(manager->ignoreForGroundLayers.Contains(layers::Player));
    EXPECT_FALSE(manager->ignoreForGroundLayers.Contains(layers::PlayerGround));
    EXPECT_TRUE(manager->ignoreForGroundLayers.Contains(layers::Default));
}

TEST_F(ThirdPersonMovementTest, MoveAmountAddsTheAxesAndIsCappedAtOne) {
    BuildCharacter();
    struct Case {
        float horizontal, vertical, moveAmount;
    };
    // The signs are dropped before adding and the sum is cut at 1: 0.5 + 0.7 = 1.2 becomes 1, and
    // -0.2 with 0 becomes 0.2. The separate axes are passed on unchanged, sign included.
    for (const Case c : {Case{0.5f, 0.7f, 1.0f}, Case{0.3f, 0.3f, 0.6f}, Case{-0.2f, 0.0f, 0.2f},
                         Case{0.0f, 0.0f, 0.0f}}) {
        input.SetAxis("Horizontal", c.horizontal);
        input.SetAxis("Vertical", c.vertical);
        Frames(1);
        EXPECT_NEAR(manager->inp.moveAmount, c.moveAmount, 1e-6f)
            << c.horizontal << ", " << c.vertical;
        EXPECT_FLOAT_EQ(manager->inp.horizontal, c.horizontal);
        EXPECT_FLOAT_EQ(manager->inp.vertical, c.vertical);
    }
}

TEST_F(ThirdPersonMovementTest, InputIsTakenRelativeToTheCameraRig) {
    BuildCharacter();
    rig->transform()->SetEulerAngles({0, 90, 0});  // the rig looks along +x
    input.SetAxis("Vertical", 1.0f);
    Frames(1);
    EXPECT_NEAR(manager->inp.moveDirection.x, 1.0f, 1e-5f);
    EXPECT_NEAR(manager->inp.moveDirection.z, 0.0f, 1e-5f);

    // The forward axis is cleared first; otherwise the direction would be a mix of the rig's
    // forward and left.
    input.SetAxis("Vertical", 0.0f);
    input.SetAxis("Horizontal", -1.0f);  // the rig's left is +z
    Frames(1);
    EXPECT_NEAR(manager->inp.moveDirection.z, 1.0f, 1e-5f);
}

TEST_F(ThirdPersonMovementTest, WalksOnTheInputOfTheStepBeforeAndStopsWithoutIt) {
    BuildCharacter();
    Frames(5);  // settled, standing
    input.SetAxis("Vertical", 1.0f);
    // In this frame the character moves before the new axis value reaches it, so it still stands
    // with full drag. The second frame is the first one to walk.
    Frames(1);
    EXPECT_NEAR(speedAlongZ(), 0.0f, 1e-4f) << "the first step moved on the old input";
    EXPECT_FLOAT_EQ(body->drag, 4.0f);
    Frames(1);
    // Read after the physics step, which the ground's friction takes a little off.
    EXPECT_NEAR(speedAlongZ(), manager->stats.walkSpeed, 0.1f);
    EXPECT_FLOAT_EQ(body->drag, 0.0f);

    const float start = character->transform()->position().z;
    // Fifty steps of 0.02 s make one second, so the distance covered equals the walking speed.
    Frames(50);
    EXPECT_NEAR(character->transform()->position().z - start, manager->stats.walkSpeed, 0.1f);
    EXPECT_NEAR(character->transform()->position().y, 0.0f, 0.02f) << "kept on the ground";

    // Just under the threshold counts as no input: full drag, and the character stops.
    input.SetAxis("Vertical", 0.04f);
    // More than one frame is needed here as well, since the first still moves on the old input.
    Frames(3);
    EXPECT_FLOAT_EQ(body->drag, 4.0f);
    input.SetAxis("Vertical", 0.0f);
    Frames(2);
    EXPECT_NEAR(speedAlongZ(), 0.0f, 1e-3f);
}

TEST_F(ThirdPersonMovementTest, SpeedFollowsRunningAndCrouching) {
    BuildCharacter();
    Frames(2);
    struct Case {
        bool running, crouching;
        float speed;
    };
    for (const Case c : {Case{false, false, 4.0f}, Case{true, false, 6.0f}, Case{false, true, 2.0f},
                         Case{true, true, 2.0f}}) {
        // State and input are written by hand and no frame runs before the velocity is read, so
        // friction takes nothing off and the tolerance can be tight. Crouching wins over running:
        // with both set, the speed is 2, and the move amount of 0.5 makes it 1. The character
        // still faces +z, so its whole speed shows on that axis.
        manager->states.isRunning = c.running;
        manager->states.isCrouching = c.crouching;
        manager->inp.moveAmount = 0.5f;
        manager->MovementNormal();
        EXPECT_NEAR(speedAlongZ(), c.speed * 0.5f, 1e-4f) << c.running << c.crouching;
    }
}

TEST_F(ThirdPersonMovementTest, TurnsTowardsTheInputAndKeepsItsHeadingWithout) {
    BuildCharacter();
    Frames(100);
    EXPECT_NEAR(character->transform()->forward().z, 1.0f, 1e-4f) << "no input, no turn";

    input.SetAxis("Horizontal", 1.0f);
    // The first frame only takes in the axis and the second makes the first turn step, which
    // closes 8 x 0.02 = 0.16 of the 90 degrees, or 14.4 degrees.
    Frames(2);
    // One step of the turn closes rotateSpeed x step of the angle.
    const float turned = Vector3::Angle(Vector3::forward(), character->transform()->forward());
    EXPECT_NEAR(turned, 90.0f * 8.0f * kStep, 0.5f);
    Frames(50);
    EXPECT_GT(character->transform()->forward().x, 0.99f);
}

TEST_F(ThirdPersonMovementTest, AnimationEasesTowardsTheMoveAmount) {
    BuildCharacter();
    Frames(1);
    input.SetAxis("Vertical", 1.0f);
    Frames(1);
    float velocity = 0.0f;
    // The same easing, worked out for one step from rest with a smoothing time of 0.15 s. One
    // frame is enough here, as the animator gets the new move amount in the frame that reads it,
    // while the velocity lags a frame behind.
    const float expected = engine::Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.15f, kStep);
    EXPECT_NEAR(animator->GetFloat("vertical"), expected, 1e-4f);
    Frames(50);
    EXPECT_GT(animator->GetFloat("vertical"), 0.99f);
}

TEST_F(ThirdPersonMovementTest, GroundProbeSnapsDownWithinReachAndSkipsThePlayersLayers) {
    runtime.BeginBuild();
    GameObject* probe = runtime.CreateObject("Probe");
    auto* state = probe->AddComponent<StateManager>();
    GameObject* ledge = runtime.CreateObject("PlayerHelper");
    ledge->layer = layers::PlayerGround;
    ledge->transform()->SetPosition({20, 0.5f, 0});
    ledge->AddComponent<engine::BoxCollider>()->size = {2, 1, 2};
    runtime.EndBuild();
    {
        engine::LogCapture quiet;  // no body or model on the probe
        // Called by hand, as the probe has no InputHandler beside its StateManager.
        state->Init();
    }
    Frames(1);
    struct Case {
        Vector3 from;
        bool grounded;
        float y;  // afterwards
    };
    // The probe reaches 0.3 below the feet; the helper's top at 1 would catch the last one.
    for (const Case c : {Case{{0, 0.2f, 0}, true, 0.0f}, Case{{0, 0.29f, 0}, true, 0.0f},
                         Case{{0, 0.35f, 0}, false, 0.35f}, Case{{0, 2.0f, 0}, false, 2.0f},
                         Case{{20, 1.05f, 0}, false, 1.05f}}) {
        // From 0.29 the ground is within the reach of 0.3, from 0.35 it is not. In the last case
        // the helper's top is only 0.05 below, but its layer is skipped and the real ground lies
        // 1.05 down, so nothing is found.
        probe->transform()->SetPosition(c.from);
        EXPECT_EQ(state->OnGround(), c.grounded) << c.from.x << ", " << c.from.y;
        // OnGround moves the object itself: a hit puts it on the surface, and a miss must leave
        // its height untouched.
        EXPECT_NEAR(probe->transform()->position().y, c.y, 1e-4f);
    }
}

}  // namespace
}  // namespace game

/*
 * Runs three small per-frame behaviours without a display: a camera circling a root object, a
 * figure turning to face the hero, and an object moving a fixed step a frame. Objects are made
 * between BeginBuild and EndBuild, the frame helpers advance the runtime, and the tests then read
 * the transforms. The orbit cases share a fixture, while the others build their own runtime.
 * GlacivarPlayer::Instance is static and outlives a runtime, so it is cleared after the tests that
 * make a hero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hero/CameraRotation.h"
#include "hero/GlacivarPlayer.h"
#include "hero/LookAt.h"
#include "hero/fly.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

// The heading of a point around the origin, in degrees.
float HeadingAround(const Vector3& p) {
    // With x as the first argument, 0 lies along +z and 90 along +x. The height is ignored.
    return std::atan2(p.x, p.z) * engine::Mathf::Rad2Deg;
}

class OrbitCameraTest : public ::testing::Test {
protected:
    // The camera starts 10 behind the root and 2 above it, a heading of 180. The root is handed
    // over before EndBuild, so it is set before the first frame.
    OrbitCameraTest() {
        runtime.BeginBuild();
        root = runtime.CreateObject("Vehicle");
        view = runtime.CreateObject("Main Camera");
        view->tag = "MainCamera";
        view->transform()->SetPosition({0, 2, -10});
        camera = view->AddComponent<engine::Camera>();
        orbit = view->AddComponent<CameraRotation>();
        orbit->vehicleRoot = root;
        runtime.EndBuild();
    }
    // The destructor body runs before the members go, so the static is cleared while the runtime
    // still exists.
    ~OrbitCameraTest() override { GlacivarPlayer::Instance = nullptr; }

    void Frames(int n) { engine::testing::RunFrameSteps(runtime, n, kStep); }
    float heading() const { return HeadingAround(view->transform()->position()); }

    // Declared first because members are initialised in this order and the input service below is
    // added to it.
    engine::Runtime runtime;
    engine::Input& input = runtime.AddService<engine::Input>();
    GameObject* root = nullptr;
    GameObject* view = nullptr;
    engine::Camera* camera = nullptr;
    CameraRotation* orbit = nullptr;
};

TEST_F(OrbitCameraTest, ReleasedItDriftsSlowlyRoundTheRootAndWidensTheView) {
    camera->fieldOfView = 40.0f;
    Frames(300);
    EXPECT_NEAR(orbit->x, 0.05f, 1e-4f) << "cameraRotateSpeed 5 drifts 0.05 degrees a frame";
    const float before = heading();
    Frames(1);
    // The circle starts at 180, where atan2 jumps to -180, so the difference is taken with a wrap.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(before, heading()), 0.05f, 1e-3f);
    // The gap to 55 starts at 15 and keeps 98% a frame: after 301 frames about 0.03 is left, a
    // view of 54.97.
    EXPECT_NEAR(camera->fieldOfView, 55.0f - 15.0f * std::pow(0.98f, 301.0f), 0.01f);
    EXPECT_NEAR(view->transform()->position().y, 2.0f, 1e-3f) << "it circles about the up axis";
    const Vector3 toRoot = (root->transform()->position() - view->transform()->position());
    EXPECT_GT(Vector3::Dot(view->transform()->forward(), toRoot.normalized()), 0.9999f);
}

TEST_F(OrbitCameraTest, HeldItFollowsTheDragOnlyWhereItMayRotate) {
    struct Case {
        bool canRotate, stopped;
        float x, fieldOfView;  // after 101 frames held, from x 1 and a view of 60
    };
    // The first case settles at x 10, the axis limit of 2 times the speed of 5. Its view is
    // counted from 55, not from the 60 set below: 40 + 15 * 0.13 is about 41.95. In the other two
    // nothing may move.
    for (const Case c : {Case{true, false, 10.0f, 40.0f + 15.0f * std::pow(0.98f, 101.0f)},
                         Case{false, false, 1.0f, 60.0f}, Case{true, true, 1.0f, 60.0f}}) {
        // The same camera serves all the cases, so what the last one changed is set again.
        orbit->CanRotate = c.canRotate;
        orbit->IsCameraStop = c.stopped;
        orbit->x = 1.0f;
        camera->fieldOfView = 60.0f;
        input.PointerDown({100, 100});
        input.SetAxis("Mouse X", 5.0f);  // read as 2 at most
        Frames(101);                     // the press takes effect in the first of them
        EXPECT_NEAR(orbit->x, c.x, 0.01f) << c.canRotate << c.stopped;
        EXPECT_NEAR(camera->fieldOfView, c.fieldOfView, 0.01f) << c.canRotate << c.stopped;
        input.PointerUp({100, 100});
        input.SetAxis("Mouse X", 0.0f);
        // One frame with the pointer up, so the next case starts with a new press.
        Frames(1);
    }
}

TEST(LookAtTest, TurnsSlowlyOnTheGroundTowardsTheHero) {
    engine::Runtime runtime;
    runtime.BeginBuild();
    GameObject* hero = runtime.CreateObject("Hero");
    hero->transform()->SetPosition({10, 5, 0});
    hero->AddComponent<GlacivarPlayer>();
    GameObject* person = runtime.CreateObject("Girl");
    auto* look = person->AddComponent<LookAt>();
    runtime.EndBuild();
    engine::testing::RunFrameSteps(runtime, 1, kStep);
    EXPECT_EQ(look->Target.get(), hero);
    // A quarter turn to face the hero; each step closes the step time's share of it.
    const Vector3 facing = person->transform()->forward();
    EXPECT_NEAR(facing.y, 0.0f, 1e-6f) << "the height of the hero does not tilt it";
    // The hero is towards +x and the figure faces +z, so the first step is 90 * 0.02 = 1.8
    // degrees.
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), facing), 90.0f * kStep, 0.01f);
    engine::testing::RunSeconds(runtime, 10.0, kStep);
    // Over 0.95 means within about 18 degrees of +x.
    EXPECT_GT(person->transform()->forward().x, 0.95f);
    GlacivarPlayer::Instance = nullptr;
}

TEST(LookAtTest, WithNoHeroYetItTriesOnceMoreTenSecondsLater) {
    engine::Runtime runtime;
    runtime.BeginBuild();
    auto* look = runtime.CreateObject("Girl")->AddComponent<LookAt>();
    runtime.EndBuild();
    engine::testing::RunSeconds(runtime, 5.0, kStep);
    runtime.BeginBuild();
    GameObject* hero = runtime.CreateObject("Hero");
    hero->AddComponent<GlacivarPlayer>();
    runtime.EndBuild();
    // This makes 9.9 s in all, just short of the retry; the 0.2 s below passes the ten seconds.
    engine::testing::RunSeconds(runtime, 4.9, kStep);
    EXPECT_FALSE(look->Target) << "the hero that came later is not taken before the retry";
    engine::testing::RunSeconds(runtime, 0.2, kStep);
    EXPECT_EQ(look->Target.get(), hero);
    GlacivarPlayer::Instance = nullptr;
}

TEST(FlyTest, MovesAFixedStepBackwardsEachFrameWhateverTheFrameTime) {
    engine::Runtime runtime;
    runtime.BeginBuild();
    GameObject* mover = runtime.CreateObject("Cloud");
    mover->transform()->SetEulerAngles({0, 90, 0});  // its back is -x
    mover->AddComponent<fly>();
    runtime.EndBuild();
    engine::testing::RunFrameSteps(runtime, 5, 0.02f);
    engine::testing::RunFrameSteps(runtime, 5, 0.1f);
    // Ten frames of 0.4 make 4. Five were short and five long, so a step scaled by time would end
    // elsewhere.
    EXPECT_NEAR(mover->transform()->position().x, -4.0f, 1e-4f);
    EXPECT_NEAR(mover->transform()->position().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace game

#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/kits/DoorSwing.h"
#include "platform/kits/Spinner.h"
#include "platform/kits/StreakField.h"
#include "platform/kits/TrailLine.h"
#include "platform/kits/WheelSpin.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;

// The angle a wheel has turned about its axle, signed: positive rolls forward.
float WheelTurn(const GameObject* wheel) {
    const Vector3 top = wheel->transform()->localRotation() * Vector3::up();
    return std::atan2(top.z, top.y) * 57.2957795f;
}

TEST(WheelSpinTest, WheelsRollForwardAndBackByTheDistanceTravelledButNotOnAJump) {
    Runtime rt;
    GameObject* car = rt.CreateObject("Car");
    car->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    GameObject* front = rt.CreateObject("Front", car->transform());
    GameObject* rear = rt.CreateObject("Rear", car->transform());
    auto* spin = car->AddComponent<WheelSpin>();
    spin->radius = 0.5f;
    spin->wheels = {front, rear};
    rt.Frame(kStep);

    struct Step {
        Vector3 to;
        float expected;  // degrees of turn after the move
    };
    // 0.125 pi metres turns a wheel of radius 0.5 by an eighth; sideways rolls nothing.
    const float eighth = 0.125f * 3.14159265f;
    for (const Step& s :
         {Step{{eighth, 0.0f, 0.0f}, 45.0f}, Step{{2.0f * eighth, 0.0f, 0.0f}, 90.0f},
          Step{{2.0f * eighth, 0.0f, 3.0f}, 90.0f}, Step{{eighth, 0.0f, 3.0f}, 45.0f},
          Step{{100.0f, 0.0f, 3.0f}, 45.0f}}) {
        // Half the move in each of two frames, except the jump which is one.
        const Vector3 from = car->transform()->position();
        const bool jump = Vector3::Distance(from, s.to) > spin->maxStep;
        if (!jump) {
            car->transform()->SetPosition(Vector3::Lerp(from, s.to, 0.5f));
            rt.Frame(kStep);
        }
        car->transform()->SetPosition(s.to);
        rt.Frame(kStep);
        EXPECT_NEAR(WheelTurn(front), s.expected, 0.5f);
        EXPECT_NEAR(WheelTurn(rear), s.expected, 0.5f);
    }
}

// Far away the wheels turn on every third frame only, by the way of all three frames; a jump
// is told by the reach of those frames.
TEST(WheelSpinTest, TurningOnSomeFramesOnlyRollsTheWayOfTheFramesBetween) {
    Runtime rt;
    GameObject* car = rt.CreateObject("Car");
    GameObject* wheel = rt.CreateObject("Wheel", car->transform());
    auto* spin = car->AddComponent<WheelSpin>();
    spin->radius = 0.5f;
    spin->maxStep = 1.0f;
    spin->wheels = {wheel};
    rt.Frame(kStep);
    spin->rollEvery = 3;
    const float eighth = 0.125f * 3.14159265f;  // 45 degrees of a wheel of radius 0.5
    const float turns[] = {0.0f, 0.0f, 45.0f, 45.0f, 45.0f, 90.0f};
    for (int frame = 0; frame < 6; ++frame) {
        car->transform()->SetPosition({0.0f, 0.0f, eighth * static_cast<float>(frame + 1) / 3});
        rt.Frame(kStep);
        EXPECT_NEAR(WheelTurn(wheel), turns[frame], 0.5f) << "frame " << frame;
    }
    // Two metres in three frames is within the reach of three frames (1 m each), not a jump.
    for (int frame = 0; frame < 3; ++frame) {
        car->transform()->Translate({0.0f, 0.0f, 2.0f / 3}, Space::World);
        rt.Frame(kStep);
    }
    EXPECT_NEAR(spin->angle(), std::fmod(90.0f + 2.0f / 0.5f * 57.2957795f, 360.0f), 0.5f);
}

TEST(SpinnerTest, TurnsAboutItsAxisBobsAroundItsRestAndStopsWhenPaused) {
    Runtime rt;
    GameObject* rotor = rt.CreateObject("Rotor");
    rotor->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
    auto* spin = rotor->AddComponent<Spinner>();
    spin->axis = Vector3::right();
    spin->degreesPerSecond = 90.0f;
    spin->bobHeight = 0.5f;
    spin->bobPeriod = 2.0f;
    rt.Frame(kStep);  // starts: rest taken here
    const float startAngle = spin->angle();
    testing::RunSeconds(rt, 0.5, kStep);
    EXPECT_NEAR(spin->angle() - startAngle, 45.0f, 0.5f);
    // About x only: the axis stays put, up leans towards forward.
    EXPECT_NEAR((rotor->transform()->localRotation() * Vector3::right()).x, 1.0f, 1e-4f);
    EXPECT_GT((rotor->transform()->localRotation() * Vector3::up()).z, 0.6f);
    // A eighth of the bob period up from the rest height: the top of the bob.
    EXPECT_NEAR(rotor->transform()->localPosition().y, 3.5f, 0.02f);
    testing::RunSeconds(rt, 1.0, kStep);
    EXPECT_NEAR(rotor->transform()->localPosition().y, 2.5f, 0.02f);

    rt.SetTimeScale(0.0f);
    const float paused = spin->angle();
    testing::RunSeconds(rt, 1.0, kStep);
    EXPECT_EQ(spin->angle(), paused);
}

TEST(TrailLineTest, TheTrailFollowsTheObjectAndShrinksAwayWhenItStops) {
    Runtime rt;
    // Built as a scene builder does: the fields are set before the trail wakes up.
    rt.BeginBuild();
    GameObject* board = rt.CreateObject("Board");
    auto* line = board->AddComponent<LineRenderer>();
    auto* trail = board->AddComponent<TrailLine>();
    trail->time = 0.3f;
    trail->minDistance = 0.2f;
    trail->maxPoints = 8;
    rt.EndBuild();
    for (int i = 1; i <= 30; ++i) {
        board->transform()->SetPosition({0.0f, 0.0f, 0.5f * static_cast<float>(i)});
        rt.Frame(kStep);
    }
    // Moving: the ring is full, the head is where the board is, the tail lies behind it.
    EXPECT_EQ(trail->pointCount(), 8);
    EXPECT_EQ(line->positionCount(), 9);
    EXPECT_EQ(line->GetPosition(0), board->transform()->position());
    EXPECT_LT(line->GetPosition(8).z, line->GetPosition(1).z);
    EXPECT_GT(line->GetPosition(8).z, 15.0f - 0.5f * 8.0f - 0.01f);
    // Standing still, every place ages out and the line has no length left.
    testing::RunSeconds(rt, 0.5, kStep);
    EXPECT_LE(trail->pointCount(), 1);
    EXPECT_LT(Vector3::Distance(line->GetPosition(0), line->GetPosition(line->positionCount() - 1)),
              1e-4f);
}

TEST(StreakFieldTest, StreaksSlideBackAndStartAgainAtTheFarEnd) {
    Runtime rt;
    GameObject* field = rt.CreateObject("SpeedEffect");
    auto* streaks = field->AddComponent<StreakField>();
    streaks->speed = 10.0f;
    streaks->nearZ = -2.0f;
    streaks->farZ = 8.0f;
    GameObject* a = rt.CreateObject("Streak", field->transform());
    a->transform()->SetLocalPosition({1.0f, 0.5f, -1.0f});
    GameObject* b = rt.CreateObject("Streak", field->transform());
    b->transform()->SetLocalPosition({-1.0f, 0.0f, 6.0f});
    rt.Frame(kStep);                        // starts
    testing::RunFrameSteps(rt, 10, kStep);  // 2 m back
    // a passed the near end and came round: -1 - 2 - 0.2 (the start frame) + 10.
    EXPECT_NEAR(a->transform()->localPosition().z, 6.8f, 1e-3f);
    EXPECT_NEAR(b->transform()->localPosition().z, 3.8f, 1e-3f);
    EXPECT_EQ(a->transform()->localPosition().x, 1.0f);
}

TEST(DoorSwingTest, TheDoorOpensWhileTheBoolIsOnAndShutsAfter) {
    Runtime rt;
    GameObject* car = rt.CreateObject("Car");
    auto* animator = car->AddComponent<Animator>();
    GameObject* door = rt.CreateObject("Door", car->transform());
    auto* swing = car->AddComponent<DoorSwing>();
    swing->door = door;
    swing->openAngle = -60.0f;
    swing->speed = 120.0f;
    rt.Frame(kStep);
    EXPECT_EQ(swing->openness(), 0.0f);
    animator->SetBool("Driving", true);
    testing::RunSeconds(rt, 0.25, kStep);
    EXPECT_NEAR(swing->openness(), 0.5f, 0.05f);
    testing::RunSeconds(rt, 1.0, kStep);
    EXPECT_FLOAT_EQ(swing->openness(), 1.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), door->transform()->localRotation()),
                60.0f, 0.1f);
    animator->SetBool("Driving", false);
    testing::RunSeconds(rt, 1.0, kStep);
    EXPECT_FLOAT_EQ(swing->openness(), 0.0f);
}

}  // namespace
}  // namespace engine

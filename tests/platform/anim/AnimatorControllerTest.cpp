/*
 * Drives an Animator through an AnimatorController frame by frame on a small jointed figure, and
 * reads back the state, its clock, the parameters and the joint transforms. The fixture supplies
 * the figure and a controller that has parameters and states but no moves between them. Each test
 * adds the transitions, clips or blend states it needs, hands the controller over with Use, then
 * changes parameters and steps the runtime. A parameter change shows in the current state only
 * once a frame has run, while Play and CrossFade switch it at once. The clips mostly hold fixed
 * pitches, so the arm's angle tells which pose, or which mix of poses, is on show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// Fifty frames a second, so Run(0.1f) is five frames. The expected times and angles below are
// counted in these steps.
constexpr float kStep = 0.02f;

// A clip that turns the joint "Arm" to a fixed pitch, or sweeps it over the pass.
std::shared_ptr<AnimationClip> ArmClip(std::string name, float length, float fromPitch,
                                       float toPitch) {
    return std::make_shared<AnimationClip>(
        std::move(name), length, [fromPitch, toPitch](const ClipSample& s, Pose& pose) {
            // Slot 0 is the first name in the controller's joints, the arm. The pitch runs
            // linearly over the pass: from 0 to -90 it is -45 half way, while equal ends hold one
            // angle throughout.
            pose.Turn(0, fromPitch + (toPitch - fromPitch) * s.normalizedTime, 0.0f, 0.0f);
        });
}

// A receiver of clip events and end-of-route calls, counting what it was called with.
class Counter : public Component {
public:
    Counter() {
        // Clip events reach these methods by the names bound here. An event with an unbound name,
        // like "NobodyListens" below, leaves both counts alone.
        Bind("Step", &Counter::Step);
        Bind("Throw", &Counter::Throw);
    }
    void Step() { ++steps; }
    void Throw() { ++throws; }
    int steps = 0;
    int throws = 0;
};

// A two-joint figure: Body/Arm and Body/Leg, with the arm's rest pitch at 10 degrees so the
// clips' turns are seen on top of it.
class AnimatorControllerTest : public ::testing::Test {
protected:
    AnimatorControllerTest() {
        runtime.BeginBuild();
        body = runtime.CreateObject("Body");
        arm = runtime.CreateObject("Arm", body->transform());
        arm->transform()->SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
        arm->transform()->SetLocalPosition({0.3f, 1.5f, 0.0f});
        // The leg hangs below the hip rather than straight below the body, so finding it as a
        // joint takes a search deeper than the direct children.
        GameObject* hip = runtime.CreateObject("Hip", body->transform());
        runtime.CreateObject("Leg", hip->transform());
        animator = body->AddComponent<Animator>();
        counter = body->AddComponent<Counter>();
        runtime.EndBuild();

        controller = std::make_shared<AnimatorController>();
        controller->name = "Test";
        // The order sets the slots that clips pose by: 0 is the arm, 1 is the leg.
        controller->joints = {"Arm", "Leg"};
        // Parameter indices follow the order of these calls, from Speed at 0 to Punch at 4.
        controller->AddParameter("Speed", AnimatorParameterType::Float);
        controller->AddParameter("Count", AnimatorParameterType::Int);
        controller->AddParameter("Flying", AnimatorParameterType::Bool);
        // The starting value 1 reads as true, so a test that needs this flag clear has to clear it
        // itself.
        controller->AddParameter("Grounded", AnimatorParameterType::Bool, 1.0f);
        controller->AddParameter("Punch", AnimatorParameterType::Trigger);
        // Tests that never call SetDefaultState rely on this being the first state added: it is
        // the one they start in.
        controller->AddState("Idle", ArmClip("Idle", 1.0f, 0.0f, 0.0f));
        controller->AddState("Walk", ArmClip("Walk", 1.0f, -40.0f, -40.0f));
        controller->AddState("Fly", ArmClip("Fly", 1.0f, -80.0f, -80.0f));
        // The last argument turns looping off. A state shares its name with the trigger here, but
        // the two are separate things.
        controller->AddState("Punch", ArmClip("Punch", 0.5f, 0.0f, -90.0f), false);
    }

    // The arm's turn away from its rest pose, in degrees.
    float ArmTurn() const {
        // The angle has no sign, so a pitch of -40 reads as 40. The 10 degrees must match the
        // arm's rest pitch set in the constructor, or the expected turns would all be off.
        const Quaternion rest = Quaternion::Euler(10.0f, 0.0f, 0.0f);
        return Quaternion::Angle(rest, arm->transform()->localRotation());
    }

    // Called once a test has finished adding states, clips and transitions to the controller.
    void Use() { animator->SetController(controller); }
    void Run(float seconds) { testing::RunSeconds(runtime, seconds, kStep); }

    // The objects behind the raw pointers below are created through this runtime. The test
    // framework builds a new fixture for each test, so nothing a test changes carries over to the
    // next.
    Runtime runtime;
    GameObject* body = nullptr;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
    Counter* counter = nullptr;
    std::shared_ptr<AnimatorController> controller;
};

// The moves have a fade length of 0, so a single frame is enough to complete each switch.
TEST_F(AnimatorControllerTest, ConditionsOfEachKindChooseTheState) {
    controller->AddTransition("Idle", "Walk", 0.0f).Greater("Speed", 0.1f);
    controller->AddTransition("Walk", "Idle", 0.0f).Less("Speed", 0.1f);
    controller->AddTransition("Idle", "Fly", 0.0f).If("Flying").IfNot("Grounded");
    controller->AddTransition("Fly", "Idle", 0.0f).IfNot("Flying");
    controller->AddTransition("Idle", "Punch", 0.0f).Equals("Count", 3);
    controller->AddTransition("Punch", "Idle", 0.0f).NotEqual("Count", 3);
    Use();
    EXPECT_EQ(animator->currentState(), "Idle");

    struct Case {
        const char* what;
        float speed;
        int count;
        bool flying;
        bool grounded;
        const char* state;
    };
    // The rows run in order on one animator, and each starts from the state the row before left.
    // In the fifth, Flying is set but Grounded is too, so IfNot("Grounded") fails and Idle stays,
    // whereas the third meets both conditions and reaches Fly.
    const Case cases[] = {
        {"float above", 0.5f, 0, false, true, "Walk"},
        {"float below again", 0.05f, 0, false, true, "Idle"},
        {"all conditions of one move", 0.0f, 0, true, false, "Fly"},
        {"a bool clear", 0.0f, 0, false, false, "Idle"},
        {"one of two conditions", 0.0f, 0, true, true, "Idle"},
        {"int equal", 0.0f, 3, false, true, "Punch"},
        {"int different", 0.0f, 4, false, true, "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        animator->SetFloat("Speed", c.speed);
        animator->SetInteger("Count", c.count);
        animator->SetBool("Flying", c.flying);
        animator->SetBool("Grounded", c.grounded);
        runtime.Frame(kStep);
        EXPECT_EQ(animator->currentState(), c.state);
    }
}

// From Idle the only way on is by Speed, so the trigger set there has to stay pending until Walk,
// whose move asks for it, becomes the current state.
TEST_F(AnimatorControllerTest, ATriggerIsConsumedOnlyByTheMoveThatTakesIt) {
    controller->AddTransition("Walk", "Punch", 0.0f).If("Punch");
    controller->AddTransition("Idle", "Walk", 0.0f).Greater("Speed", 0.5f);
    controller->AddTransition("Punch", "Walk", 0.0f).ExitTime(1.0f);
    Use();
    animator->SetTrigger("Punch");
    Run(0.2f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->GetBool("Punch")) << "no move from Idle takes it: it waits";

    animator->SetFloat("Speed", 1.0f);
    // Only one move is taken in this frame. The trigger is already waiting, yet the animator stops
    // at Walk and goes on to Punch in the next frame.
    runtime.Frame(kStep);
    EXPECT_EQ(animator->currentState(), "Walk");
    runtime.Frame(kStep);
    EXPECT_EQ(animator->currentState(), "Punch");
    EXPECT_FALSE(animator->GetBool("Punch"));
    // The punch lasts 0.5 s, so this run goes past its end and back into Walk. Had the trigger
    // stayed set, Walk would have gone straight into a second punch and the check below would see
    // it.
    Run(0.6f);
    EXPECT_EQ(animator->currentState(), "Walk") << "one trigger, one punch";
}

// Setting Flying satisfies both the move from Idle to Walk and the any-state move to Fly. The
// second wins, although it was added later.
TEST_F(AnimatorControllerTest, AnyStateMovesComeFirstAndDoNotRestartTheirOwnState) {
    controller->AddTransition("Idle", "Walk", 0.0f).If("Flying");
    controller->AddAnyStateTransition("Fly", 0.0f).If("Flying");
    controller->AddAnyStateTransition("Punch", 0.0f).If("Punch").ToSelf();
    controller->AddTransition("Fly", "Idle", 0.0f).IfNot("Flying");
    Use();
    animator->SetBool("Flying", true);
    runtime.Frame(kStep);
    EXPECT_EQ(animator->currentState(), "Fly");
    // Flying stays true all this time, so the any-state condition holds on every frame. Without
    // ToSelf it must not enter Fly again, and the clock reads the full 0.5 s counted from the end
    // of the entry frame.
    Run(0.5f);
    EXPECT_EQ(animator->currentState(), "Fly");
    EXPECT_NEAR(animator->stateTime(), 0.5f, 1e-4f) << "kept playing, not restarted";

    // A move that may enter its own state starts it over each time it is taken.
    animator->SetBool("Flying", false);
    // Flying has to be off by now, since the any-state move to Fly would otherwise pull the
    // animator out of Punch again. The move from Fly to Idle is open as well, but the any-state
    // move goes first.
    animator->SetTrigger("Punch");
    runtime.Frame(kStep);
    Run(0.2f);
    EXPECT_EQ(animator->currentState(), "Punch");
    // The punch is 0.2 s in when the second trigger arrives. ToSelf lets it enter again, and the
    // entry frame leaves the clock at 0.
    animator->SetTrigger("Punch");
    runtime.Frame(kStep);
    EXPECT_NEAR(animator->stateTime(), 0.0f, 1e-6f);
}

TEST_F(AnimatorControllerTest, ExitTimesLeaveAtTheirFractionOfTheClip) {
    // Punch (0.5 s, once) goes back at its end; Walk (1 s, looping) may leave from 60 % of
    // each pass on, once Speed has dropped.
    controller->AddAnyStateTransition("Punch", 0.0f).If("Punch");
    // An exit time is a fraction of the clip, not seconds: 1.0 here means 0.5 s.
    controller->AddTransition("Punch", "Walk", 0.0f).ExitTime(1.0f);
    controller->AddTransition("Walk", "Idle", 0.0f).ExitTime(0.6f).Less("Speed", 0.1f);
    Use();
    animator->SetTrigger("Punch");
    runtime.Frame(kStep);
    ASSERT_EQ(animator->currentState(), "Punch");
    // The clock stands at 0.46 s, short of the end at 0.5 s; the next 0.06 s carries it past.
    Run(0.46f);
    EXPECT_EQ(animator->currentState(), "Punch");
    Run(0.06f);
    EXPECT_EQ(animator->currentState(), "Walk");

    animator->SetFloat("Speed", 0.0f);
    // With Speed at 0 the Less condition already holds, so the exit time alone keeps Walk going.
    // About 0.5 s into the pass it is short of 0.6, and the 0.14 s that follow take it beyond.
    Run(0.5f);
    EXPECT_EQ(animator->currentState(), "Walk") << "half way through the pass";
    Run(0.14f);
    EXPECT_EQ(animator->currentState(), "Idle");
}

// Idle, Walk and Fly hold the arm at 0, 40 and 80 degrees about one axis, so a blend reads as a
// plain mix of those numbers.
TEST_F(AnimatorControllerTest, CrossFadesBlendThePosesOfBothStates) {
    controller->AddTransition("Idle", "Walk", 0.2f).If("Flying");
    controller->AddTransition("Walk", "Fly", 0.2f).IfNot("Flying");
    controller->AddTransition("Fly", "Walk", 0.2f).If("Flying");
    Use();
    runtime.Frame(kStep);
    EXPECT_NEAR(ArmTurn(), 0.0f, 0.01f) << "idle shows the rest pose";

    animator->SetBool("Flying", true);
    runtime.Frame(kStep);  // the fade starts
    // Five frames are half of the 0.2 s fade, giving 20 degrees. The state being entered counts as
    // the current one from the start of the fade.
    Run(0.1f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_NEAR(ArmTurn(), 20.0f, 0.5f) << "half way from 0 to 40";
    Run(0.12f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(ArmTurn(), 40.0f, 0.01f);

    // A fade cut short starts the next one from the pose on show, without a jump.
    animator->SetBool("Flying", false);
    runtime.Frame(kStep);
    // Half way from 40 to 80 is 60. The fade to Fly is still running when Flying turns true, so
    // the way back to Walk has to interrupt it.
    Run(0.1f);
    animator->SetBool("Flying", true);
    EXPECT_NEAR(ArmTurn(), 60.0f, 0.5f);
    // The new fade must begin at the 60 degrees on show. Beginning from Fly's own pose would make
    // the arm jump to 80.
    runtime.Frame(kStep);
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_NEAR(ArmTurn(), 60.0f, 0.5f);
    Run(0.3f);
    EXPECT_NEAR(ArmTurn(), 40.0f, 0.01f);
}

TEST_F(AnimatorControllerTest, BlendStatesMixTheTwoEnclosingMotionsInStep) {
    // Each motion is paired with the Speed at which it plays alone. Between two of these values
    // both the pose and the pass rate are mixed, and beyond the ends the nearest motion plays
    // unmixed.
    controller->AddBlendState("Move", "Speed",
                              {{ArmClip("Slow", 1.0f, -20.0f, -20.0f), 0.0f},
                               {ArmClip("Fast", 0.5f, -60.0f, -60.0f), 1.0f},
                               {ArmClip("Dash", 0.25f, -90.0f, -90.0f), 2.0f}});
    controller->SetDefaultState("Move");
    Use();
    struct Case {
        float speed;
        float turn;
        float passesPerSecond;
    };
    // At 0.5 the pose is half of 20 plus half of 60, which is 40. The rates mix the same way: Slow
    // makes 1 pass a second and Fast 2, giving 1.5. Speeds of -1 and 5 fall outside the range and
    // give Slow and Dash alone.
    for (const Case c : {Case{-1.0f, 20.0f, 1.0f}, Case{0.5f, 40.0f, 1.5f}, Case{1.0f, 60.0f, 2.0f},
                         Case{1.5f, 75.0f, 3.0f}, Case{5.0f, 90.0f, 4.0f}}) {
        SCOPED_TRACE(c.speed);
        animator->SetFloat("Speed", c.speed);
        // The normalized time keeps counting whole passes and is not reset between cases, so the
        // rate is taken from the difference over one second.
        const float before = animator->normalizedTime();
        Run(1.0f);
        EXPECT_NEAR(ArmTurn(), c.turn, 0.5f);
        EXPECT_NEAR(animator->normalizedTime() - before, c.passesPerSecond, 1e-3f);
    }
}

TEST_F(AnimatorControllerTest, ClipsPoseJointsFoundByNameOnTopOfTheirRestPose) {
    auto legs = std::make_shared<AnimationClip>("Legs", 1.0f, [](const ClipSample&, Pose& pose) {
        // Slot 1 is the leg and slot 0 the arm. The shift adds to the arm's rest height, 1.5 - 0.1
        // = 1.4, and the arm gets no turn at all.
        pose.Turn(1, 0.0f, 30.0f, 0.0f);
        pose.Shift(0, {0.0f, -0.1f, 0.0f});
    });
    controller->AddState("Legs", legs);
    controller->SetDefaultState("Legs");
    Use();
    runtime.Frame(kStep);
    const Transform* leg = body->transform()->Find("Hip/Leg");
    EXPECT_NEAR(Quaternion::Angle(leg->localRotation(), Quaternion::Euler(0, 30, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(arm->transform()->localPosition().y, 1.4f, 1e-5f);
    EXPECT_NEAR(ArmTurn(), 0.0f, 0.01f) << "an arm the clip leaves alone stays at rest";
    EXPECT_EQ(animator->joint(1), leg);

    // A joint that is not there is reported once, and the rest still move.
    LogCapture log;
    // A copy keeps the states and the default state, so only the joint list differs. The clip
    // still turns slot 1, which now has no joint behind it, while the arm in slot 0 goes on being
    // posed.
    auto other = std::make_shared<AnimatorController>(*controller);
    other->joints = {"Arm", "Tail"};
    animator->SetController(other);
    Run(0.1f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("1 of 2 joints"), std::string::npos) << log.lines[0];
    EXPECT_EQ(animator->joint(1), nullptr);
    // Had the rest pose been taken again from the arm as shown, the shift would have been applied
    // twice and the height would be 1.3.
    EXPECT_NEAR(arm->transform()->localPosition().y, 1.4f, 1e-5f)
        << "the arm keeps the rest pose it had, not the pose it showed";
}

TEST_F(AnimatorControllerTest, AJointIsWrittenOnlyWhenItsPoseMovesOrSomethingMovedIt) {
    Use();
    animator->Play("Walk");  // holds the arm at 40 degrees, leaves the leg at rest
    Run(0.1f);
    const Transform* leg = body->transform()->Find("Hip/Leg");
    // The change marks are read only after a few frames, once the pose of Walk has been written.
    const uint64_t armSeen = arm->transform()->lastChange();
    const uint64_t legSeen = leg->lastChange();
    Run(0.5f);
    EXPECT_EQ(arm->transform()->lastChange(), armSeen) << "a held pose is not written again";
    EXPECT_EQ(leg->lastChange(), legSeen) << "nor a joint the clip leaves at rest";

    // Moved by something else, the joint shows its pose again on the next frame.
    arm->transform()->SetLocalRotation(Quaternion::identity());
    arm->transform()->SetLocalPosition(Vector3::zero());
    runtime.Frame(kStep);
    EXPECT_NEAR(ArmTurn(), 40.0f, 0.01f);
    // The clip only turns the arm, yet its position comes back as well, because the whole rest
    // pose is restored along with the turn.
    EXPECT_EQ(arm->transform()->localPosition(), (Vector3{0.3f, 1.5f, 0.0f}));

    // A pose that moves is written each frame.
    animator->Play("Punch");
    runtime.Frame(kStep);
    // The punch sweeps 90 degrees in 0.5 s, 3.6 degrees a frame, so these frames fall well inside
    // the sweep and each one differs from the last.
    for (int frame = 0; frame < 3; ++frame) {
        const uint64_t before = arm->transform()->lastChange();
        runtime.Frame(kStep);
        EXPECT_GT(arm->transform()->lastChange(), before) << frame;
    }
    EXPECT_EQ(leg->lastChange(), legSeen);
}

TEST_F(AnimatorControllerTest, EventsCallTheObjectsOperationsOncePerPass) {
    // The clip is copied so that events can be added, then ReplaceClip puts it into the existing
    // state of that name.
    auto walk = std::make_shared<AnimationClip>(*ArmClip("Walk", 1.0f, 0.0f, 0.0f));
    walk->events = {{0.0f, "Step"}, {0.5f, "Step"}, {0.25f, "NobodyListens"}};
    auto punch = std::make_shared<AnimationClip>(*ArmClip("Punch", 0.5f, 0.0f, -90.0f));
    punch->events = {{0.2f, "Throw"}};
    controller->ReplaceClip("Walk", walk);
    controller->ReplaceClip("Punch", punch);
    controller->SetDefaultState("Walk");
    controller->AddTransition("Walk", "Punch", 0.1f).If("Punch");
    Use();
    runtime.Frame(kStep);
    EXPECT_EQ(counter->steps, 1) << "the event at 0 on entry";
    // The clock reaches 2.42 s, past the event at 2 and short of the one at 2.5.
    Run(2.4f);
    EXPECT_EQ(counter->steps, 5) << "0, 0.5, 1, 1.5, 2";

    // A hitch longer than a pass still calls each pass once, up to a few passes.
    runtime.Frame(0.3f);
    // The two long frames take the clock from 2.42 to 2.72 and then 3.02, passing the events at
    // 2.5 and 3.
    runtime.Frame(0.3f);
    EXPECT_EQ(counter->steps, 7);

    animator->SetTrigger("Punch");
    // The run is twice the length of the clip, and no move leaves Punch, so a repeated call after
    // the end would show up in the count.
    Run(1.0f);
    EXPECT_EQ(counter->throws, 1) << "a clip played once passes its event once";
}

TEST_F(AnimatorControllerTest, RootMotionMovesTheObjectOnlyWhenApplied) {
    auto stride = std::make_shared<AnimationClip>(*ArmClip("Walk", 1.0f, 0.0f, 0.0f));
    stride->rootVelocity = {0.0f, 0.0f, 2.0f};
    // The offset climbs to 0.5 half way through the pass and falls back to 0, so it adds no height
    // over a whole pass.
    stride->rootOffset = [](float t) { return Vector3{0.0f, t < 0.5f ? t : 1.0f - t, 0.0f}; };
    controller->ReplaceClip("Walk", stride);
    controller->SetDefaultState("Walk");
    Use();
    body->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    // This is exactly one pass, so the offset curve is back at 0 when root motion is switched on
    // and the height below is measured from there.
    Run(1.0f);
    EXPECT_NEAR(body->transform()->position().magnitude(), 0.0f, 1e-5f);

    animator->applyRootMotion = true;
    Run(0.5f);
    const Vector3 p = body->transform()->position();
    EXPECT_NEAR(p.x, 1.0f, 1e-3f) << "2 units a second along its own forward";
    EXPECT_NEAR(p.y, 0.5f, 1e-3f) << "the offset curve up to its peak";
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    // Two seconds with root motion on give 2 * 2 = 4 units along x, and two whole passes bring the
    // height back to 0.
    Run(1.5f);
    EXPECT_NEAR(body->transform()->position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(body->transform()->position().y, 0.0f, 1e-3f) << "each pass ends where it began";
}

TEST_F(AnimatorControllerTest, PlayAndCrossFadeSwitchByName) {
    Use();
    animator->Play("Fly");
    runtime.Frame(kStep);
    EXPECT_NEAR(ArmTurn(), 80.0f, 0.01f);
    Run(0.5f);
    // The clock stands at 0.52 s, and asking for the state already playing does not reset it.
    animator->Play("Fly");
    EXPECT_GT(animator->stateTime(), 0.5f) << "the state playing keeps its clock";

    animator->CrossFade("Walk", 0.4f);
    EXPECT_EQ(animator->currentState(), "Walk");
    // Half of the 0.4 s fade from 80 to 40 degrees gives 60.
    Run(0.2f);
    EXPECT_NEAR(ArmTurn(), 60.0f, 0.5f);

    // A state the controller lacks is named, logged, and leaves the pose where it was.
    LogCapture log;
    animator->Play("Swim");
    const Quaternion shown = arm->transform()->localRotation();
    // The missing state is looked at over many frames but logged once, and the arm must keep
    // exactly the rotation it had.
    Run(0.5f);
    EXPECT_TRUE(animator->IsInState("Swim"));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(arm->transform()->localRotation(), shown);
}

TEST_F(AnimatorControllerTest, ParametersTakeTheControllersOrderAndKeepValuesSetBefore) {
    animator->SetFloat("Speed", 0.7f);
    animator->SetBool("Custom", true);
    animator->SetFloat("Flying", 3.0f);  // another type than the controller's: dropped
    // The values above were set with no controller in place. Taking the controller puts its five
    // parameters first, so Custom moves behind them to index 5.
    Use();
    EXPECT_EQ(animator->ParameterIndex("Speed"), 0);
    EXPECT_EQ(animator->ParameterIndex("Grounded"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat(0), 0.7f);
    EXPECT_TRUE(animator->GetBool(3)) << "the controller's starting value";
    EXPECT_FALSE(animator->GetBool("Flying"));
    EXPECT_TRUE(animator->GetBool("Custom"));
    EXPECT_EQ(animator->ParameterIndex("Custom"), 5);

    animator->SetFloat(0, 0.2f);
    animator->SetBool(0, true);  // a float: refused
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.2f);
    // An index outside the list reads as zero, the same as an unknown name does.
    EXPECT_EQ(animator->GetFloat(-1), 0.0f);
    EXPECT_EQ(animator->GetFloat(99), 0.0f);
}

TEST_F(AnimatorControllerTest, ComingBackIntoPlayStartsOverUnlessToldToKeepTheState) {
    controller->AddTransition("Idle", "Fly", 0.0f).If("Flying");
    Use();
    // Both flags are set away from their starting values, Flying false and Grounded true. Without
    // keeping, all returns to the start: Idle, and both flags as the controller has them. With
    // keeping, Fly and both set values survive.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        animator->keepAnimatorStateOnDisable = keep;
        animator->SetBool("Flying", true);
        animator->SetBool("Grounded", false);
        runtime.Frame(kStep);
        ASSERT_EQ(animator->currentState(), "Fly");
        body->SetActive(false);
        body->SetActive(true);
        EXPECT_EQ(animator->currentState(), keep ? "Fly" : "Idle");
        EXPECT_EQ(animator->GetBool("Flying"), keep);
        EXPECT_EQ(animator->GetBool("Grounded"), !keep);
        // Puts the animator back in Idle with Flying clear, so that the second round enters Fly
        // anew.
        animator->Play("Idle");
        animator->SetBool("Flying", false);
        runtime.Frame(kStep);
    }
}

TEST_F(AnimatorControllerTest, AStateCanAlternateOnEachEntryAndFollowASpeedParameter) {
    auto punch = std::make_shared<AnimationClip>("Punch", 0.5f, [](const ClipSample& s, Pose& p) {
        // The entry number starts at 0 and rises each time the state is entered, so even entries
        // turn the arm and odd ones the leg.
        p.Turn(s.entry % 2 == 0 ? 0 : 1, -50.0f, 0.0f, 0.0f);
    });
    controller->ReplaceClip("Punch", punch);
    controller->AddAnyStateTransition("Punch", 0.0f).If("Punch").ToSelf();
    controller->SetSpeedParameter("Walk", "Speed");
    controller->AddTransition("Idle", "Walk", 0.0f).If("Flying");
    Use();
    const Transform* leg = body->transform()->Find("Hip/Leg");
    for (int punchNumber = 0; punchNumber < 3; ++punchNumber) {
        animator->SetTrigger("Punch");
        // Each trigger comes 0.1 s after the last, while the 0.5 s punch still plays, so the later
        // entries depend on ToSelf.
        Run(0.1f);
        const bool left = punchNumber % 2 == 0;
        EXPECT_EQ(ArmTurn() > 1.0f, left) << punchNumber;
        EXPECT_EQ(Quaternion::Angle(leg->localRotation(), Quaternion::identity()) > 1.0f, !left);
    }

    animator->Play("Walk");
    // The parameter scales the clock of Walk: one second at 0.5 covers half of the 1 s clip, and
    // at 0 the clock stops.
    animator->SetFloat("Speed", 0.5f);
    Run(1.0f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
    animator->SetFloat("Speed", 0.0f);
    Run(1.0f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f) << "held still";
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() { animator = runtime.CreateObject("Hero")->AddComponent<Animator>(); }

    Runtime runtime;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersReadBackWhatWasSet) {
    animator->SetBool("ThrowRope", true);
    animator->SetBool("CanFly", false);
    animator->SetFloat("vertical", 0.4f);
    animator->SetInteger("Weapon", 2);
    EXPECT_TRUE(animator->GetBool("ThrowRope"));
    EXPECT_FALSE(animator->GetBool("CanFly"));
    EXPECT_TRUE(animator->HasParameter("CanFly"));
    EXPECT_EQ(animator->GetFloat("vertical"), 0.4f);
    EXPECT_EQ(animator->GetInteger("Weapon"), 2);

    // Unknown names read as the type's zero; names are exact (case matters).
    EXPECT_FALSE(animator->GetBool("throwrope"));
    EXPECT_EQ(animator->GetFloat("Missing"), 0.0f);
    EXPECT_EQ(animator->GetInteger("Missing"), 0);
    EXPECT_FALSE(animator->HasParameter("Missing"));
}

TEST_F(AnimatorTest, ASetOfAnotherTypeIsRefused) {
    animator->SetBool("Idle", true);
    animator->SetFloat("Idle", 0.0f);
    animator->SetTrigger("Idle");
    animator->SetFloat("Speed", 3.0f);
    animator->SetBool("Speed", false);
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_EQ(animator->GetFloat("Speed"), 3.0f);
    EXPECT_EQ(animator->parameters().size(), 2u);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilResetOrConsumed) {
    animator->SetTrigger("Punch");
    runtime.Frame(0.02f);
    EXPECT_TRUE(animator->GetBool("Punch"));
    EXPECT_TRUE(animator->ConsumeTrigger("Punch"));
    EXPECT_FALSE(animator->ConsumeTrigger("Punch"));
    animator->SetTrigger("Punch");
    animator->ResetTrigger("Punch");
    EXPECT_FALSE(animator->GetBool("Punch"));
    animator->SetBool("Jump", true);
    EXPECT_FALSE(animator->ConsumeTrigger("Jump"));  // a bool is not a trigger
    EXPECT_TRUE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, DampedFloatFollowsSmoothDamp) {
    // From 0 towards 1 with a damping time of 0.15 s at 50 steps per second; the reference
    // values come from the critically damped spring of the engine.
    const float expected[] = {0.0295648f, 0.0999949f, 0.1905592f};
    for (float value : expected) {
        animator->SetFloat("vertical", 1.0f, 0.15f, 0.02f);
        EXPECT_NEAR(animator->GetFloat("vertical"), value, 2e-6f);
    }
    float previous = animator->GetFloat("vertical");
    for (int step = 3; step < 50; ++step) {
        animator->SetFloat("vertical", 1.0f, 0.15f, 0.02f);
        const float now = animator->GetFloat("vertical");
        ASSERT_GT(now, previous);  // approaches without passing the target
        ASSERT_LE(now, 1.0f);
        previous = now;
        if (step == 24) {
            EXPECT_NEAR(now, 0.9901777f, 1e-5f);
        }
    }
    EXPECT_NEAR(previous, 0.9999765f, 1e-5f);
}

TEST_F(AnimatorTest, DampedFloatCarriesItsVelocityAndADirectSetStopsIt) {
    Animator* other = runtime.CreateObject("Other")->AddComponent<Animator>();
    for (int step = 0; step < 5; ++step) {
        animator->SetFloat("vertical", 1.0f, 0.15f, 0.02f);
        other->SetFloat("vertical", 1.0f, 0.15f, 0.02f);
    }
    // Same value, but the direct set drops the speed the spring had built up.
    other->SetFloat("vertical", other->GetFloat("vertical"));
    animator->SetFloat("vertical", 1.0f, 0.15f, 0.02f);
    other->SetFloat("vertical", 1.0f, 0.15f, 0.02f);
    EXPECT_GT(animator->GetFloat("vertical"), other->GetFloat("vertical"));

    // A damping time of 0 is taken as 0.0001 s: all but there in one step.
    animator->SetFloat("vertical", -2.0f, 0.0f, 0.02f);
    EXPECT_NEAR(animator->GetFloat("vertical"), -2.0f, 1e-3f);
}

TEST_F(AnimatorTest, StateClockRunsInGameTimeWhileEnabled) {
    animator->Play("Walk");
    runtime.Frame(0.25f);
    runtime.Frame(0.25f);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_EQ(animator->stateTime(), 0.5f);

    animator->Play("Walk");  // already playing: keeps its clock
    EXPECT_EQ(animator->stateTime(), 0.5f);
    animator->Play("Run");
    EXPECT_FALSE(animator->IsInState("Walk"));
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_EQ(animator->stateTime(), 0.0f);

    animator->speed = 2.0f;
    runtime.Frame(0.25f);
    EXPECT_EQ(animator->stateTime(), 0.5f);
    runtime.SetTimeScale(0.0f);
    runtime.Frame(0.25f);
    animator->SetEnabled(false);
    runtime.SetTimeScale(1.0f);
    runtime.Frame(0.25f);
    EXPECT_EQ(animator->stateTime(), 0.5f);
}

}  // namespace
}  // namespace engine

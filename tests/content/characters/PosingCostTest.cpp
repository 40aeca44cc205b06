// Posing a crowd: no allocation in steady frames, and the time one person takes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "content/characters/CityPeople.h"
#include "content/characters/HeroBodies.h"
#include "content/characters/PeopleKit.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/CountingAllocator.h"

namespace content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPeople = 48;

// People walking, running, sprinting and punching, the way a busy street keeps animators
// changing state; the parameters are set by index, as a hot path would.
class Crowd {
public:
    explicit Crowd(engine::Runtime& rt) {
        const auto controller = PeopleKit::Of(rt).Person(Mood::Calm);
        magnitude_ = controller->ParameterIndex("InputMagnitude");
        sprinting_ = controller->ParameterIndex("IsSprinting");
        for (int i = 0; i < kPeople; ++i) {
            engine::GameObject* root = rt.CreateObject("Person");
            const HumanoidModel m =
                i % 8 == 0 ? BuildHeroModel(rt, root->transform(), i % kHeroCount).body
                           : DressHumanoid(*root, WalkerLook(static_cast<uint32_t>(i)), controller);
            animators_.push_back(m.animator);
        }
    }

    void Stir(int frame) {
        for (size_t i = 0; i < animators_.size(); ++i) {
            engine::Animator* a = animators_[i];
            const int phase = (frame + static_cast<int>(i) * 7) % 240;
            a->SetFloat(magnitude_, phase < 120 ? 0.9f : 0.3f, 0.15f, kFrame);
            a->SetBool(sprinting_, phase > 200);
            if (phase == 60) {
                a->SetTrigger("Punch");
            }
        }
    }

private:
    std::vector<engine::Animator*> animators_;
    int magnitude_ = -1;
    int sprinting_ = -1;
};

TEST(PosingCost, ACrowdAnimatesWithoutAllocatingOnceWarm) {
    engine::Runtime rt;
    Crowd crowd(rt);
    for (int frame = 0; frame < 480; ++frame) {  // every state the stir reaches, once
        crowd.Stir(frame);
        rt.Frame(kFrame);
    }
    const long before = engine::testing::AllocationCount();
    for (int frame = 0; frame < 480; ++frame) {
        crowd.Stir(frame);
        rt.Frame(kFrame);
    }
    EXPECT_EQ(engine::testing::AllocationCount() - before, 0);
}

TEST(PosingCost, OnePersonTakesAFewMicrosecondsAFrame) {
    engine::Runtime rt;
    Crowd crowd(rt);
    for (int frame = 0; frame < 120; ++frame) {
        crowd.Stir(frame);
        rt.Frame(kFrame);
    }
    constexpr int kFrames = 600;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        crowd.Stir(frame);
        rt.Frame(kFrame);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perPerson = seconds / kFrames / kPeople * 1e6;
    std::printf("posing: %.2f microseconds per person per frame (%d people, %d frames)\n",
                perPerson, kPeople, kFrames);
    // A loose ceiling against a gross slowdown; the figure printed is the measurement.
    EXPECT_LT(perPerson, 50.0);
}

}  // namespace
}  // namespace content

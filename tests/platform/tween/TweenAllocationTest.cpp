#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenService.h"
#include "tests/support/CountingAllocator.h"

// The executable links the counting operator new, so a test can require a stretch of frames to
// allocate nothing.

namespace engine {
namespace {

// Shrinks and grows back for ever, each half a new tween started by the last one's
// completion, the way pulsing buttons do.
struct Pulse {
    TweenService* tweens;
    Transform* target;
    void Shrink() {
        tweens->DOScale(target, 0.9f, 0.1f).SetUpdate(true).OnComplete([this] { Grow(); });
    }
    void Grow() {
        tweens->DOScale(target, 1.0f, 0.1f).SetUpdate(true).OnComplete([this] { Shrink(); });
    }
};

TEST(TweenAllocation, SteadyFramesAllocateNothing) {
    Runtime runtime;
    TweenService& tweens = runtime.AddService<TweenService>();
    std::vector<Pulse> pulses;
    pulses.reserve(50);
    std::vector<float> opacities(50, 0.0f);
    std::vector<Animator*> animators;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = runtime.CreateObject("T" + std::to_string(i));
        tweens.DOShakePosition(o->transform(), 1.0f, 0.5f, 10, 90.0f).SetLoops(-1);
        tweens.DOLocalMoveY(o->transform(), 3.0f, 0.7f, true).SetLoops(-1, LoopType::Yoyo);
        tweens.To(&opacities[static_cast<size_t>(i)], 1.0f, 0.3f).SetLoops(-1, LoopType::Yoyo);
        GameObject* button = runtime.CreateObject("B" + std::to_string(i));
        pulses.push_back({&tweens, button->transform()});
        pulses.back().Shrink();
        auto* animator = o->AddComponent<Animator>();
        animator->SetFloat("vertical", 0.0f);
        animator->SetBool("Idle", true);
        animator->Play("Walk");
        animators.push_back(animator);
    }
    for (int i = 0; i < 20; ++i) {
        runtime.Frame(1.0f / 60.0f);
    }

    const long before = engine::testing::AllocationCount();
    for (int i = 0; i < 300; ++i) {
        for (Animator* a : animators) {
            a->SetFloat("vertical", i % 120 < 60 ? 1.0f : 0.0f, 0.15f, 1.0f / 60.0f);
            a->SetBool("Idle", i % 2 == 0);
        }
        runtime.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(engine::testing::AllocationCount() - before, 0);
    EXPECT_EQ(tweens.activeCount(), 200u);
}

}  // namespace
}  // namespace engine

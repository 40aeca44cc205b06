/*
 * Pulses a button by chaining two scale tweens: a repeating timer runs RepeatMethod, which shrinks
 * it, and the end of that tween calls popingEffect.
 */
#include "menu/BubbleFast.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/TweenService.h"

namespace game {

BubbleFast::BubbleFast() {
    Bind("RepeatMethod", &BubbleFast::RepeatMethod);
}

void BubbleFast::StartBubbleEffect() {
    // The first pulse also waits one BubbleSpeed, 1.2 seconds by default.
    InvokeRepeating("RepeatMethod", BubbleSpeed, BubbleSpeed);
}

void BubbleFast::StopBubbleEffect() {
    CancelInvoke();
    // Every tween of the game jumps to its end, not only this button's pulse.
    if (auto* tweens = runtime().FindService<engine::TweenService>()) {
        tweens->KillAll(true);
    }
}

void BubbleFast::RepeatMethod() {
    auto* tweens = runtime().FindService<engine::TweenService>();
    if (tweens == nullptr) {
        return;
    }
    // The tween may finish after this component is gone, so the callback holds a Ref and tests it.
    // Each half takes BubbleSpeed * 0.5, 0.6 seconds by default.
    const engine::Ref<BubbleFast> self(this);
    tweens->DOScale(transform(), transform()->localScale() * 0.95f, BubbleSpeed * 0.5f)
        .SetUpdate(true)
        .OnComplete([self] {
            if (BubbleFast* b = self.get()) {
                b->popingEffect();
            }
        });
}

void BubbleFast::popingEffect() {
    if (auto* tweens = runtime().FindService<engine::TweenService>()) {
        tweens->DOScale(transform(), transform()->localScale() * 1.05f, BubbleSpeed * 0.5f)
            .SetUpdate(true);
    }
}

}  // namespace game

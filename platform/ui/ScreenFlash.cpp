/*
 * Shows a flash by switching its object on, then lowers the opacity each frame until it reaches 0
 * and the object goes off.
 */
#include "platform/ui/ScreenFlash.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void ScreenFlash::Flash(float peakAlpha, float seconds) {
    const float target = std::clamp(peakAlpha, 0.0f, 1.0f);
    if (target <= 0.0f) {
        return;
    }
    alpha_ = std::max(alpha_, target);
    // Measured from the opacity now showing: 0.6 over 0.3 seconds loses 2 per second. A duration
    // of 0 gets a rate so high that the next update clears it.
    fadeRate_ = seconds > 0.0f ? alpha_ / seconds : 1e9f;
    gameObject()->SetActive(true);
    Apply();
}

void ScreenFlash::Update() {
    if (alpha_ <= 0.0f) {
        return;
    }
    alpha_ = std::max(0.0f, alpha_ - fadeRate_ * runtime().time().unscaledDeltaTime);
    Apply();
    if (alpha_ <= 0.0f) {
        gameObject()->SetActive(false);
    }
}

void ScreenFlash::Apply() {
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
        group->alpha = alpha_;
    }
}

}  // namespace engine

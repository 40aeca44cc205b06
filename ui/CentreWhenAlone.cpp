/*
 * Glides a window to `Centre` once its partner closes, with `elapsed_` as the whole state: below 0
 * waiting, from 0 gliding, at `Seconds` or more finished.
 */
#include "ui/CentreWhenAlone.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace game {

bool CentreWhenAlone::PartnerOpen() const {
    return Partner && Partner->activeInHierarchy();
}

void CentreWhenAlone::Start() {
    if (!PartnerOpen()) {
        if (auto* rect = GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(Centre);
        }
        elapsed_ = Seconds;
    }
}

void CentreWhenAlone::Update() {
    auto* rect = GetComponent<engine::RectTransform>();
    // A glide that has begun runs to its end even if the partner opens again.
    if (rect == nullptr || (elapsed_ < 0.0f && PartnerOpen()) || elapsed_ >= Seconds) {
        return;
    }
    if (elapsed_ < 0.0f) {
        from_ = rect->anchoredPosition();
        elapsed_ = 0.0f;
    }
    // Real time: the window may move while the game is still held.
    elapsed_ += runtime().time().unscaledDeltaTime;
    const float t = Seconds > 0.0f ? std::clamp(elapsed_ / Seconds, 0.0f, 1.0f) : 1.0f;
    // Fast at first, then slowing: at t = 0.5 the window has covered 0.75 of the way.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    rect->SetAnchoredPosition(from_ + (Centre - from_) * eased);
}

}  // namespace game

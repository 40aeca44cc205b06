/*
 * Forwards chained calls to the service that owns the tween. Each setter looks the tween up
 * afresh, so an empty or stale handle falls through and is simply returned. The service is held as
 * a plain pointer, so it must outlive any use of its handles.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenService.h"

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto* tween = service_ ? service_->Find(*this) : nullptr) {
        // Clearing both values keeps an earlier flash setting from leaking into the new ease.
        tween->ease = ease;
        tween->overshoot = 0.0f;
        tween->period = 0.0f;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot, float period) const {
    if (auto* tween = service_ ? service_->Find(*this) : nullptr) {
        tween->ease = ease;
        tween->overshoot = overshoot;
        tween->period = period;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (auto* tween = service_ ? service_->Find(*this) : nullptr) {
        // The service tells finite from endless by sign alone, so 0 becomes one cycle and -5
        // becomes -1.
        tween->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        tween->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool isIndependentUpdate) const {
    if (auto* tween = service_ ? service_->Find(*this) : nullptr) {
        tween->realTime = isIndependentUpdate;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto* tween = service_ ? service_->Find(*this) : nullptr) {
        // This replaces whatever delay is left; on a tween already running it acts as a pause.
        tween->delayLeft = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (auto* tween = service_ ? service_->Find(*this) : nullptr) {
        // There is one callback per tween, so a second call replaces the first.
        tween->onComplete = std::move(callback);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (service_ != nullptr) {
        service_->Kill(*this, complete);
    }
}

void TweenHandle::Complete() const {
    if (service_ != nullptr) {
        service_->Complete(*this);
    }
}

bool TweenHandle::IsActive() const {
    return service_ != nullptr && service_->Find(*this) != nullptr;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace engine {

class TweenService;

// A reference to one tween: an index and a generation, so a handle kept after its tween
// ended (completed, killed, its target destroyed) is recognised as stale and every call on
// it does nothing. Setters return the handle, for chaining:
//   tweens.DOScale(t, Vector3(1, 1, 1), 0.3f).SetEase(Ease::OutQuad).OnComplete([] {});
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle SetEase(Ease ease) const;
    // overshoot counts the swings of a flash ease; period (-1..1) weakens late or early ones.
    TweenHandle SetEase(Ease ease, float overshoot, float period = 0.0f) const;
    // loops cycles in all; -1 repeats for ever (such a tween never completes).
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: advance by real time, whatever the time scale.
    TweenHandle SetUpdate(bool isIndependentUpdate) const;
    TweenHandle SetDelay(float seconds) const;
    TweenHandle OnComplete(std::function<void()> callback) const;

    // Stops the tween; with complete, a finite tween first jumps to its end and runs its
    // completion.
    void Kill(bool complete = false) const;
    // Jumps a finite tween to its end and runs its completion; endless tweens ignore it.
    void Complete() const;
    bool IsActive() const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenService;
    TweenHandle(TweenService* service, uint32_t index, uint32_t generation)
        : service_(service), index_(index), generation_(generation) {}

    TweenService* service_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine

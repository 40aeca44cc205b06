/*
 * Creates tweens, advances them each frame and ends them. Tweens live in reusable slots, while
 * order_ lists them by creation as index and generation pairs, and that list is what Advance
 * walks. Setters, getters and completions run inside the walk and may create or kill tweens, so
 * Free only marks a slot as ended and stale order_ entries stay until CompactOrder runs outside
 * any walk. A start value is read at a tween's first step, not at its creation. Target loss is
 * noticed through a life token, or at once through ObjectDestroyed.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Easing.h"
#include "platform/tween/ShakePath.h"

namespace engine {
namespace {

constexpr size_t kInitialSlots = 128;
// Bit 0 stands for x, bit 1 for y and bit 2 for z, matching the axis numbers Apply tests.
constexpr uint8_t kAllAxes = 0b111;

float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Exact at both ends: e = 0 gives a, e = 1 gives b.
Vector3 LerpExact(const Vector3& a, const Vector3& b, float e) {
    return {std::lerp(a.x, b.x, e), std::lerp(a.y, b.y, e), std::lerp(a.z, b.z, e)};
}

Vector3 Rounded(const Vector3& v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
}

}  // namespace

TweenService::TweenService() {
    freeSlots_.reserve(kInitialSlots);
    // order_ can grow longer than the slot list, since it holds entries of ended tweens until they
    // are compacted away.
    order_.reserve(kInitialSlots * 2);
}

// Creating ---------------------------------------------------------------------------------

uint32_t TweenService::Allocate() {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(tweens_.size());
        tweens_.emplace_back();
        // Freeing must never grow this list, since it happens inside the frame's walk.
        freeSlots_.reserve(tweens_.size());
    }
    Tween& t = tweens_[index];
    // The generation must survive the reset, or a handle to the slot's previous tween would match
    // the new one. The shake vector is carried over just for its storage.
    const uint32_t generation = t.generation;
    std::vector<Vector3> shake = std::move(t.shake);
    t = Tween{};
    t.generation = generation;
    t.shake = std::move(shake);
    t.shake.clear();
    t.alive = true;
    // Appending keeps the walk in creation order even when a low slot is reused. An older entry
    // for the same slot stays stale because its generation differs.
    order_.push_back({index, generation});
    ++activeCount_;
    return index;
}

TweenHandle TweenService::HandleOf(uint32_t index) {
    return TweenHandle(this, index, tweens_[index].generation);
}

void TweenService::BindTarget(Tween& tween, const Object* owner) {
    if (owner == nullptr) {
        return;
    }
    // The token lets TargetGone notice a dead owner before the tween touches it. Without an owner
    // there is no token, and the tween runs until it completes or is killed.
    tween.life = owner->lifeToken();
    if (const auto* object = dynamic_cast<const GameObject*>(owner)) {
        // The object pointer is there for ObjectDestroyed to compare against; an owner that is
        // neither a GameObject nor a Component is covered by the token alone.
        tween.object = object;
    } else if (const auto* component = dynamic_cast<const Component*>(owner)) {
        tween.object = component->gameObject();
    }
}

TweenHandle TweenService::MissingTarget(std::string_view operation) {
    Log::Warning("TWEEN", std::string(operation) + " without a target; no tween made");
    // The empty handle lets a chain of setters carry on without effect.
    return {};
}

// The getter is not called here but at the first step after any delay, so the tween starts from
// the value found then. A negative duration counts as 0.
TweenHandle TweenService::To(std::function<float()> getter, std::function<void(float)> setter,
                             float endValue, float duration, const Object* owner) {
    if (!getter || !setter) {
        return MissingTarget("To");
    }
    const uint32_t index = Allocate();
    Tween& t = tweens_[index];
    t.kind = Kind::Float;
    t.getter = std::move(getter);
    t.setter = std::move(setter);
    t.floatEnd = endValue;
    t.duration = std::max(0.0f, duration);
    BindTarget(t, owner);
    return HandleOf(index);
}

TweenHandle TweenService::To(float* value, float endValue, float duration, const Object* owner) {
    if (value == nullptr) {
        return MissingTarget("To");
    }
    // The lambdas keep the raw pointer, so the float must stay alive until the tween ends, or
    // belong to an owner whose life token ends the tween first.
    return To([value] { return *value; }, [value](float v) { *value = v; }, endValue, duration,
              owner);
}

TweenHandle TweenService::DOScale(Transform* target, const Vector3& endValue, float duration) {
    // The axis mask is 0 because Apply reads it just for position moves; a scale tween writes all
    // three axes.
    return MakeTransformTween(target, Kind::Scale, endValue, duration, 0, false);
}

TweenHandle TweenService::DOScale(Transform* target, float endValue, float duration) {
    return DOScale(target, Vector3(endValue, endValue, endValue), duration);
}

TweenHandle TweenService::MakeTransformTween(Transform* target, Kind kind, const Vector3& endValue,
                                             float duration, uint8_t axes, bool snapping) {
    if (target == nullptr) {
        return MissingTarget(kind == Kind::Scale ? "DOScale" : "DOLocalMove");
    }
    const uint32_t index = Allocate();
    Tween& t = tweens_[index];
    t.kind = kind;
    t.transform = target;
    t.end = endValue;
    t.axes = axes;
    t.snapping = snapping;
    t.duration = std::max(0.0f, duration);
    BindTarget(t, target->gameObject());
    return HandleOf(index);
}

TweenHandle TweenService::DOLocalMove(Transform* target, const Vector3& endValue, float duration,
                                      bool snapping) {
    return MakeTransformTween(target, Kind::LocalPosition, endValue, duration, kAllAxes, snapping);
}

TweenHandle TweenService::DOLocalMoveX(Transform* target, float endValue, float duration,
                                       bool snapping) {
    // The zeros for y and z are placeholders: with mask 0b001 Apply neither reads them nor changes
    // those axes.
    return MakeTransformTween(target, Kind::LocalPosition, Vector3(endValue, 0, 0), duration, 0b001,
                              snapping);
}

TweenHandle TweenService::DOLocalMoveY(Transform* target, float endValue, float duration,
                                       bool snapping) {
    return MakeTransformTween(target, Kind::LocalPosition, Vector3(0, endValue, 0), duration, 0b010,
                              snapping);
}

TweenHandle TweenService::DOLocalMoveZ(Transform* target, float endValue, float duration,
                                       bool snapping) {
    return MakeTransformTween(target, Kind::LocalPosition, Vector3(0, 0, endValue), duration, 0b100,
                              snapping);
}

TweenHandle TweenService::MakeShake(Transform* target, Kind kind, float duration,
                                    const Vector3& strength, int vibrato, float randomness,
                                    bool snapping, bool fadeOut) {
    if (target == nullptr) {
        return MissingTarget(kind == Kind::ShakeScale ? "DOShakeScale" : "DOShakePosition");
    }
    // Written as a negation so that NaN is refused along with zero and negative durations. No
    // warning is logged, and the empty handle means no completion will run.
    if (!(duration > 0.0f)) {
        return {};
    }
    const uint32_t index = Allocate();
    Tween& t = tweens_[index];
    t.kind = kind;
    t.transform = target;
    t.snapping = snapping;
    t.duration = duration;
    // The path is fixed at creation and replayed in every loop cycle. Building it advances
    // rngState_, so the order in which shakes are created decides their paths for a given seed.
    ShakePath::Build(t.shake, duration, strength, vibrato, randomness, fadeOut, rngState_);
    BindTarget(t, target->gameObject());
    return HandleOf(index);
}

TweenHandle TweenService::DOShakePosition(Transform* target, float duration, float strength,
                                          int vibrato, float randomness, bool snapping,
                                          bool fadeOut) {
    return DOShakePosition(target, duration, Vector3(strength, strength, strength), vibrato,
                           randomness, snapping, fadeOut);
}

TweenHandle TweenService::DOShakePosition(Transform* target, float duration,
                                          const Vector3& strength, int vibrato, float randomness,
                                          bool snapping, bool fadeOut) {
    return MakeShake(target, Kind::ShakePosition, duration, strength, vibrato, randomness, snapping,
                     fadeOut);
}

TweenHandle TweenService::DOShakeScale(Transform* target, float duration, float strength,
                                       int vibrato, float randomness, bool fadeOut) {
    return DOShakeScale(target, duration, Vector3(strength, strength, strength), vibrato,
                        randomness, fadeOut);
}

TweenHandle TweenService::DOShakeScale(Transform* target, float duration, const Vector3& strength,
                                       int vibrato, float randomness, bool fadeOut) {
    return MakeShake(target, Kind::ShakeScale, duration, strength, vibrato, randomness, false,
                     fadeOut);
}

// Handles ----------------------------------------------------------------------------------

TweenService::Tween* TweenService::Find(const TweenHandle& handle) {
    // The service check matters because an index from another service could point at an unrelated
    // tween here.
    if (handle.service_ != this || handle.index_ >= tweens_.size()) {
        return nullptr;
    }
    Tween& t = tweens_[handle.index_];
    // Free raises the generation: a handle made at generation 4 finds its slot at 5 or later once
    // the tween has ended, and gets null.
    return t.alive && t.generation == handle.generation_ ? &t : nullptr;
}

void TweenService::Kill(const TweenHandle& handle, bool complete) {
    Tween* t = Find(handle);
    if (t == nullptr) {
        return;
    }
    // An endless tween has no end to jump to, so it is freed without running its completion even
    // when complete is set.
    if (complete && t->loops > 0) {
        CompleteAt(handle.index_);
    } else {
        Free(handle.index_);
    }
}

void TweenService::Complete(const TweenHandle& handle) {
    Tween* t = Find(handle);
    if (t != nullptr && t->loops > 0) {
        CompleteAt(handle.index_);
    }
}

// Killing ----------------------------------------------------------------------------------

void TweenService::KillAll() {
    // Free leaves order_ alone, so freeing while iterating over it is fine. Completions are
    // dropped, not run.
    for (const OrderEntry& entry : order_) {
        if (Live(entry)) {
            Free(entry.index);
        }
    }
    CompactOrder();
}

void TweenService::KillAll(bool complete) {
    if (!complete) {
        KillAll();
        return;
    }
    // Raising the depth stops nested calls from compacting order_, which would shift entries under
    // the index i.
    ++walkDepth_;
    // The tweens that exist now complete; completions that start tweens append past this
    // point, and those go with the kill that follows.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy is needed because a completion may start tweens, and appending to order_ can move
        // its storage.
        const OrderEntry entry = order_[i];
        if (!Live(entry)) {
            continue;
        }
        if (tweens_[entry.index].loops < 0) {
            Free(entry.index);
        } else {
            CompleteAt(entry.index);
        }
    }
    --walkDepth_;
    // The depth is lowered first so that this call can compact. If an outer walk is still running,
    // compaction waits for that walk.
    KillAll();
}

void TweenService::ObjectDestroyed(GameObject& object) {
    // This scans the slots rather than order_, so it works the same in the middle of a walk; the
    // stale order_ entries are skipped there and removed later.
    for (uint32_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.alive && t.object == &object) {
            Free(i);
        }
    }
}

// The tween must be alive: a second call would list the slot twice and hand it to two tweens.
// Raising the generation makes handles and order_ entries stale at once, and clearing the
// functions releases what they captured. The shake storage stays for the slot's next user.
void TweenService::Free(uint32_t index) {
    Tween& t = tweens_[index];
    t.alive = false;
    ++t.generation;
    t.getter = nullptr;
    t.setter = nullptr;
    t.onComplete = nullptr;
    t.life.reset();
    t.transform = nullptr;
    t.object = nullptr;
    freeSlots_.push_back(index);
    --activeCount_;
}

void TweenService::CompactOrder() {
    // Inside a walk the entries must keep their positions; the outermost Advance compacts when it
    // finishes.
    if (walkDepth_ > 0) {
        return;
    }
    std::erase_if(order_, [this](const OrderEntry& e) { return !Live(e); });
}

// Advancing --------------------------------------------------------------------------------

void TweenService::AdvanceTweens(Runtime& runtime) {
    // Both deltas are passed on, since each tween chooses between game time and real time by its
    // own realTime flag.
    Advance(runtime.time().deltaTime, runtime.time().unscaledDeltaTime);
}

bool TweenService::TargetGone(const Tween& tween) const {
    return tween.life && !*tween.life;
}

// Runs once per tween, after the delay, so changes made to the target meanwhile are respected. The
// getter is outside code that may kill the tween, hence the alive check after each call. Callers
// go on using their reference to the tween afterwards, which relies on tweens_ not moving its
// elements when it grows.
void TweenService::CaptureStart(Tween& t) {
    t.started = true;
    switch (t.kind) {
        case Kind::Float:
            t.floatStart = t.getter();
            break;
        case Kind::Scale:
        case Kind::ShakeScale:
            t.start = t.transform->localScale();
            break;
        case Kind::LocalPosition:
        case Kind::ShakePosition:
            t.start = t.transform->localPosition();
            break;
    }
}

void TweenService::Apply(uint32_t index, bool atEnd) {
    Tween& t = tweens_[index];
    // At the end the last cycle decides the direction. A yoyo with 2 loops ends in cycle 1, which
    // runs backwards, so u = 1 becomes 0 and the tween finishes on its start value.
    const int cycle = atEnd ? std::max(0, t.loops - 1) : t.completedLoops;
    const float u = atEnd || t.duration <= 0.0f ? 1.0f : t.elapsed / t.duration;
    // A yoyo's backward cycles play the curve in reverse.
    const bool backwards = t.loopType == LoopType::Yoyo && cycle % 2 == 1;
    // Going backwards flips the time, not the eased result: at u = 0.25 an InQuad is evaluated at
    // 0.75 and gives 0.5625.
    const float e = Easing::Evaluate(t.ease, backwards ? 1.0f - u : u, t.overshoot, t.period);

    switch (t.kind) {
        case Kind::Float:
            t.setter(std::lerp(t.floatStart, t.floatEnd, e));
            break;
        case Kind::Scale:
            t.transform->SetLocalScale(LerpExact(t.start, t.end, e));
            break;
        case Kind::LocalPosition: {
            // Only the tweened axes are written, so moves on different axes can overlap.
            Vector3 p = t.transform->localPosition();
            for (int axis = 0; axis < 3; ++axis) {
                if ((t.axes & (1u << axis)) != 0) {
                    const float v = std::lerp(Axis(t.start, axis), Axis(t.end, axis), e);
                    Axis(p, axis) = t.snapping ? Mathf::Round(v) : v;
                }
            }
            t.transform->SetLocalPosition(p);
            break;
        }
        case Kind::ShakePosition:
        case Kind::ShakeScale: {
            const Vector3 offset = ShakePath::Sample(t.shake, e);
            Vector3 v = t.start;
            // A zero offset gives back the exact start value, unrounded. Otherwise a snapping
            // shake that started at 10.4 would settle on 10.
            if (offset != Vector3::zero()) {
                v = t.snapping ? Rounded(t.start + offset) : t.start + offset;
            }
            if (t.kind == Kind::ShakePosition) {
                // A shake writes all three axes from its captured start, so it overrides moves on
                // the same transform that were applied earlier in the frame.
                t.transform->SetLocalPosition(v);
            } else {
                t.transform->SetLocalScale(v);
            }
            break;
        }
    }
}

// Expects a live, finite tween. If the target is gone, the tween is freed without a final value or
// a completion.
void TweenService::CompleteAt(uint32_t index) {
    Tween& t = tweens_[index];
    if (TargetGone(t)) {
        Free(index);
        return;
    }
    // A tween completed before its first step still needs its start value, since a shake or an
    // even yoyo ends there.
    if (!t.started) {
        CaptureStart(t);
        if (!t.alive) {
            return;
        }
    }
    Apply(index, true);
    if (!t.alive) {
        return;  // the setter killed it
    }
    // The slot is free before the completion runs, so the completion may start tweens (even
    // in this slot) or kill everything.
    std::function<void()> completion = std::move(t.onComplete);
    Free(index);
    if (completion) {
        completion();
    }
}

void TweenService::Advance(float gameDelta, float realDelta) {
    ++walkDepth_;
    const size_t count = order_.size();  // tweens made during the walk wait for the next one
    for (size_t i = 0; i < count; ++i) {
        // Copied, since callbacks in this loop may append to order_ and move its storage.
        const OrderEntry entry = order_[i];
        if (!Live(entry)) {
            continue;
        }
        const uint32_t index = entry.index;
        Tween& t = tweens_[index];
        if (TargetGone(t)) {
            Free(index);
            continue;
        }
        float dt = t.realTime ? realDelta : gameDelta;
        if (t.delayLeft > 0.0f) {
            t.delayLeft -= dt;
            if (t.delayLeft > 0.0f) {
                continue;
            }
            // Time beyond the delay goes to the tween: with 0.05 s left and a step of 0.08 s, it
            // advances by 0.03 s in this same frame.
            dt = -t.delayLeft;
            t.delayLeft = 0.0f;
        }
        if (!t.started) {
            CaptureStart(t);
            if (!t.alive) {
                continue;
            }
        }
        // Handled apart because the cycle count below divides by the duration. An endless tween of
        // zero length writes its end value each frame; a finite one completes at once, whatever
        // its loop count.
        if (t.duration <= 0.0f) {
            if (t.loops < 0) {
                Apply(index, true);
            } else {
                CompleteAt(index);
            }
            continue;
        }
        t.elapsed += dt;
        if (t.elapsed >= t.duration) {
            // Whole cycles passed this step; the remainder carries into the next cycle.
            int cycles = static_cast<int>(std::min(t.elapsed / t.duration, 1e6f));
            if (t.loops > 0) {
                // The last cycle is never counted as passed, so elapsed stays at or above the
                // duration when the tween is due to end. With duration 0.5 and elapsed 1.2, 3
                // loops give 2 cycles and 0.2 left, so it plays on; 2 loops give 1 cycle and 0.7
                // left, so it completes.
                cycles = std::min(cycles, t.loops - 1 - t.completedLoops);
            }
            // Rounding in the product could leave a tiny negative remainder, which the lower bound
            // removes.
            t.elapsed = std::max(0.0f, t.elapsed - static_cast<float>(cycles) * t.duration);
            t.completedLoops += cycles;
            if (t.loops < 0) {
                // Reducing to 0 or 1 also keeps the counter of an endless tween from overflowing.
                t.completedLoops %= 2;  // only a yoyo's direction matters
            } else if (t.elapsed >= t.duration) {
                CompleteAt(index);
                continue;
            }
        }
        Apply(index, false);
    }
    // The depth must drop before compacting, or CompactOrder would return without doing anything.
    --walkDepth_;
    CompactOrder();
}

}  // namespace engine

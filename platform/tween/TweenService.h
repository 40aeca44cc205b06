#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/runtime/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class Transform;

// The value-animation service: tweens of floats (a panel group's opacity, any value with a
// getter and a setter), of a transform's local scale and local position, and shakes.
// Game-time tweens advance by the frame's game step, real-time ones by its real step, at
// the tween place of the frame. A tween dies with the object it writes to. Tweens made
// while the service walks its list (from a completion, say) first advance on the next
// frame. Slots are reused, so a frame's advance allocates nothing.
class TweenService : public RuntimeSystem {
public:
    TweenService();

    // Float tweens ------------------------------------------------------------------------
    // owner: the object the setter writes into; the tween dies with it.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                   float duration, const Object* owner = nullptr);
    TweenHandle To(float* value, float endValue, float duration, const Object* owner = nullptr);
    // Fades a panel group's opacity: any object with a float field `alpha`, or with
    // `alpha()` and `SetAlpha(float)`.
    template <class Group>
    TweenHandle DOFade(Group* group, float endValue, float duration) {
        static_assert(std::is_base_of_v<Object, Group>);
        if (group == nullptr) {
            return MissingTarget("DOFade");
        }
        if constexpr (requires { group->alpha = 1.0f; }) {
            return To(&group->alpha, endValue, duration, group);
        } else {
            return To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
                      endValue, duration, group);
        }
    }

    // Transform tweens --------------------------------------------------------------------
    TweenHandle DOScale(Transform* target, const Vector3& endValue, float duration);
    TweenHandle DOScale(Transform* target, float endValue, float duration);
    // snapping rounds the moved axes to whole units on every update.
    TweenHandle DOLocalMove(Transform* target, const Vector3& endValue, float duration,
                            bool snapping = false);
    TweenHandle DOLocalMoveX(Transform* target, float endValue, float duration,
                             bool snapping = false);
    TweenHandle DOLocalMoveY(Transform* target, float endValue, float duration,
                             bool snapping = false);
    TweenHandle DOLocalMoveZ(Transform* target, float endValue, float duration,
                             bool snapping = false);

    // Shakes around the value at the start; they end exactly there. A shake of duration 0
    // makes no tween (the handle is empty).
    TweenHandle DOShakePosition(Transform* target, float duration, float strength = 1.0f,
                                int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                                bool fadeOut = true);
    TweenHandle DOShakePosition(Transform* target, float duration, const Vector3& strength,
                                int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                                bool fadeOut = true);
    TweenHandle DOShakeScale(Transform* target, float duration, float strength = 1.0f,
                             int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    TweenHandle DOShakeScale(Transform* target, float duration, const Vector3& strength,
                             int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // Killing ------------------------------------------------------------------------------
    void KillAll();
    // With complete: every finite tween jumps to its end and runs its completion once, then
    // every tween is killed, those that the completions started included; endless tweens
    // are only killed.
    void KillAll(bool complete);

    // Advances every tween by hand (the frame hook calls it with the clock's steps).
    void Advance(float gameDelta, float realDelta);
    size_t activeCount() const { return activeCount_; }
    // Shakes draw their headings from this seed; the same seed gives the same shakes.
    void SetRandomSeed(uint32_t seed) { rngState_ = seed != 0 ? seed : 1u; }

    // RuntimeSystem.
    FramePhase framePhase() const override { return FramePhase::Animation; }
    void AdvanceTweens(Runtime& runtime) override;
    void ObjectDestroyed(GameObject& object) override;

private:
    friend class TweenHandle;

    enum class Kind : uint8_t { Float, Scale, LocalPosition, ShakePosition, ShakeScale };

    struct Tween {
        uint32_t generation = 0;
        bool alive = false;
        bool started = false;  // the start value is captured when the delay is over
        bool realTime = false;
        bool snapping = false;
        Kind kind = Kind::Float;
        uint8_t axes = 0;  // local moves: bit 0 x, bit 1 y, bit 2 z
        Ease ease = Ease::Unset;
        LoopType loopType = LoopType::Restart;
        int loops = 1;  // -1: endless
        int completedLoops = 0;
        float duration = 0.0f;
        float delayLeft = 0.0f;
        float elapsed = 0.0f;  // within the current cycle
        float overshoot = 0.0f;
        float period = 0.0f;

        Transform* transform = nullptr;
        const GameObject* object = nullptr;  // its destruction kills the tween
        std::shared_ptr<bool> life;          // token of the object written to; null: none
        std::function<float()> getter;
        std::function<void(float)> setter;
        float floatStart = 0.0f;
        float floatEnd = 0.0f;
        Vector3 start;
        Vector3 end;
        std::vector<Vector3> shake;  // way points, reused with the slot
        std::function<void()> onComplete;
    };

    Tween* Find(const TweenHandle& handle);
    void Kill(const TweenHandle& handle, bool complete);
    void Complete(const TweenHandle& handle);

    uint32_t Allocate();
    TweenHandle HandleOf(uint32_t index);
    void BindTarget(Tween& tween, const Object* owner);
    // A scale or local-move tween; axes and snapping matter to local moves only.
    TweenHandle MakeTransformTween(Transform* target, Kind kind, const Vector3& endValue,
                                   float duration, uint8_t axes, bool snapping);
    TweenHandle MakeShake(Transform* target, Kind kind, float duration, const Vector3& strength,
                          int vibrato, float randomness, bool snapping, bool fadeOut);
    TweenHandle MissingTarget(std::string_view operation);

    bool TargetGone(const Tween& tween) const;
    void CaptureStart(Tween& tween);
    // Writes the value at the current point of the current cycle (or the very end).
    void Apply(uint32_t index, bool atEnd);
    // Jumps to the end, frees the slot, then runs the completion.
    void CompleteAt(uint32_t index);
    void Free(uint32_t index);

    struct OrderEntry {
        uint32_t index;
        uint32_t generation;
    };
    bool Live(const OrderEntry& entry) const {
        const Tween& t = tweens_[entry.index];
        return t.alive && t.generation == entry.generation;
    }
    // Drops the entries of dead tweens, unless a walk over them is under way.
    void CompactOrder();

    std::deque<Tween> tweens_;  // a deque keeps references stable while callbacks add tweens
    std::vector<uint32_t> freeSlots_;
    std::vector<OrderEntry> order_;  // live tweens in creation order: the order they update
    int walkDepth_ = 0;              // walks under way (a completion may start another)
    size_t activeCount_ = 0;
    uint32_t rngState_ = 0x9E3779B9u;
};

}  // namespace engine

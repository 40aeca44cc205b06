/*
 * Runs a person's awareness of a tagged target as a small state machine. Update counts down to
 * Sense, which picks the target and uses CanSee to refresh visible_ and lastSeen_. The state
 * switch then acts on that stored result together with two timers, the time in the state and the
 * time unseen. Changes of state go through Enter, which also switches the calm behaviour and
 * raises the notice event. A knock-out overrides all of this.
 */
#include "platform/kits/EnemyBrain.h"

#include <cmath>

#include "platform/kits/KnockOutTarget.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {
namespace {

// The target is looked for again this often (a hero switched for another, a vehicle left).
constexpr float kFindInterval = 1.0f;

bool InHierarchyOf(const GameObject* o, const GameObject& root) {
    for (; o != nullptr; o = o->parentObject()) {
        if (o == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

void EnemyBrain::Awake() {
    knockOut_ = GetComponent<KnockOutTarget>();
    // People side by side do not all sense on the same frame.
    senseTimer_ = static_cast<float>(gameObject()->name.size() % 5) * 0.04f;
}

Vector3 EnemyBrain::TargetPoint() const {
    const GameObject* t = target_.get();
    return t != nullptr ? t->transform()->position() + Vector3::up() * targetHeight : lastSeen_;
}

void EnemyBrain::FaceTarget(float dt) {
    Transform* t = transform();
    // Turns towards the last sighting, not the live position, so a hidden target is not tracked.
    Vector3 way = lastSeen_ - t->position();
    way.y = 0.0f;
    if (way.sqrMagnitude() < 1e-4f) {
        return;
    }
    t->SetRotation(
        Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(way), turnSpeed * dt));
}

// Writes distance even when the answer is false; the caller uses it only on success.
bool EnemyBrain::CanSee(const GameObject& candidate, float& distance) const {
    const Transform* self = transform();
    const Vector3 eye = self->position() + Vector3::up() * eyeHeight;
    const Vector3 point = candidate.transform()->position() + Vector3::up() * targetHeight;
    const Vector3 toTarget = point - eye;
    distance = toTarget.magnitude();
    if (distance > sightRange) {
        return false;
    }
    // Within hearingRange the view cone is skipped, but the line of sight below still applies.
    if (distance > hearingRange) {
        const Vector3 flat{toTarget.x, 0.0f, toTarget.z};
        // fieldOfView is the full cone, so 90 allows 45 degrees to either side. A target straight
        // above or below has no flat direction and skips the test.
        if (flat.sqrMagnitude() > 1e-6f &&
            Vector3::Angle(self->forward(), flat) > fieldOfView * 0.5f) {
            return false;
        }
    }
    // Line of sight: nothing solid between the eye and the target but the target itself.
    RaycastHit hit;
    if (distance > 1e-3f && Physics::Raycast(runtime(), eye, toTarget / distance, hit, distance,
                                             sightBlockers, QueryTriggerInteraction::Ignore)) {
        const GameObject* seen = hit.gameObject();
        if (!InHierarchyOf(seen, candidate) && !InHierarchyOf(seen, *gameObject())) {
            return false;
        }
    }
    return true;
}

void EnemyBrain::Sense() {
    // Sense runs once per senseInterval, so the find timer drops by that much rather than by frame
    // time.
    findTimer_ -= senseInterval;
    GameObject* candidate = target_.get();
    if (candidate == nullptr || !candidate->activeInHierarchy() || findTimer_ <= 0.0f) {
        findTimer_ = kFindInterval;
        candidate = runtime().FindWithTag(targetTag);
        target_ = candidate;
    }
    // Cleared first, so a missing, dead or hidden target counts as unseen while lastSeen_ keeps
    // its old value.
    visible_ = false;
    if (candidate == nullptr) {
        return;
    }
    const ThirdPersonController* character = candidate->GetComponent<ThirdPersonController>();
    if (character != nullptr && character->isDead()) {
        return;
    }
    float distance = 0.0f;
    if (CanSee(*candidate, distance)) {
        visible_ = true;
        distance_ = distance;
        lastSeen_ = candidate->transform()->position();
    }
}

void EnemyBrain::Enter(State next) {
    if (next == state_) {
        return;
    }
    const bool wasCalm = state_ == State::Calm;
    state_ = next;
    stateTime_ = 0.0f;
    if (Component* calm = calmBehaviour.get()) {
        calm->SetEnabled(next == State::Calm);
    }
    if (wasCalm && next == State::Alert) {
        onNotice.Invoke();
    }
}

void EnemyBrain::Update() {
    const float dt = runtime().time().deltaTime;
    // Down is final here: no later branch leaves it.
    if (state_ == State::Down) {
        return;
    }
    if (knockOut_ != nullptr && knockOut_->isKnockedOut()) {
        Enter(State::Down);
        visible_ = false;
        return;
    }
    senseTimer_ -= dt;
    if (senseTimer_ <= 0.0f) {
        // Adding instead of assigning carries the overshoot over: a timer at -0.01 makes the next
        // wait 0.01 shorter.
        senseTimer_ += senseInterval;
        Sense();
    }
    stateTime_ += dt;
    unseenTime_ = visible_ ? 0.0f : unseenTime_ + dt;
    switch (state_) {
        case State::Calm:
            if (visible_) {
                Enter(State::Alert);
            }
            break;
        case State::Alert:
            FaceTarget(dt);
            // Forgetting is checked before engaging, and engaging needs the target visible at that
            // moment as well as noticeTime spent in Alert.
            if (unseenTime_ > forgetTime) {
                Enter(State::Calm);
            } else if (stateTime_ >= noticeTime && visible_) {
                Enter(State::Engaged);
            }
            break;
        case State::Engaged:
            if (unseenTime_ > forgetTime) {
                Enter(State::Calm);
            }
            break;
        case State::Down:
            break;
    }
}

}  // namespace engine

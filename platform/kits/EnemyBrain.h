#pragma once

#include <string>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class GameObject;
class KnockOutTarget;
class NavMeshAgent;

// The state machine of an armed person. Calm, it patrols or stands guard (calmBehaviour,
// a walker on its points, does that). It notices its target (the active object tagged
// targetTag) within sightRange inside its field of view with a clear line of sight, or at
// once within hearingRange; it then turns to the target and stays alert for noticeTime (the
// telegraph), after which it is engaged: the shooter or melee AI on the same object acts.
// Out of sight for forgetTime it goes back to calm. Knocked out (a KnockOutTarget on its
// object), it is down for good. Senses are sampled every senseInterval seconds, one ray each.
class EnemyBrain : public Component {
public:
    enum class State { Calm, Alert, Engaged, Down };

    std::string targetTag = "Player";
    float sightRange = 28.0f;
    float fieldOfView = 140.0f;  // degrees across
    float hearingRange = 4.0f;
    float eyeHeight = 1.6f;
    float targetHeight = 1.2f;  // where it looks on the target: the chest
    LayerMask sightBlockers = Physics::DefaultRaycastLayers;
    float noticeTime = 0.7f;
    float forgetTime = 5.0f;
    float senseInterval = 0.2f;
    float turnSpeed = 270.0f;      // degrees per second when facing the target
    Ref<Component> calmBehaviour;  // off while alert or engaged, on again when calm
    UiEvent<> onNotice;

    State state() const { return state_; }
    bool engaged() const { return state_ == State::Engaged && isActiveAndEnabled(); }
    bool alerted() const {
        return (state_ == State::Alert || state_ == State::Engaged) && isActiveAndEnabled();
    }
    GameObject* target() const { return target_.get(); }
    bool targetVisible() const { return visible_; }
    Vector3 lastSeenPosition() const { return lastSeen_; }
    float targetDistance() const { return distance_; }
    // The point on the target the person aims and looks at.
    Vector3 TargetPoint() const;

    // Turns the body towards the last seen position, about the vertical only.
    void FaceTarget(float dt);

    void Awake() override;
    void Update() override;

private:
    void Sense();
    bool CanSee(const GameObject& candidate, float& distance) const;
    void Enter(State next);

    Ref<GameObject> target_;
    KnockOutTarget* knockOut_ = nullptr;
    State state_ = State::Calm;
    bool visible_ = false;
    Vector3 lastSeen_;
    float distance_ = 0.0f;
    float senseTimer_ = 0.0f;
    float stateTime_ = 0.0f;
    float unseenTime_ = 0.0f;
    float findTimer_ = 0.0f;
};

}  // namespace engine

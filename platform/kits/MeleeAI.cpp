/*
 * Runs a close-range fighter on three countdown timers: one spaces the swings, one delays each
 * blow and one spaces the path requests. Update settles a pending blow first; only then does the
 * brain's state decide between calming down, running and swinging. The agent's speed is borrowed
 * for the chase and handed back by StopChasing, so a chase has to end there.
 */
#include "platform/kits/MeleeAI.h"

#include "platform/kits/EnemyBrain.h"
#include "platform/kits/MeleeCombat.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {
namespace {

// A target standing on something higher or lower than this is out of reach of the fists.
constexpr float kReachUp = 1.2f;

}  // namespace

void MeleeAI::Awake() {
    brain_ = GetComponent<EnemyBrain>();
    agent_ = GetComponent<NavMeshAgent>();
    if (agent_ != nullptr) {
        walkSpeed_ = agent_->speed;
    }
}

void MeleeAI::StopChasing() {
    if (!chasing_) {
        return;
    }
    chasing_ = false;
    if (agent_ != nullptr && agent_->isActiveAndEnabled()) {
        agent_->speed = walkSpeed_;
        agent_->ResetPath();
    }
}

void MeleeAI::OnDisable() {
    StopChasing();
    windUpTimer_ = 0.0f;
}

void MeleeAI::Update() {
    const float dt = runtime().time().deltaTime;
    swingTimer_ -= dt;
    // A swing under way lands after its wind-up, whatever the brain thinks meanwhile.
    if (windUpTimer_ > 0.0f) {
        // Passes zero once per swing, so Land runs once; windUp must be above zero or the blow
        // never comes.
        windUpTimer_ -= dt;
        if (windUpTimer_ <= 0.0f) {
            Land();
        }
    }
    const GameObject* target = brain_ != nullptr ? brain_->target() : nullptr;
    if (brain_ == nullptr || !brain_->engaged() || target == nullptr) {
        StopChasing();
        return;
    }
    const Vector3 here = transform()->position();
    Vector3 to = target->transform()->position() - here;
    to.y = 0.0f;
    const float distance = to.magnitude();
    // 1. Out of reach: run at the target.
    if (distance > reach * 0.9f) {
        if (agent_ != nullptr && agent_->isActiveAndEnabled() && !agent_->isStopped) {
            if (!chasing_) {
                chasing_ = true;
                // Read only on the first frame of a chase: a frame later the agent already runs at
                // chaseSpeed, and that would be saved as its own speed.
                walkSpeed_ = agent_->speed;
                repathTimer_ = 0.0f;
            }
            agent_->speed = chaseSpeed;
            repathTimer_ -= dt;
            if (repathTimer_ <= 0.0f) {
                repathTimer_ = repathInterval;
                agent_->SetDestination(target->transform()->position());
            }
        }
        return;
    }
    // 2. Within reach: stand, face it and swing.
    if (chasing_ && agent_ != nullptr && agent_->isActiveAndEnabled()) {
        // chasing_ stays true here, so walkSpeed_ is kept until StopChasing hands it back.
        agent_->ResetPath();
    }
    brain_->FaceTarget(dt);
    MeleeCombat* fists = melee.get();
    if (swingTimer_ <= 0.0f && windUpTimer_ <= 0.0f) {
        // With the defaults the blow lands 0.45 s into the swing and the next swing can start at
        // 1.4 s, 0.95 s after the blow.
        swingTimer_ = swingInterval;
        windUpTimer_ = windUp;
        ++swings_;
        if (fists != nullptr) {
            fists->Attack();
        }
    }
}

void MeleeAI::Land() {
    GameObject* target = brain_ != nullptr ? brain_->target() : nullptr;
    if (target == nullptr) {
        return;
    }
    const Transform* self = transform();
    Vector3 to = target->transform()->position() - self->position();
    const float rise = to.y;
    to.y = 0.0f;
    // Height is tested apart from the flat distance. A target straight above or below has no flat
    // direction to measure an angle from, so the angle test is skipped.
    if (to.magnitude() > reach || rise > kReachUp || rise < -kReachUp ||
        (to.sqrMagnitude() > 1e-6f && Vector3::Angle(self->forward(), to) > frontAngle)) {
        return;  // stepped back or aside in time
    }
    if (auto* character = target->GetComponentInParent<ThirdPersonController>()) {
        character->TakeDamage(damage);
    }
    ++hits_;
    onHitTarget.Invoke();
}

}  // namespace engine

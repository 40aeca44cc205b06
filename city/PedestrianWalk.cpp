/*
 * Walks a pedestrian round its points until the rope pulls it, then leaves the body to physics.
 * Start and FixedUpdate keep the agent supplied with destinations through GotoNextPoint.
 * MoveTowardsPlayer shuts the walk down and sets CanMoveToPlayer, which nothing here clears, so
 * the later ResetRope frees the rope without resuming the walk.
 */
#include "city/PedestrianWalk.h"

#include "hero/Player.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace game {
namespace {

constexpr float kArrived = 0.5f;
constexpr float kPullPerMetre = 50.0f;

}  // namespace

PedestrianWalk::PedestrianWalk() {
    Bind("GotoNextPoint", &PedestrianWalk::GotoNextPoint);
    Bind("ResetRope", &PedestrianWalk::ResetRope);
}

void PedestrianWalk::Start() {
    agent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.get()) {
        // Without this the agent would slow down before every point.
        a->autoBraking = false;
    }
    GotoNextPoint();
}

void PedestrianWalk::GotoNextPoint() {
    engine::NavMeshAgent* a = agent.get();
    if (points.empty() || a == nullptr) {
        return;
    }
    // An index outside the list, for instance after the list was replaced by a shorter one, starts
    // again at the first point.
    if (destPoint < 0 || static_cast<size_t>(destPoint) >= points.size()) {
        destPoint = 0;
    }
    if (const engine::GameObject* point = points[static_cast<size_t>(destPoint)].get()) {
        a->SetDestination(point->transform()->position());
    }
    destPoint = (destPoint + 1) % static_cast<int>(points.size());
}

void PedestrianWalk::FixedUpdate() {
    const engine::NavMeshAgent* a = agent.get();
    if (CanMoveToPlayer || a == nullptr || !a->isActiveAndEnabled()) {
        return;
    }
    if (!a->pathPending() && a->remainingDistance() < kArrived) {
        GotoNextPoint();
    }
}

void PedestrianWalk::MoveTowardsPlayer(const engine::Vector3& target,
                                       const engine::Vector3& /*HitPosition*/) {
    TargetPosition = target;
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    // A kinematic body ignores forces, so this has to come before the pull below.
    if (body != nullptr) {
        body->isKinematic = false;
    }
    // An enabled agent would go on moving the transform against the physics.
    if (engine::NavMeshAgent* a = agent.get()) {
        a->SetEnabled(false);
    }
    if (engine::Animator* animator = GetComponentInChildren<engine::Animator>(true)) {
        animator->SetEnabled(false);
    }
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) {
        capsule->SetEnabled(false);
    }
    if (body != nullptr) {
        // The impulse grows with distance: 10 m away gives 500.
        body->AddForce((TargetPosition - transform()->position()) * kPullPerMetre,
                       engine::ForceMode::Impulse);
    }
    CanMoveToPlayer = true;
    Invoke("ResetRope", 0.5f);
}

void PedestrianWalk::ResetRope() {
    if (Player* rope = Player::Instance) {
        rope->ResetRope();
    }
}

}  // namespace game

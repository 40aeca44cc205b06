#include "city/Patrol.h"

#include "hero/Player.h"
#include "platform/kits/ContactDamage.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

// The yank: a blast at the rope's hit point that lifts the car, and a pull towards the hero.
constexpr float kBlastForce = 10000.0f;
constexpr float kBlastRadius = 100.0f;
constexpr float kBlastLift = 10.0f;
constexpr float kPullPerMetre = 500.0f;
constexpr float kArrived = 0.5f;

}  // namespace

Patrol::Patrol() {
    Bind("ResetRope", &Patrol::ResetRope);
    Bind("ResetControl", &Patrol::ResetControl);
    Bind("GotoNextPoint", &Patrol::GotoNextPoint);
    Bind("LevelComplete", &Patrol::LevelComplete);
    Bind("DisableDamage", &Patrol::DisableDamage);
}

void Patrol::Start() {
    agent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.get()) {
        a->autoBraking = false;  // the car keeps its speed through the waypoints
    }
    if (startDriving) {
        GotoNextPoint();
    }
}

void Patrol::GotoNextPoint() {
    engine::NavMeshAgent* a = agent.get();
    if (points.empty() || a == nullptr) {
        return;
    }
    if (destPoint < 0 || static_cast<size_t>(destPoint) >= points.size()) {
        destPoint = 0;
    }
    // A waypoint removed from the scene is skipped rather than driven to.
    if (const engine::GameObject* point = points[static_cast<size_t>(destPoint)].get()) {
        a->SetDestination(point->transform()->position());
    }
    destPoint = (destPoint + 1) % static_cast<int>(points.size());
}

void Patrol::FixedUpdate() {
    const engine::NavMeshAgent* a = agent.get();
    if (!startDriving || CanMoveToPlayer || a == nullptr || !a->isActiveAndEnabled()) {
        return;
    }
    if (!a->pathPending() && a->remainingDistance() < kArrived) {
        GotoNextPoint();
    }
}

void Patrol::MoveToPlayer(const engine::Vector3& target, const engine::Vector3& hitPosition) {
    // 1. Remember the hero; the boosters go out.
    TargetPosition = target;
    if (engine::GameObject* boosters = Boosters.get()) {
        boosters->SetActive(false);
    }
    // 2. Physics takes the car from its agent.
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (body != nullptr) {
        body->isKinematic = false;
    }
    if (engine::NavMeshAgent* a = agent.get()) {
        a->SetEnabled(false);
    }
    // 3, 4. The blast at the hit point, then the pull towards the hero.
    if (body != nullptr) {
        body->AddExplosionForce(kBlastForce, hitPosition, kBlastRadius, kBlastLift,
                                engine::ForceMode::Impulse);
        body->AddForce((TargetPosition - transform()->position()) * kPullPerMetre,
                       engine::ForceMode::Impulse);
    }
    // 5. The rope lets go half a second later.
    CanMoveToPlayer = true;
    Invoke("ResetRope", 0.5f);
}

void Patrol::ResetRope() {
    if (Player* rope = Player::Instance) {
        rope->ResetRope();
    }
    Invoke("ResetControl", 4.0f);
}

void Patrol::ResetControl() {
    if (engine::GameObject* boosters = Boosters.get()) {
        boosters->SetActive(true);
    }
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
        body->isKinematic = true;
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    // A car that landed on its side or roof drives on upright, keeping its heading.
    engine::Transform* t = transform();
    engine::Vector3 ahead = t->forward();
    ahead.y = 0.0f;
    if (ahead.sqrMagnitude() < 1e-4f) {
        ahead = t->up();
        ahead.y = 0.0f;
    }
    t->SetRotation(ahead.sqrMagnitude() > 1e-4f ? engine::Quaternion::LookRotation(ahead)
                                                : engine::Quaternion::identity());
    if (engine::NavMeshAgent* a = agent.get()) {
        a->SetEnabled(true);
    }
    CanMoveToPlayer = false;
}

void Patrol::LevelComplete() {
    if (PlayUI* hud = PlayUI::Instance) {
        hud->SetLevelCompleteNow();
    }
}

void Patrol::DisableDamage() {
    if (engine::ContactDamage* damage = GetComponent<engine::ContactDamage>()) {
        damage->CanDamage = false;
    }
}

}  // namespace game

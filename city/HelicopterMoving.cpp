#include "city/HelicopterMoving.h"

#include "core/GameManager.h"
#include "hero/Player.h"
#include "missions/LevelsData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PathFollower.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace game {
namespace {

constexpr float kBlastForce = 10000.0f;
constexpr float kBlastRadius = 100.0f;
constexpr float kBlastLift = 10.0f;
constexpr float kPullPerMetre = 500.0f;

}  // namespace

HelicopterMoving::HelicopterMoving() {
    Bind("ResetRope", &HelicopterMoving::ResetRope);
}

void HelicopterMoving::MoveTowardsPlayer(const engine::Vector3& target,
                                         const engine::Vector3& hitPosition) {
    // 1. The helicopter leaves its flight path.
    if (engine::Component* f = flight.get()) {
        f->SetEnabled(false);
    } else {
        if (auto* follower = GetComponent<engine::PathFollower>()) {
            follower->SetEnabled(false);
        }
        if (auto* animator = GetComponent<engine::Animator>()) {
            animator->SetEnabled(false);
        }
    }
    // 2. Outside the tutorial the mission's path goes with it.
    const GameManager* manager = GameManager::Instance();
    const bool tutorial = manager != nullptr && manager->IsTutorialMode;
    if (onMissionPath && !tutorial && LevelsData::Instance != nullptr) {
        if (engine::GameObject* path = LevelsData::Instance->HelicopterPath.get()) {
            path->SetActive(false);
        }
    }
    // 3. Physics takes it: the blast at the hit point and the pull towards the hero.
    TargetPosition = target;
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
        body->AddExplosionForce(kBlastForce, hitPosition, kBlastRadius, kBlastLift,
                                engine::ForceMode::Impulse);
        body->AddForce((TargetPosition - transform()->position()) * kPullPerMetre,
                       engine::ForceMode::Impulse);
    }
    // 4. The rope lets go; the helicopter falls for good.
    CanMoveToPlayer = true;
    Invoke("ResetRope", 0.5f);
}

void HelicopterMoving::ResetRope() {
    if (Player* rope = Player::Instance) {
        rope->ResetRope();
    }
}

}  // namespace game

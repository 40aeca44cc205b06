/*
 * Throws a physics car towards a given position and hands it back to its driver through timed
 * calls. MoveToPlayer applies two impulses, switches the driver off and contact damage on, then
 * schedules the methods that undo this. CheckLevel stands apart from the yank: it counts hits for
 * one mission and tells the HUD when the level's target is reached.
 */
#include "city/MoveTowardsPlayer.h"

#include "core/GameManager.h"
#include "core/LevelItem.h"
#include "hero/Player.h"
#include "missions/LevelManager.h"
#include "platform/kits/ContactDamage.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

// Heavier than the rope's other targets: a harder blast and pull.
constexpr float kBlastForce = 20000.0f;
constexpr float kBlastRadius = 100.0f;
constexpr float kBlastLift = 10.0f;
constexpr float kPullPerMetre = 5000.0f;
constexpr int kChaseMission = 2;

}  // namespace

// Invoke finds a method by the name bound here, so a renamed method needs its string changed in
// both places.
MoveTowardsPlayer::MoveTowardsPlayer() {
    Bind("CheckLevel", &MoveTowardsPlayer::CheckLevel);
    Bind("ResetRope", &MoveTowardsPlayer::ResetRope);
    Bind("DisableDamage", &MoveTowardsPlayer::DisableDamage);
    Bind("ResetVehicleControls", &MoveTowardsPlayer::ResetVehicleControls);
}

void MoveTowardsPlayer::MoveToPlayer(const engine::Vector3& target,
                                     const engine::Vector3& hitPosition) {
    // 1, 2. The blast at the hit point and the pull towards the hero.
    TargetPosition = target;
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->AddExplosionForce(kBlastForce, hitPosition, kBlastRadius, kBlastLift,
                                engine::ForceMode::Impulse);
        // The pull is not normalized, so it grows with distance: 10 m gives an impulse of 50000,
        // 20 m gives 100000.
        body->AddForce((TargetPosition - transform()->position()) * kPullPerMetre,
                       engine::ForceMode::Impulse);
    }
    // 3. The driver lets go and the car hurts what it hits.
    if (auto* driver = GetComponent<engine::TrafficDriver>()) {
        driver->SetEnabled(false);
    }
    SetDamage(true);
    // 4. The rope lets go, the driver takes over again after 1 s, the damage ends after 2 s.
    Invoke("ResetRope", 0.5f);
    // Damage outlasts the driver's return by a second, so the car still hurts what it hits just
    // after it drives again.
    Invoke("DisableDamage", 2.0f);
    Invoke("ResetVehicleControls", 1.0f);
    IsHitted = true;
}

void MoveTowardsPlayer::CheckLevel() {
    LevelManager* director = LevelManager::Instance;
    if (director == nullptr || director->SelectedMission != kChaseMission) {
        return;
    }
    if (PlayUI* hud = PlayUI::Instance) {
        hud->UpdateCarsHitText();
    }
    ++director->TotalCarsHitted;
    const GameManager* manager = GameManager::Instance();
    // Equality reports completion once while the count keeps rising: with a target of 5, the fifth
    // hit reports and the sixth does not. Without a manager or a selected level, hits are still
    // counted.
    if (manager != nullptr && manager->SelectedLevel != nullptr &&
        director->TotalCarsHitted == manager->SelectedLevel->TotalCarsToHit) {
        if (PlayUI* hud = PlayUI::Instance) {
            hud->SetLevelCompleteNow();
        }
    }
}

void MoveTowardsPlayer::ResetRope() {
    if (Player* rope = Player::Instance) {
        rope->ResetRope();
    }
}

void MoveTowardsPlayer::DisableDamage() {
    SetDamage(false);
}

void MoveTowardsPlayer::ResetVehicleControls() {
    if (auto* driver = GetComponent<engine::TrafficDriver>()) {
        driver->SetEnabled(true);
    }
}

void MoveTowardsPlayer::SetDamage(bool on) {
    if (auto* damage = GetComponent<engine::ContactDamage>()) {
        damage->CanDamage = on;
    }
}

}  // namespace game

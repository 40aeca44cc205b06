#include "city/MoveTowardsPlayer.h"

namespace game {

MoveTowardsPlayer::MoveTowardsPlayer() {
    Bind("CheckLevel", &MoveTowardsPlayer::CheckLevel);
    Bind("ResetRope", &MoveTowardsPlayer::ResetRope);
    Bind("DisableDamage", &MoveTowardsPlayer::DisableDamage);
    Bind("ResetVehicleControls", &MoveTowardsPlayer::ResetVehicleControls);
}

// Built with city life.
void MoveTowardsPlayer::MoveToPlayer(const engine::Vector3& /*TargetPosition*/,
                                     const engine::Vector3& /*HitPosition*/) {}
void MoveTowardsPlayer::CheckLevel() {}
void MoveTowardsPlayer::ResetRope() {}
void MoveTowardsPlayer::DisableDamage() {}
void MoveTowardsPlayer::ResetVehicleControls() {}

}  // namespace game

#include "hero/TethrinPlayer.h"

namespace game {

TethrinPlayer* TethrinPlayer::Instance = nullptr;

TethrinPlayer::TethrinPlayer() {
    Bind("SetCheckPoints", &TethrinPlayer::SetCheckPoints);
    Bind("UpdateNextCheckPoints", &TethrinPlayer::UpdateNextCheckPoints);
    Bind("PlayerEnterClimb", &TethrinPlayer::PlayerEnterClimb);
    Bind("PlayerExitClimb", &TethrinPlayer::PlayerExitClimb);
    Bind("CheckGroundDistance", &TethrinPlayer::CheckGroundDistance);
    Bind("CheckStaminaStatus", &TethrinPlayer::CheckStaminaStatus);
    Bind("SetInstance", &TethrinPlayer::SetInstance);
    Bind("StartExplosion", &TethrinPlayer::StartExplosion);
    Bind("SetIceEffect", &TethrinPlayer::SetIceEffect);
    Bind("ShowIceEffect", &TethrinPlayer::ShowIceEffect);
    Bind("HitRaycast", &TethrinPlayer::HitRaycast);
    Bind("DisableIceEffect", &TethrinPlayer::DisableIceEffect);
    Bind("EnableEyeFire", &TethrinPlayer::EnableEyeFire);
    Bind("DisableEyeFire", &TethrinPlayer::DisableEyeFire);
    Bind("DisableIceThrowAnimation", &TethrinPlayer::DisableIceThrowAnimation);
}

void TethrinPlayer::Awake() {
    Instance = this;
}

void TethrinPlayer::SetInstance() {
    Instance = this;
}

// Cleared only while it still names this hero, so nothing dangles once the scene is unloaded.
void TethrinPlayer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Built with the hero's powers.
void TethrinPlayer::Start() {}
void TethrinPlayer::OnTriggerEnter(engine::Collider* /*other*/) {}
void TethrinPlayer::OnTriggerExit(engine::Collider* /*other*/) {}
void TethrinPlayer::SetCheckPoints() {}
void TethrinPlayer::UpdateNextCheckPoints() {}
void TethrinPlayer::PlayerEnterClimb() {}
void TethrinPlayer::PlayerExitClimb() {}
void TethrinPlayer::CheckGroundDistance() {}
void TethrinPlayer::CheckStaminaStatus() {}
void TethrinPlayer::StartExplosion() {}
void TethrinPlayer::SetIceEffect() {}
void TethrinPlayer::ShowIceEffect() {}
void TethrinPlayer::HitRaycast() {}
void TethrinPlayer::DisableIceEffect() {}
void TethrinPlayer::EnableEyeFire() {}
void TethrinPlayer::DisableEyeFire() {}

engine::Routine TethrinPlayer::DisableIceThrowAnimation() {
    co_return;
}

}  // namespace game

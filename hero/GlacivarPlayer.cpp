#include "hero/GlacivarPlayer.h"

#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"

namespace game {

GlacivarPlayer* GlacivarPlayer::Instance = nullptr;

GlacivarPlayer::GlacivarPlayer() {
    Bind("SetCheckPoints", &GlacivarPlayer::SetCheckPoints);
    Bind("UpdateNextCheckPoints", &GlacivarPlayer::UpdateNextCheckPoints);
    Bind("PlayerEnterClimb", &GlacivarPlayer::PlayerEnterClimb);
    Bind("PlayerExitClimb", &GlacivarPlayer::PlayerExitClimb);
    Bind("CheckGroundDistance", &GlacivarPlayer::CheckGroundDistance);
    Bind("CheckStaminaStatus", &GlacivarPlayer::CheckStaminaStatus);
    Bind("SetInstance", &GlacivarPlayer::SetInstance);
    Bind("StartExplosion", &GlacivarPlayer::StartExplosion);
    Bind("SetIceEffect", &GlacivarPlayer::SetIceEffect);
    Bind("ShowIceEffect", &GlacivarPlayer::ShowIceEffect);
    Bind("HitRaycast", &GlacivarPlayer::HitRaycast);
    Bind("DisableIceEffect", &GlacivarPlayer::DisableIceEffect);
    Bind("EnableEyeFire", &GlacivarPlayer::EnableEyeFire);
    Bind("DisableEyeFire", &GlacivarPlayer::DisableEyeFire);
    Bind("ThrowEyeFire", &GlacivarPlayer::ThrowEyeFire);
    Bind("DisableIceThrowAnimation", &GlacivarPlayer::DisableIceThrowAnimation);
}

void GlacivarPlayer::Awake() {
    Instance = this;
}

void GlacivarPlayer::SetInstance() {
    Instance = this;
}

// Cleared only while it still names this hero, so nothing dangles once the scene is unloaded.
void GlacivarPlayer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GlacivarPlayer::DumpState(engine::DumpWriter& out) const {
    out.Field("CurrentCheckPoint", CurrentCheckPoint);
    out.Field("TotalCheckPoints", TotalCheckPoints);
    out.Field("IsInclimb", IsInclimb);
    out.Field("CanThrowIce", CanThrowIce);
    out.Field("IsThrowingSnow", IsThrowingSnow);
    out.Field("IsSetEyeFire", IsSetEyeFire);
    out.Field("CanThrowFire", CanThrowFire);
    const engine::Vector3 at = gameObject()->transform()->position();
    out.Field("position.x", at.x);
    out.Field("position.y", at.y);
    out.Field("position.z", at.z);
}

// Built with the hero's powers.
void GlacivarPlayer::Start() {}
void GlacivarPlayer::Update() {}
void GlacivarPlayer::OnTriggerEnter(engine::Collider* /*other*/) {}
void GlacivarPlayer::OnTriggerExit(engine::Collider* /*other*/) {}
void GlacivarPlayer::SetCheckPoints() {}
void GlacivarPlayer::UpdateNextCheckPoints() {}
void GlacivarPlayer::PlayerEnterClimb() {}
void GlacivarPlayer::PlayerExitClimb() {}
void GlacivarPlayer::CheckGroundDistance() {}
void GlacivarPlayer::CheckStaminaStatus() {}
void GlacivarPlayer::StartExplosion() {}
void GlacivarPlayer::SetIceEffect() {}
void GlacivarPlayer::ShowIceEffect() {}
void GlacivarPlayer::HitRaycast() {}
void GlacivarPlayer::DisableIceEffect() {}
void GlacivarPlayer::EnableEyeFire() {}
void GlacivarPlayer::DisableEyeFire() {}
void GlacivarPlayer::ThrowEyeFire() {}

engine::Routine GlacivarPlayer::DisableIceThrowAnimation() {
    co_return;
}

}  // namespace game

#include "hero/Player.h"

#include "platform/runtime/DumpWriter.h"

namespace game {

Player* Player::Instance = nullptr;

Player::Player() {
    Bind("ThrowRope", &Player::ThrowRope);
    Bind("ResetRope", &Player::ResetRope);
    Bind("HideSpiralRope", &Player::HideSpiralRope);
    Bind("StartExplosion", &Player::StartExplosion);
    Bind("EnableRopeThrow", &Player::EnableRopeThrow);
    Bind("DisableRopeThrow", &Player::DisableRopeThrow);
    Bind("GetPlayer", &Player::GetPlayer);
    Bind("GenerateRope", &Player::GenerateRope);
    Bind("ResetPlayerAnimation", &Player::ResetPlayerAnimation);
}

void Player::Awake() {
    Instance = this;
}

// Cleared only while it still names this rope, so nothing dangles once the scene is unloaded.
void Player::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void Player::DumpState(engine::DumpWriter& out) const {
    out.Field("SetRope", SetRope);
    out.Field("IsInFlying", IsInFlying);
    out.Field("RopeButtonCanClick", RopeButtonCanClick);
    out.Field("CanThrowRope", CanThrowRope);
    out.Field("Distance", Distance);
    out.Field("BuildingTargetPosition.x", BuildingTargetPosition.x);
    out.Field("BuildingTargetPosition.y", BuildingTargetPosition.y);
    out.Field("BuildingTargetPosition.z", BuildingTargetPosition.z);
}

// Built with the hero's powers.
void Player::Start() {}
void Player::FixedUpdate() {}
void Player::ThrowRope() {}
void Player::ResetRope() {}
void Player::HideSpiralRope() {}
void Player::StartExplosion() {}
void Player::EnableRopeThrow() {}
void Player::DisableRopeThrow() {}
void Player::GetPlayer() {}

engine::Routine Player::GenerateRope() {
    co_return;
}

engine::Routine Player::ResetPlayerAnimation() {
    co_return;
}

}  // namespace game

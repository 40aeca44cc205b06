#include "city/WayPointsMovement.h"

namespace game {

WayPointsMovement::WayPointsMovement() {
    Bind("ResetRope", &WayPointsMovement::ResetRope);
    Bind("DisableDamage", &WayPointsMovement::DisableDamage);
    Bind("ResetControl", &WayPointsMovement::ResetControl);
    Bind("ResetPosition", &WayPointsMovement::ResetPosition);
    Bind("DestroyCar", &WayPointsMovement::DestroyCar);
    Bind("CheckLevel", &WayPointsMovement::CheckLevel);
}

// Built with city life.
void WayPointsMovement::Start() {}
void WayPointsMovement::Update() {}
void WayPointsMovement::MoveToPlayer(const engine::Vector3& /*TargetPosition*/,
                                     const engine::Vector3& /*HitPosition*/) {}
void WayPointsMovement::ResetRope() {}
void WayPointsMovement::DisableDamage() {}
void WayPointsMovement::ResetControl() {}
void WayPointsMovement::ResetPosition() {}
void WayPointsMovement::DestroyCar() {}
void WayPointsMovement::CheckLevel() {}

}  // namespace game

#include "city/HelicopterMoving.h"

namespace game {

HelicopterMoving::HelicopterMoving() {
    Bind("ResetRope", &HelicopterMoving::ResetRope);
}

// Built with city life.
void HelicopterMoving::MoveTowardsPlayer(const engine::Vector3& /*TargetPosition*/,
                                         const engine::Vector3& /*HitPosition*/) {}
void HelicopterMoving::ResetRope() {}

}  // namespace game

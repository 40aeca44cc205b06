#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace game {

// The mission helicopter flown along its path by its animator; the rope tears it from the
// path and it falls under physics.
class HelicopterMoving : public engine::Component {
public:
    bool CanMoveToPlayer = false;
    engine::Vector3 TargetPosition;

    HelicopterMoving();

    void MoveTowardsPlayer(const engine::Vector3& TargetPosition,
                           const engine::Vector3& HitPosition);
    void ResetRope();
};

}  // namespace game

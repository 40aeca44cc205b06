#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace game {

// The mission helicopter flown along its path by its animator; the rope tears it from the
// path and it falls under physics.
class HelicopterMoving : public engine::Component {
public:
    bool CanMoveToPlayer = false;
    engine::Vector3 TargetPosition;
    // What flies the helicopter along its path (a route follower or an animator); when unset,
    // the route follower or animator on its own object.
    engine::Ref<engine::Component> flight;
    // The mission's helicopter flies the mission's HelicopterPath, which goes with it when it
    // is roped; the police helicopter flies its own way and leaves the mission's path alone.
    bool onMissionPath = true;

    HelicopterMoving();

    void MoveTowardsPlayer(const engine::Vector3& TargetPosition,
                           const engine::Vector3& HitPosition);
    void ResetRope();
};

}  // namespace game

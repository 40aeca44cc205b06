#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace game {

// On a car of the traffic-AI kit that chases the hero: the rope yanks it towards the hero,
// its driver takes over again after 1 s and its contact damage lasts 2 s.
class MoveTowardsPlayer : public engine::Component {
public:
    engine::Vector3 TargetPosition;
    bool IsHitted = false;  // set at the first yank

    MoveTowardsPlayer();

    void MoveToPlayer(const engine::Vector3& TargetPosition, const engine::Vector3& HitPosition);
    void CheckLevel();
    void ResetRope();
    void DisableDamage();
    void ResetVehicleControls();

private:
    void SetDamage(bool on);
};

}  // namespace game

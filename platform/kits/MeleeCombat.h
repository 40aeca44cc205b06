#pragma once

#include <string>
#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Component.h"

namespace engine {

class Collider;
class ThirdPersonController;

// The hero's punches. Pressing attackButton (or Attack()) while meleeInput is on starts a
// punch: the "Punch" trigger is set and, hitDelay later, every KnockOutTarget within reach in
// front of the chest takes damage once. A new punch can start after attackCooldown.
class MeleeCombat : public Component {
public:
    MeleeCombat();

    bool meleeInput = true;  // off: the attack button does nothing
    std::string attackButton = "Fire1";
    float damage = 35.0f;
    float reach = 1.0f;   // centre of the hit sphere, in front of the chest
    float radius = 0.7f;  // of the hit sphere
    float chestHeight = 1.2f;
    float hitDelay = 0.25f;
    float attackCooldown = 0.5f;
    LayerMask hitMask = Physics::AllLayers;

    bool isAttacking() const { return hitTimer_ > 0.0f; }
    void Attack();

    void Awake() override;
    void Update() override;

private:
    void Hit();

    ThirdPersonController* character_ = nullptr;
    float hitTimer_ = 0.0f;
    float cooldown_ = 0.0f;
    std::vector<Collider*> touched_;
};

}  // namespace engine

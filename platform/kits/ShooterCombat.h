#pragma once

#include <string>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class ShooterWeapon;
class GameObject;
class ThirdPersonController;

// Aiming and shooting with the gun the hero holds: the first ShooterWeapon under gunHolder
// (the hand; the shop swaps the gun there). While shootButton is held (or aimInput is set)
// the hero aims: it turns to the aim camera's way and fires at the gun's rate. A shot is a
// ray from the chest along the aim; a KnockOutTarget hit takes the gun's damage and a body
// hit is pushed.
class ShooterCombat : public Component {
public:
    ShooterCombat();

    Ref<GameObject> gunHolder;
    Ref<GameObject> aimCamera;  // the main camera if unset; the hero's facing without one
    std::string shootButton = "Shoot";
    bool aimInput = false;
    float chestHeight = 1.4f;
    LayerMask hitMask = Physics::DefaultRaycastLayers;
    UiEvent<> onShoot;

    ShooterWeapon* currentWeapon() const;
    bool isAiming() const { return aiming_; }
    int shotsFired() const { return shots_; }
    const RaycastHit& lastHit() const { return lastHit_; }
    bool lastShotHit() const { return lastShotHit_; }

    // Fires one shot now if a gun is held and it is ready; true when it fired.
    bool Shoot();

    void Awake() override;
    void Update() override;

private:
    Vector3 AimDirection() const;
    void FireOnce() { Shoot(); }

    ThirdPersonController* character_ = nullptr;
    bool aiming_ = false;
    float reload_ = 0.0f;
    int shots_ = 0;
    RaycastHit lastHit_;
    bool lastShotHit_ = false;
};

}  // namespace engine

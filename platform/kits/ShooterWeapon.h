#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

class GameObject;

// A gun the hero can hold: what one shot does and how often it can fire.
class ShooterWeapon : public Component {
public:
    float damage = 25.0f;
    float range = 100.0f;
    float fireRate = 4.0f;     // shots per second
    float impactForce = 5.0f;  // impulse given to a body that is hit
    Ref<GameObject> muzzle;    // where the shot's flash shows; the gun itself if unset
};

}  // namespace engine

#pragma once

#include "platform/runtime/Component.h"

namespace engine {

class Collider;
class GameObject;
struct Collision;

// Hurts what its object runs into while CanDamage is on: a ThirdPersonController loses
// health, a KnockOutTarget takes damage. Collisions and trigger contacts both count.
class ContactDamage : public Component {
public:
    bool CanDamage = true;
    float damage = 10.0f;

    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider* other) override;

private:
    void Damage(GameObject* other);
};

}  // namespace engine

/*
 * Turns collision and trigger contacts into a single damage call, dealt once per enter event and
 * not repeated while the contact lasts.
 */
#include "platform/kits/ContactDamage.h"

#include "platform/kits/KnockOutTarget.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/GameObject.h"

namespace engine {

void ContactDamage::OnCollisionEnter(const Collision& collision) {
    Damage(collision.gameObject);
}

void ContactDamage::OnTriggerEnter(Collider* other) {
    Damage(other != nullptr ? other->gameObject() : nullptr);
}

void ContactDamage::Damage(GameObject* other) {
    // Contacts reach disabled components too: the switch and the enabled flag both gate.
    if (!CanDamage || !enabled() || other == nullptr || other == gameObject()) {
        return;
    }
    // The search includes parents, so touching a child collider hurts its owner. The controller is
    // tried first, so an object with both receivers takes damage once.
    if (auto* character = other->GetComponentInParent<ThirdPersonController>()) {
        character->TakeDamage(damage);
    } else if (auto* target = other->GetComponentInParent<KnockOutTarget>()) {
        target->TakeDamage(damage);
    }
}

}  // namespace engine

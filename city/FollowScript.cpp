/*
 * Homes in on the current position of its character every frame, once an object tagged Player has
 * entered the trigger.
 */
#include "city/FollowScript.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace game {

void FollowScript::OnTriggerEnter(engine::Collider* other) {
    if (other != nullptr && other->gameObject()->CompareTag("Player")) {
        challenged = true;
    }
}

void FollowScript::Update() {
    const engine::GameObject* character = Character.get();
    if (!challenged || character == nullptr) {
        return;
    }
    engine::Transform* t = transform();
    // Normalizing keeps the step the same length at any distance: with speed 0.1, ten frames cover
    // one unit.
    directionOfCharacter = (character->transform()->position() - t->position()).normalized();
    // A fixed step a frame, in world space.
    t->Translate(directionOfCharacter * speed, engine::Space::World);
}

}  // namespace game

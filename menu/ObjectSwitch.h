#pragma once

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"

namespace game {

// Shows or hides a menu object that a scene may leave unset or may already have destroyed.
inline void SetActive(engine::GameObject* object, bool value) {
    if (object != nullptr) {
        object->SetActive(value);
    }
}

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    SetActive(object.get(), value);
}

}  // namespace game

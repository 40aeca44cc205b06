#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

// Once the hero has entered its trigger, it closes in on its character a fixed step a frame.
class FollowScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> Character;  // what it follows
    float speed = 0.1f;                         // units per frame
    engine::Vector3 directionOfCharacter;
    bool challenged = false;  // the hero has entered the trigger; never cleared

    void OnTriggerEnter(engine::Collider* other) override;
    void Update() override;
};

}  // namespace game

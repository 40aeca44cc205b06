#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Turns its object slowly on the ground plane towards the active hero (the people waiting to
// be rescued face the hero who comes for them).
class LookAt : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target;

    LookAt();

    void Start() override;
    void FixedUpdate() override;

    void setTarget();
};

}  // namespace game

#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// A police helicopter that keeps over the hero at its own height.
class PoliceHelicopterController : public engine::Component {
public:
    float MinDistance = 35.0f;               // closer than this it only turns
    float MaxDistance = 10.0f;               // not read
    float Speed = 7.0f;                      // units per second
    engine::Ref<engine::GameObject> Player;  // what it follows

    void Update() override;

private:
    bool stopped_ = false;  // frozen or roped: it follows no more
};

}  // namespace game

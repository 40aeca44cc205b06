#pragma once

#include "platform/runtime/Component.h"

namespace game {

// On the tutorial's car: reaching the parking trigger ends the tutorial.
class PlayerCar : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game

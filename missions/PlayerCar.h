#pragma once

#include "platform/runtime/Component.h"

namespace game {

// On the tutorial's car: reaching the parking trigger ends the tutorial.
class PlayerCar : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;

    bool parked() const { return parked_; }

private:
    // The car touches the bay with several colliders, and may drive out and in again: the
    // tutorial ends once.
    bool parked_ = false;
};

}  // namespace game

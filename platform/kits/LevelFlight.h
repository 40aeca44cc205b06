#pragma once

#include "platform/runtime/Component.h"

namespace engine {

// Keeps a flying body near level under a parent that turns freely (a helicopter whose
// controller points its object straight at what it follows): the body takes the parent's
// heading, and its pitch and roll are held within maxPitch and maxRoll. Runs after the
// frame's movement. A body the physics moves (its Rigidbody not kinematic) is left alone.
class LevelFlight : public Component {
public:
    float maxPitch = 12.0f;  // degrees, nose down or up
    float maxRoll = 0.0f;

    void LateUpdate() override;
};

}  // namespace engine

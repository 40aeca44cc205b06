#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

// Turns its object about a local axis at a steady rate and, when bobHeight is set, floats
// it up and down around the height it started at: rotor blades, a coin, the marker over a
// parked vehicle. Runs on game time, so a paused game stops it.
class Spinner : public Component {
public:
    Vector3 axis = Vector3::up();
    float degreesPerSecond = 90.0f;
    float bobHeight = 0.0f;  // up and down from the rest height, in the parent's units
    float bobPeriod = 2.0f;  // seconds for one bob

    float angle() const { return angle_; }

    void Start() override;
    void Update() override;

private:
    Quaternion restRotation_;
    Vector3 restPosition_;
    float angle_ = 0.0f;
    float bobTime_ = 0.0f;
};

}  // namespace engine

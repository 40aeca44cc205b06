#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class GameObject;

// Rolls a car's wheels with the car: each frame, after everything has moved, the way the
// object travelled along its own forward axis turns every wheel about its local x axis (the
// axle) by that distance over the wheel's radius. Forward turns the top of a wheel forward,
// reversing turns it back. A jump of more than maxStep in one frame (a car put somewhere
// else) is not a roll and turns nothing. Wheels are child objects that only turn: their
// meshes sit under them at whatever resting rotation the model gives.
class WheelSpin : public Component {
public:
    std::vector<Ref<GameObject>> wheels;
    float radius = 0.36f;
    float maxStep = 5.0f;
    // The wheels turn on every rollEvery-th frame only, by the way travelled since their last
    // turn (whoever knows the car is far from the camera raises it: nobody tells there).
    int rollEvery = 1;

    // The wheels' turn in degrees, 0 to 360.
    float angle() const { return angle_; }

    void Start() override;
    void LateUpdate() override;

private:
    Vector3 lastPosition_;
    float angle_ = 0.0f;
    int framesWaited_ = 0;
};

}  // namespace engine

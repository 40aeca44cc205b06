#pragma once

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

class HoverControlButton;
class Rigidbody;

// Hover physics for a board, bike or car on a Rigidbody. Each fixed step a ray under the
// body finds the ground; a damped spring holds the body hoverHeight above it. While
// canControl is on, throttle (forward value minus reverse value of the hold buttons) pushes
// it along its facing and steering (right minus left) turns it; sideways sliding is
// gripped away. Tilting is left to the rider: the body only turns about the vertical.
class HoverVehicle : public Component {
public:
    bool canControl = false;
    Ref<HoverControlButton> forwardButton;
    Ref<HoverControlButton> reverseButton;
    Ref<HoverControlButton> leftButton;
    Ref<HoverControlButton> rightButton;

    float hoverHeight = 1.0f;     // of the pivot above the ground
    float hoverStiffness = 8.0f;  // per unit of height error, in gravities
    float hoverDamping = 4.0f;    // per unit of vertical speed
    float thrust = 15.0f;         // acceleration at full throttle
    float maxSpeed = 25.0f;
    float turnSpeed = 90.0f;  // degrees per second at full steering
    float grip = 4.0f;        // how fast sideways speed dies, per second
    LayerMask groundMask = Physics::DefaultRaycastLayers;

    float throttle() const { return throttle_; }
    float steering() const { return steering_; }
    bool isHovering() const { return hovering_; }

    void Awake() override;
    void FixedUpdate() override;

private:
    static float ValueOf(const Ref<HoverControlButton>& button);

    Rigidbody* body_ = nullptr;
    float throttle_ = 0.0f;
    float steering_ = 0.0f;
    bool hovering_ = false;
};

}  // namespace engine

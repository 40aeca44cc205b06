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
// gripped away. Tilting is left to the rider: the body only turns about the vertical, and a
// body put down tilted (or on its back) is set upright.
//
// A vehicle that rides on by itself (a bike steered with left and right only) turns
// `cruising` on while its rider sits: throttle then holds cruiseThrottle, the forward button
// is not read and the reverse button brakes and then backs it up.
//
// Water is a trigger volume, not ground: with waterMask set, the top of a water volume on
// those layers carries the vehicle waterHoverHeight above it, so a hover vehicle glides over
// the harbour and back onto the quay instead of sinking.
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
    float reverseSpeedFactor = 1.0f;  // top speed backwards, as a share of maxSpeed
    float brake = 0.0f;               // deceleration while no throttle is given, on the ground
    float turnSpeed = 90.0f;          // degrees per second at full steering
    float turnAtTopSpeed = 1.0f;      // share of turnSpeed left at maxSpeed (steadier when fast)
    float grip = 4.0f;                // how fast sideways speed dies, per second
    float airGrip = 4.0f;             // the same while off the ground
    LayerMask groundMask = Physics::DefaultRaycastLayers;

    bool cruising = false;
    float cruiseThrottle = 0.0f;

    LayerMask waterMask = LayerMask::Nothing();
    float waterHoverHeight = 1.0f;

    float throttle() const { return throttle_; }
    float steering() const { return steering_; }
    bool isHovering() const { return hovering_; }
    // Speed along the facing (negative backwards), as of the last fixed step.
    float forwardSpeed() const { return forwardSpeed_; }

    void Awake() override;
    void FixedUpdate() override;

private:
    static float ValueOf(const Ref<HoverControlButton>& button);
    void ReadControls();
    // The height of the pivot above whatever carries it (ground or water), within reach.
    bool Probe(float& height, float& wanted) const;
    void StandUpright();

    Rigidbody* body_ = nullptr;
    float throttle_ = 0.0f;
    float steering_ = 0.0f;
    float forwardSpeed_ = 0.0f;
    bool hovering_ = false;
};

}  // namespace engine

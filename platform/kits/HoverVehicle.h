#pragma once

#include <cstdint>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

class Collider;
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
//
// A parked vehicle (no control) that has come to rest at its height goes to sleep: the body
// stops and nothing pushes it. Asleep, it looks at the ground under it again at once when
// what carries it is moved, switched off or taken away, and otherwise only once a second (for
// something put down under it). It wakes when it is taken into control, when something bumps
// or moves it, or when the ground under it has changed.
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
    // Parked, at rest and asleep.
    bool isResting() const { return resting_; }
    // Speed along the facing (negative backwards), as of the last fixed step.
    float forwardSpeed() const { return forwardSpeed_; }

    void Awake() override;
    void FixedUpdate() override;

private:
    static float ValueOf(const Ref<HoverControlButton>& button);
    void ReadControls();
    // The height of the pivot above whatever carries it (ground or water), within reach, and
    // the collider that carries it.
    bool Probe(float& height, float& wanted, Collider*& carrier) const;
    void StandUpright();
    // A parked vehicle: true while it rests (asleep, its ground unchanged).
    bool Rest();
    // Counts the steps it has been still at its height, parked, over this carrier.
    void NoteStillness(float height, float wanted, Collider* carrier);
    // Asleep: what carried it was moved, switched off or taken away since it was looked at.
    bool CarrierChanged() const;
    void KeepCarrier(Collider* carrier);

    Rigidbody* body_ = nullptr;
    float throttle_ = 0.0f;
    float steering_ = 0.0f;
    float forwardSpeed_ = 0.0f;
    bool hovering_ = false;
    // Resting: the steps it has been still, the steps since it last looked at the ground while
    // asleep, and the height over the ground it went to sleep at.
    int stillSteps_ = 0;
    int restSteps_ = 0;
    float restHeight_ = 0.0f;
    float restWanted_ = 0.0f;
    float lastHeight_ = 0.0f;
    float lastWanted_ = 0.0f;
    uint64_t restChange_ = 0;  // its transform's change count when it went to sleep
    // What carried it at the last look, and that collider's change count then.
    Ref<Collider> lastCarrier_;
    Ref<Collider> restCarrier_;
    uint64_t restCarrierChange_ = 0;
    bool restHasCarrier_ = false;
    bool resting_ = false;
};

}  // namespace engine

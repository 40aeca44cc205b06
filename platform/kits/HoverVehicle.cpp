#include "platform/kits/HoverVehicle.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"

namespace engine {
namespace {

// The ground is looked for this many hover heights down.
constexpr float kProbeReach = 2.0f;
// Water is looked for from this high above the pivot, so a vehicle that dipped under the
// surface (a hard landing) still finds the surface above it and climbs back out.
constexpr float kWaterProbeLift = 3.0f;
// A height error beyond this many hover heights pushes no harder.
constexpr float kMaxError = 3.0f;
// Parked and this still (m/s, rad/s, share of the hover height off its height) for this many
// steps, the vehicle goes to sleep; asleep, it looks at its ground when what carries it changed
// or every kRestProbeSteps steps, and wakes when the ground is more than kRestGap of the hover
// height away from where it was.
constexpr float kRestSpeed = 0.02f;
constexpr float kRestSpin = 0.02f;
constexpr float kRestGap = 0.01f;
constexpr int kStillSteps = 25;
constexpr int kRestProbeSteps = 50;

}  // namespace

void HoverVehicle::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (body_ != nullptr) {
        body_->constraints = body_->constraints | RigidbodyConstraints::FreezeRotationX |
                             RigidbodyConstraints::FreezeRotationZ;
    }
    StandUpright();
}

float HoverVehicle::ValueOf(const Ref<HoverControlButton>& button) {
    const HoverControlButton* b = button.get();
    return b != nullptr ? b->value : 0.0f;
}

void HoverVehicle::ReadControls() {
    if (!canControl) {
        throttle_ = 0.0f;
        steering_ = 0.0f;
        return;
    }
    const float reverse = ValueOf(reverseButton);
    if (cruising) {
        // Easing off the cruise as the reverse button comes in, then backing.
        throttle_ = cruiseThrottle * (1.0f - reverse) - reverse;
    } else {
        throttle_ = ValueOf(forwardButton) - reverse;
    }
    steering_ = ValueOf(rightButton) - ValueOf(leftButton);
}

bool HoverVehicle::Probe(float& height, float& wanted, Collider*& carrier) const {
    const Vector3 at = body_->position();
    carrier = nullptr;
    bool found = false;
    float error = 0.0f;
    RaycastHit hit;
    if (Physics::Raycast(runtime(), at, Vector3::down(), hit, hoverHeight * kProbeReach, groundMask,
                         QueryTriggerInteraction::Ignore)) {
        height = hit.distance;
        wanted = hoverHeight;
        error = (wanted - height) / wanted;
        found = true;
        carrier = hit.collider;
    }
    if (waterMask.value != 0u) {
        const float reach = kWaterProbeLift + waterHoverHeight * kProbeReach;
        if (Physics::Raycast(runtime(), at + Vector3::up() * kWaterProbeLift, Vector3::down(), hit,
                             reach, waterMask, QueryTriggerInteraction::Collide)) {
            const float overWater = hit.distance - kWaterProbeLift;
            const float waterError = (waterHoverHeight - overWater) / waterHoverHeight;
            // Whichever surface asks for more lift carries the vehicle.
            if (!found || waterError > error) {
                height = overWater;
                wanted = waterHoverHeight;
                found = true;
                carrier = hit.collider;
            }
        }
    }
    return found;
}

void HoverVehicle::StandUpright() {
    Transform* t = transform();
    if (t->up().y > 0.999f) {
        return;
    }
    Vector3 facing = t->forward();
    facing.y = 0.0f;
    if (facing.sqrMagnitude() < 1e-6f) {
        facing = t->up() * -1.0f;  // nose straight up or down: the belly tells the way
        facing.y = 0.0f;
    }
    const float yaw =
        facing.sqrMagnitude() > 1e-6f ? std::atan2(facing.x, facing.z) * Mathf::Rad2Deg : 0.0f;
    const Quaternion upright = Quaternion::Euler(0.0f, yaw, 0.0f);
    t->SetRotation(upright);
    if (body_ != nullptr) {
        body_->MoveRotation(upright);
    }
}

bool HoverVehicle::Rest() {
    if (canControl) {
        resting_ = false;
        stillSteps_ = 0;
        return false;
    }
    if (!resting_) {
        if (stillSteps_ < kStillSteps) {
            return false;
        }
        // Still long enough: asleep where it is, with nothing pushing it.
        body_->Sleep();
        resting_ = true;
        restSteps_ = 0;
        restHeight_ = lastHeight_;
        restWanted_ = lastWanted_;
        restChange_ = transform()->lastChange();
        KeepCarrier(lastCarrier_.get());
    } else if (!body_->IsSleeping() || transform()->lastChange() != restChange_) {
        resting_ = false;  // bumped, moved or pushed: back to hovering
        stillSteps_ = 0;
        return false;
    } else if (CarrierChanged()) {
        // What carried it changed: the ground is looked at on the next step, once the physics
        // has taken the change.
        restHasCarrier_ = false;
        restSteps_ = kRestProbeSteps - 1;
    } else if (++restSteps_ >= kRestProbeSteps) {
        restSteps_ = 0;
        float height = 0.0f;
        float wanted = hoverHeight;
        Collider* carrier = nullptr;
        if (!Probe(height, wanted, carrier) || wanted != restWanted_ ||
            std::fabs(height - restHeight_) > kRestGap * wanted) {
            body_->WakeUp();
            resting_ = false;
            stillSteps_ = 0;
            return false;
        }
        KeepCarrier(carrier);
    }
    throttle_ = 0.0f;
    steering_ = 0.0f;
    forwardSpeed_ = 0.0f;
    return true;
}

void HoverVehicle::NoteStillness(float height, float wanted, Collider* carrier) {
    const bool still = !canControl && hovering_ && body_->velocity().magnitude() < kRestSpeed &&
                       body_->angularVelocity().magnitude() < kRestSpin &&
                       std::fabs(height - wanted) < kRestGap * wanted;
    stillSteps_ = still ? stillSteps_ + 1 : 0;
    lastHeight_ = height;
    lastWanted_ = wanted;
    // Only the carrier of the step before it falls asleep is wanted.
    if (still && stillSteps_ >= kStillSteps) {
        lastCarrier_ = carrier;
    }
}

bool HoverVehicle::CarrierChanged() const {
    if (!restHasCarrier_) {
        return false;
    }
    const Collider* carrier = restCarrier_.get();
    return carrier == nullptr || !carrier->isActiveAndEnabled() || !carrier->inSimulation() ||
           carrier->transform()->lastChange() != restCarrierChange_;
}

void HoverVehicle::KeepCarrier(Collider* carrier) {
    restCarrier_ = carrier;
    restHasCarrier_ = carrier != nullptr;
    restCarrierChange_ = carrier != nullptr ? carrier->transform()->lastChange() : 0;
}

void HoverVehicle::FixedUpdate() {
    if (body_ == nullptr || body_->isKinematic) {
        throttle_ = 0.0f;
        steering_ = 0.0f;
        resting_ = false;
        stillSteps_ = 0;
        return;
    }
    if (Rest()) {
        return;
    }
    StandUpright();
    const float dt = runtime().time().deltaTime;
    ReadControls();

    // 1. Hover: a damped spring towards the wanted height over the ground or the water,
    //    gravity cancelled.
    const Vector3 v = body_->velocity();
    float height = 0.0f;
    float wanted = hoverHeight;
    Collider* carrier = nullptr;
    hovering_ = Probe(height, wanted, carrier);
    if (hovering_) {
        const PhysicsWorld* world = runtime().FindService<PhysicsWorld>();
        const float g = world != nullptr ? -world->gravity().y : 9.81f;
        const float error = Mathf::Min((wanted - height) / wanted, kMaxError);
        const float lift = g * (1.0f + hoverStiffness * error) - hoverDamping * v.y;
        body_->AddForce(Vector3::up() * lift, ForceMode::Acceleration);
    }

    // 2. Thrust along the flat facing, up to the top speed of the way it goes; with no
    //    throttle the brake slows it down.
    Vector3 forward = transform()->forward();
    forward = Vector3{forward.x, 0.0f, forward.z}.normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), forward);
    const float along = Vector3::Dot(v, forward);
    forwardSpeed_ = along;
    if (hovering_ && std::fabs(throttle_) > 0.0f) {
        const bool below =
            throttle_ > 0.0f ? along < maxSpeed : along > -maxSpeed * reverseSpeedFactor;
        if (below) {
            body_->AddForce(forward * (throttle_ * thrust), ForceMode::Acceleration);
        }
    } else if (hovering_ && brake > 0.0f && along != 0.0f) {
        const float slow = Mathf::Min(brake, std::fabs(along) / dt);
        body_->AddForce(forward * (-Mathf::Sign(along) * slow), ForceMode::Acceleration);
    }

    // 3. Grip and steering: steadier at speed.
    const float side = Vector3::Dot(v, right);
    const float hold = hovering_ ? grip : airGrip;
    body_->AddForce(right * (-side * Mathf::Clamp01(hold * dt) / dt), ForceMode::Acceleration);
    const float fast = maxSpeed > 0.0f ? Mathf::Clamp01(std::fabs(along) / maxSpeed) : 0.0f;
    const float rate = turnSpeed * Mathf::Lerp(1.0f, turnAtTopSpeed, fast);
    const Vector3 w = body_->angularVelocity();
    body_->SetAngularVelocity({w.x, steering_ * rate * Mathf::Deg2Rad, w.z});
    NoteStillness(height, wanted, carrier);
}

}  // namespace engine

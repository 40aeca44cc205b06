#include "platform/kits/HoverVehicle.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"

namespace engine {
namespace {

// The ground is looked for this many hover heights down.
constexpr float kProbeReach = 2.0f;

}  // namespace

void HoverVehicle::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (body_ != nullptr) {
        body_->constraints = body_->constraints | RigidbodyConstraints::FreezeRotationX |
                             RigidbodyConstraints::FreezeRotationZ;
    }
}

float HoverVehicle::ValueOf(const Ref<HoverControlButton>& button) {
    const HoverControlButton* b = button.get();
    return b != nullptr ? b->value : 0.0f;
}

void HoverVehicle::FixedUpdate() {
    if (body_ == nullptr || body_->isKinematic) {
        return;
    }
    const float dt = runtime().time().deltaTime;
    throttle_ = canControl ? ValueOf(forwardButton) - ValueOf(reverseButton) : 0.0f;
    steering_ = canControl ? ValueOf(rightButton) - ValueOf(leftButton) : 0.0f;

    // 1. Hover: a damped spring towards hoverHeight over the ground, gravity cancelled.
    const Vector3 at = body_->position();
    const Vector3 v = body_->velocity();
    RaycastHit hit;
    hovering_ = Physics::Raycast(runtime(), at, Vector3::down(), hit, hoverHeight * kProbeReach,
                                 groundMask, QueryTriggerInteraction::Ignore);
    if (hovering_) {
        const PhysicsWorld* world = runtime().FindService<PhysicsWorld>();
        const float g = world != nullptr ? -world->gravity().y : 9.81f;
        const float error = (hoverHeight - hit.distance) / hoverHeight;
        const float lift = g * (1.0f + hoverStiffness * error) - hoverDamping * v.y;
        body_->AddForce(Vector3::up() * lift, ForceMode::Acceleration);
    }

    // 2. Thrust along the flat facing, up to maxSpeed.
    Vector3 forward = transform()->forward();
    forward = Vector3{forward.x, 0.0f, forward.z}.normalized();
    const Vector3 right = Vector3::Cross(Vector3::up(), forward);
    const float along = Vector3::Dot(v, forward);
    if (hovering_ && std::fabs(throttle_) > 0.0f &&
        (along * throttle_ < 0.0f || std::fabs(along) < maxSpeed)) {
        body_->AddForce(forward * (throttle_ * thrust), ForceMode::Acceleration);
    }

    // 3. Grip and steering.
    const float side = Vector3::Dot(v, right);
    body_->AddForce(right * (-side * Mathf::Clamp01(grip * dt) / dt), ForceMode::Acceleration);
    const Vector3 w = body_->angularVelocity();
    body_->SetAngularVelocity({w.x, steering_ * turnSpeed * Mathf::Deg2Rad, w.z});
}

}  // namespace engine

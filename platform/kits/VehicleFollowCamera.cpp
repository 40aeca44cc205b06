/*
 * Places a chase camera behind its target. Follow eases the look point and the camera's offset
 * separately, asks ClearDistance how far out the camera may sit, then sets position and rotation;
 * on the way ShowSpeed adjusts the field of view and the effect object. OnEnable takes the same
 * path with snap set, which skips the easing, and LateUpdate then blends on from that state.
 */
#include "platform/kits/VehicleFollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {
namespace {

// Half the size of the box around the view that must stay clear of walls.
constexpr float kViewHalfWidth = 0.35f;
constexpr float kViewHalfHeight = 0.25f;
// How fast the camera backs out again once a wall is gone, in metres per second.
constexpr float kEaseOutSpeed = 6.0f;

}  // namespace

void VehicleFollowCamera::OnEnable() {
    // Taken once: ShowSpeed overwrites fieldOfView, so reading it again on a later enable could
    // take a widened view as the base.
    if (const Camera* camera = GetComponent<Camera>(); camera != nullptr && baseFov_ < 0.0f) {
        baseFov_ = camera->fieldOfView;
    }
    Follow(0.0f, true);
}

void VehicleFollowCamera::LateUpdate() {
    Follow(runtime().time().deltaTime, false);
}

float VehicleFollowCamera::ClearDistance(const Vector3& pivot, const Vector3& back,
                                         float length) const {
    Vector3 right = Vector3::Cross(Vector3::up(), back * -1.0f);
    right = right.sqrMagnitude() > 1e-6f ? right.normalized() : Vector3::right();
    const Vector3 up = Vector3::Cross(back * -1.0f, right).normalized();
    const Vector3 offsets[5] = {{},
                                right * kViewHalfWidth + up * kViewHalfHeight,
                                right * -kViewHalfWidth + up * kViewHalfHeight,
                                right * kViewHalfWidth + up * -kViewHalfHeight,
                                right * -kViewHalfWidth + up * -kViewHalfHeight};
    float clear = length;
    for (const Vector3& offset : offsets) {
        RaycastHit hit;
        // The ray reaches wallMargin past the camera so that a wall just behind it counts too:
        // with length 6 and a hit at 6.1, the camera moves in to 5.8.
        if (Physics::Raycast(runtime(), pivot + offset, back, hit, length + wallMargin,
                             obstacleMask, QueryTriggerInteraction::Ignore)) {
            clear = std::min(clear, hit.distance - wallMargin);
        }
    }
    // The lower bound wins over walls: a hit at 0.5 leaves 0.2, which is raised to minDistance,
    // 0.8, unless the offset itself is shorter.
    return std::max(std::min(minDistance, length), clear);
}

void VehicleFollowCamera::Follow(float dt, bool snap) {
    const GameObject* followedObject = target.get();
    if (followedObject == nullptr) {
        return;
    }
    const Transform* followed = followedObject->transform();
    Vector3 ahead = followed->forward();
    ahead = Vector3{ahead.x, 0.0f, ahead.z};
    ahead = ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() : Vector3::forward();
    const Vector3 lookAt = followed->position() + Vector3::up() * lookHeight;
    if (snap || followDamping <= 0.0f) {
        pivot_ = lookAt;
    } else {
        // The exponential makes the easing independent of frame rate: two half steps leave the
        // same remainder as one whole step.
        pivot_ = Vector3::Lerp(pivot_, lookAt, 1.0f - std::exp(-followDamping * dt));
    }
    const auto* body = followedObject->GetComponent<Rigidbody>();
    ShowSpeed(body != nullptr && !snap ? body->velocity().magnitude() : 0.0f, snap);
    const Vector3 pivot = pivot_;
    // The offset starts at the look point, not at the target, so lookHeight is taken off: 2.5 - 1
    // = 1.5 up with the defaults.
    const Vector3 wanted = ahead * -distance + Vector3::up() * (height - lookHeight);

    // Swing behind the vehicle: the offset turns with it, a little late.
    if (snap || damping <= 0.0f) {
        offset_ = wanted;
    } else {
        offset_ = Vector3::Lerp(offset_, wanted, 1.0f - std::exp(-damping * dt));
    }
    const float length = offset_.magnitude();
    if (length < 1e-4f) {
        return;
    }
    const Vector3 back = offset_ / length;
    const float clear = ClearDistance(pivot, back, length);
    // Moving in cannot wait, or the wall would hide the view for some frames; moving out is
    // limited to kEaseOutSpeed to avoid a jump.
    if (snap || clear < currentDistance_) {
        currentDistance_ = clear;
    } else {
        currentDistance_ = Mathf::MoveTowards(currentDistance_, clear, kEaseOutSpeed * dt);
    }

    const Vector3 at = pivot + back * currentDistance_;
    const Vector3 look = pivot + ahead * lookAhead - at;
    Transform* self = transform();
    if (look.sqrMagnitude() > 1e-6f) {
        self->SetPositionAndRotation(at, Quaternion::LookRotation(look));
    } else {
        self->SetPosition(at);
    }
}

void VehicleFollowCamera::ShowSpeed(float speed, bool snap) {
    const float dt = runtime().time().deltaTime;
    speed_ = snap ? speed : Mathf::Lerp(speed_, speed, 1.0f - std::exp(-4.0f * dt));
    const float share = topSpeed > 0.0f ? Mathf::Clamp01(speed_ / topSpeed) : 0.0f;
    if (Camera* camera = GetComponent<Camera>(); camera != nullptr && baseFov_ > 0.0f) {
        // Squaring keeps the effect small at low speed: half of topSpeed gives a quarter of
        // speedFov.
        camera->fieldOfView = baseFov_ + speedFov * share * share;
    }
    if (GameObject* streaks = speedEffect.get()) {
        const bool fast = share > speedEffectFrom;
        if (streaks->activeSelf() != fast) {
            streaks->SetActive(fast);
        }
    }
}

}  // namespace engine

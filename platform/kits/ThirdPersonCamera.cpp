/*
 * Places an orbiting camera each LateUpdate from two stored angles, a smoothed pivot and a
 * smoothed distance. Place moves the pivot towards the target, shifts it sideways, asks
 * ClearDistance how far back is free and sets the transform. The first placement after OnEnable
 * snaps instead of easing; without a target Place returns before setting placed_, so the snap
 * waits for the first frame that has one.
 */
#include "platform/kits/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {
namespace {

// Half the size of the box around the view that must stay clear of walls.
constexpr float kViewHalfWidth = 0.3f;
constexpr float kViewHalfHeight = 0.2f;

}  // namespace

// Stores the angles only; the next Place moves the camera.
void ThirdPersonCamera::SetAngles(float yawDegrees, float pitchDegrees) {
    yaw_ = yawDegrees;
    pitch_ = Mathf::Clamp(pitchDegrees, minPitch, maxPitch);
}

void ThirdPersonCamera::SnapBehindTarget() {
    if (const GameObject* t = target.get()) {
        yaw_ = t->transform()->eulerAngles().y;
    }
    Place(0.0f, true);
}

void ThirdPersonCamera::OnEnable() {
    placed_ = false;
}

void ThirdPersonCamera::LateUpdate() {
    // Unscaled time, so the view still eases while game time is slowed or stopped.
    const float dt = runtime().time().unscaledDeltaTime;
    if (!lockInput) {
        if (const Input* input = runtime().FindService<Input>()) {
            const float dx = input->GetAxisFromControls(horizontalAxis);
            const float dy = input->GetAxisFromControls(verticalAxis);
            yaw_ += dx * sensitivity;
            pitch_ -= (invertY ? -dy : dy) * sensitivity;
            pitch_ = Mathf::Clamp(pitch_, minPitch, maxPitch);
            // fmod keeps the sign, so yaw_ stays between -360 and 360: -370 becomes -10.
            yaw_ = std::fmod(yaw_, 360.0f);
        }
    }
    Place(dt, !placed_);
}

float ThirdPersonCamera::ClearDistance(const Vector3& pivot, const Vector3& back,
                                       const Vector3& right, const Vector3& up) const {
    float clear = distance;
    const Vector3 offsets[5] = {{},
                                right * kViewHalfWidth + up * kViewHalfHeight,
                                right * -kViewHalfWidth + up * kViewHalfHeight,
                                right * kViewHalfWidth + up * -kViewHalfHeight,
                                right * -kViewHalfWidth + up * -kViewHalfHeight};
    for (const Vector3& offset : offsets) {
        RaycastHit hit;
        // Each ray reaches past the full distance by the margin: with the defaults a wall at 5.6
        // is found and gives 5.35.
        if (Physics::Raycast(runtime(), pivot + offset, back, hit, distance + wallMargin,
                             obstacleMask, QueryTriggerInteraction::Ignore)) {
            clear = std::min(clear, hit.distance - wallMargin);
        }
    }
    // minDistance wins even when a wall is nearer.
    return std::max(minDistance, clear);
}

void ThirdPersonCamera::Place(float dt, bool snap) {
    const GameObject* t = target.get();
    if (t == nullptr) {
        return;
    }
    const Vector3 wanted = t->transform()->position() + Vector3::up() * pivotHeight;
    if (snap || followDamping <= 0.0f) {
        pivot_ = wanted;
    } else {
        // The exponential keeps the easing independent of the frame rate; at 20 per second a frame
        // of 1/60 s covers about 28 percent of the gap.
        pivot_ = Vector3::Lerp(pivot_, wanted, 1.0f - std::exp(-followDamping * dt));
    }
    const Quaternion view = Quaternion::Euler({pitch_, yaw_, 0.0f});
    const Vector3 forward = view * Vector3::forward();
    const Vector3 right = view * Vector3::right();
    const Vector3 up = view * Vector3::up();
    // The shoulder offset is itself kept out of walls: a wall at the hero's right side moves
    // the pivot back over the head.
    Vector3 pivot = pivot_;
    if (sideOffset > 0.0f) {
        RaycastHit hit;
        float side = sideOffset;
        if (Physics::Raycast(runtime(), pivot_, right, hit, sideOffset + wallMargin, obstacleMask,
                             QueryTriggerInteraction::Ignore)) {
            // With the defaults a wall 0.5 to the right leaves 0.25 of the 0.45 offset; one inside
            // the margin leaves none.
            side = std::max(0.0f, hit.distance - wallMargin);
        }
        pivot = pivot_ + right * side;
    }
    const float clear = ClearDistance(pivot, forward * -1.0f, right, up);
    // Walls pull the camera in at once; it eases back out when they are gone.
    if (snap || clear < currentDistance_) {
        currentDistance_ = clear;
    } else {
        // Easing out from 2 to 5.5 takes about 0.44 s at this speed.
        currentDistance_ = Mathf::MoveTowards(currentDistance_, clear, 8.0f * dt);
    }
    Transform* self = transform();
    self->SetPositionAndRotation(pivot - forward * currentDistance_, view);
    placed_ = true;
}

}  // namespace engine

/*
 * Measures how far its object moved on the horizontal plane since the last frame and writes that
 * pace, as a share of fullSpeed, into the animator parameter whose index Start looked up.
 */
#include "platform/anim/AnimatorSpeedDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {

void AnimatorSpeedDriver::Start() {
    Animator* animator = GetComponentInChildren<Animator>(true);
    animator_ = animator;
    if (animator != nullptr) {
        if (!animator->HasParameter(parameter)) {
            animator->SetFloat(parameter, 0.0f);
        }
        index_ = animator->ParameterIndex(parameter);
    }
    last_ = transform()->position();
}

void AnimatorSpeedDriver::Update() {
    const float dt = runtime().time().deltaTime;
    const Vector3 now = transform()->position();
    const float dx = now.x - last_.x;
    const float dz = now.z - last_.z;
    // Moved on before the early return, so a shift made while time stands still is dropped and
    // does not read as a burst of speed later.
    last_ = now;
    Animator* animator = animator_.get();
    if (dt <= 0.0f || animator == nullptr) {
        return;
    }
    const float groundSpeed = std::sqrt(dx * dx + dz * dz) / dt;
    const float value = fullSpeed > 0.0f ? std::clamp(groundSpeed / fullSpeed, 0.0f, 1.0f) : 0.0f;
    animator->SetFloat(index_, value, dampTime, dt);
}

}  // namespace engine

/*
 * Adds a limited look turn to the head joint after animation: LateUpdate takes back its own last
 * turn if it is still there, picks a target, moves the blend weight, then applies the turn and
 * remembers the result.
 */
#include "platform/kits/HeadTracking.h"

#include <algorithm>
#include <cmath>

#include "platform/kits/EnemyBrain.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

void HeadTracking::Awake() {
    brain_ = GetComponent<EnemyBrain>();
}

void HeadTracking::LateUpdate() {
    GameObject* h = head.get();
    if (h == nullptr) {
        return;
    }
    Transform* headTransform = h->transform();
    // An unchanged rotation means nothing has posed the head since; without the restore, the turns
    // would pile up frame after frame.
    if (wrote_ && headTransform->localRotation() == written_) {
        headTransform->SetLocalRotation(posed_);
    }
    wrote_ = false;
    const GameObject* watched = lookTarget.get();
    if (watched == nullptr && brain_ != nullptr && brain_->alerted()) {
        watched = brain_->target();
    }
    const float dt = runtime().time().deltaTime;
    weight_ = Mathf::MoveTowards(weight_, watched != nullptr ? 1.0f : 0.0f, blendSpeed * dt);
    if (weight_ <= 0.0f) {
        return;
    }
    const Transform* body = transform();
    const Quaternion bodyRotation = body->rotation();
    Vector3 look = Vector3::forward();
    if (watched != nullptr) {
        const Vector3 point = watched->transform()->position() + Vector3::up() * lookHeight;
        look = Quaternion::Inverse(bodyRotation) * (point - headTransform->position());
    }
    // The turn in the body's frame, held to what a neck allows.
    const float flat = std::sqrt(look.x * look.x + look.z * look.z);
    // A point straight to the right gives 90 degrees, held to 70 by the default maxYaw.
    const float yaw = std::clamp(std::atan2(look.x, look.z) * Mathf::Rad2Deg, -maxYaw, maxYaw);
    const float pitch = std::clamp(-std::atan2(look.y, flat) * Mathf::Rad2Deg, -maxPitch, maxPitch);
    // Wrapping the turn in the body's rotation expresses it in world space, so it works whatever
    // way the head joint's own axes point.
    const Quaternion turn =
        bodyRotation * Quaternion::Euler(pitch, yaw, 0.0f) * Quaternion::Inverse(bodyRotation);
    posed_ = headTransform->localRotation();
    headTransform->SetRotation(Quaternion::Slerp(Quaternion::identity(), turn, weight_) *
                               headTransform->rotation());
    // Read back from the transform so that the next frame's equality test compares like with like.
    written_ = headTransform->localRotation();
    wrote_ = true;
}

}  // namespace engine

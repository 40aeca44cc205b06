#include "platform/kits/VehicleFollowCamera.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

void VehicleFollowCamera::OnEnable() {
    Follow(1.0f);
}

void VehicleFollowCamera::LateUpdate() {
    const float dt = runtime().time().deltaTime;
    Follow(damping > 0.0f ? Mathf::Clamp01(damping * dt) : 1.0f);
}

void VehicleFollowCamera::Follow(float t) {
    const GameObject* followedObject = target.get();
    if (followedObject == nullptr) {
        return;
    }
    const Transform* followed = followedObject->transform();
    const Vector3 at = followed->position();
    Vector3 back = followed->forward();
    back = Vector3{back.x, 0.0f, back.z};
    back = back.sqrMagnitude() > 1e-6f ? back.normalized() : Vector3::forward();
    const Vector3 goal = at - back * distance + Vector3::up() * height;
    Transform* self = transform();
    const Vector3 now = Vector3::Lerp(self->position(), goal, t);
    self->SetPosition(now);
    const Vector3 look = at + Vector3::up() * lookHeight - now;
    if (look.sqrMagnitude() > 1e-6f) {
        self->SetRotation(Quaternion::LookRotation(look));
    }
}

}  // namespace engine

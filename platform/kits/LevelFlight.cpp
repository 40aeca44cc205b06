#include "platform/kits/LevelFlight.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"

namespace engine {
namespace {

// An angle read back in [0, 360) as one in (-180, 180].
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

void LevelFlight::LateUpdate() {
    // A body the physics has taken over (thrown, falling) turns as it is thrown.
    if (const Rigidbody* body = GetComponent<Rigidbody>(); body != nullptr && !body->isKinematic) {
        return;
    }
    Transform* t = transform();
    const Transform* parent = t->parent();
    if (parent == nullptr) {
        return;
    }
    const Vector3 e = parent->rotation().eulerAngles();
    const float pitch = std::clamp(Signed(e.x), -maxPitch, maxPitch);
    const float roll = std::clamp(Signed(e.z), -maxRoll, maxRoll);
    t->SetRotation(Quaternion::Euler(pitch, e.y, roll));
}

}  // namespace engine

/*
 * Turns the distance a transform has moved since the last handled frame into one rolling angle and
 * writes that angle to the wheels.
 */
#include "platform/kits/WheelSpin.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"

namespace engine {

void WheelSpin::Start() {
    lastPosition_ = transform()->position();
}

void WheelSpin::LateUpdate() {
    if (++framesWaited_ < rollEvery) {
        return;
    }
    const float reach = maxStep * static_cast<float>(framesWaited_);  // a jump over those frames
    framesWaited_ = 0;
    const Vector3 position = transform()->position();
    const Vector3 moved = position - lastPosition_;
    // Stored even when the move is refused below, so a jump is not counted again next time.
    lastPosition_ = position;
    if (radius <= 0.0f || moved.sqrMagnitude() > reach * reach) {
        return;
    }
    const float rolled = Vector3::Dot(moved, transform()->forward());
    if (rolled == 0.0f) {
        return;
    }
    // With radius 0.36, rolling 0.36 adds about 57.3 degrees: 350 becomes 47.3, not 407.3.
    angle_ = Mathf::Repeat(angle_ + rolled / radius * Mathf::Rad2Deg, 360.0f);
    const Quaternion turn = Quaternion::Euler(angle_, 0.0f, 0.0f);
    for (const Ref<GameObject>& wheel : wheels) {
        if (GameObject* w = wheel.get()) {
            w->transform()->SetLocalRotation(turn);
        }
    }
}

}  // namespace engine

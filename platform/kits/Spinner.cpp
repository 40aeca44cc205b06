#include "platform/kits/Spinner.h"

#include <cmath>

#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

void Spinner::Start() {
    restRotation_ = transform()->localRotation();
    restPosition_ = transform()->localPosition();
}

void Spinner::Update() {
    const float dt = runtime().time().deltaTime;
    if (dt <= 0.0f) {
        return;
    }
    // The angle is kept from the rest rotation, so a long spin does not drift off its axis.
    angle_ = Mathf::Repeat(angle_ + degreesPerSecond * dt, 360.0f);
    transform()->SetLocalRotation(restRotation_ * Quaternion::AngleAxis(angle_, axis));
    if (bobHeight != 0.0f && bobPeriod > 0.0f) {
        bobTime_ = Mathf::Repeat(bobTime_ + dt, bobPeriod);
        const float lift = bobHeight * std::sin(2.0f * Mathf::PI * bobTime_ / bobPeriod);
        transform()->SetLocalPosition(restPosition_ + Vector3::up() * lift);
    }
}

}  // namespace engine

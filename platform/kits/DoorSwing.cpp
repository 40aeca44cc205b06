/*
 * Drives a door's rotation from an animator bool, building it each time from the rotation captured
 * in Start so that rounding errors do not add up.
 */
#include "platform/kits/DoorSwing.h"

#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

void DoorSwing::Start() {
    if (!animator) {
        animator = GetComponent<Animator>();
    }
    if (GameObject* d = door.get()) {
        rest_ = d->transform()->localRotation();
    }
}

void DoorSwing::Update() {
    GameObject* d = door.get();
    if (d == nullptr) {
        return;
    }
    const Animator* a = animator.get();
    const float target = a != nullptr && a->GetBool(parameter) ? openAngle : 0.0f;
    if (angle_ == target) {
        return;
    }
    // MoveTowards stops exactly on target, which lets the equality test above end the work. The
    // defaults take 60 / 120 = 0.5 seconds.
    angle_ = Mathf::MoveTowards(angle_, target, speed * runtime().time().deltaTime);
    d->transform()->SetLocalRotation(rest_ * Quaternion::AngleAxis(angle_, hingeAxis));
}

}  // namespace engine

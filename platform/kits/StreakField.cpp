/*
 * Slides the child objects taken in Start along local z and wraps them round.
 */
#include "platform/kits/StreakField.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

void StreakField::Start() {
    streaks_.clear();
    for (Transform* child : transform()->children()) {
        streaks_.emplace_back(child->gameObject());
    }
}

void StreakField::Update() {
    const float step = speed * runtime().time().deltaTime;
    const float span = farZ - nearZ;
    // A span of zero or less would keep the wrap below from ending.
    if (step <= 0.0f || span <= 0.0f) {
        return;
    }
    for (const Ref<GameObject>& streak : streaks_) {
        if (GameObject* s = streak.get()) {
            Vector3 p = s->transform()->localPosition();
            p.z -= step;
            // Adding the span keeps the overshoot and so the spacing: with the defaults -3 becomes
            // 13.
            while (p.z < nearZ) {
                p.z += span;
            }
            s->transform()->SetLocalPosition(p);
        }
    }
}

}  // namespace engine

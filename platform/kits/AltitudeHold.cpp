/*
 * Sets the height of a flying object from timed downward raycasts. Each Update derives velocity
 * from the position stored by the previous one, refreshes the desired height when the probe timer
 * runs out, and moves y towards it.
 */
#include "platform/kits/AltitudeHold.h"

#include <algorithm>

#include "platform/physics/RaycastHit.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

void AltitudeHold::Start() {
    last_ = transform()->position();
    desired_ = std::max(minHeight, last_.y);
}

float AltitudeHold::GroundBelow(const Vector3& at) const {
    RaycastHit hit;
    const Vector3 from{at.x, ceiling, at.z};
    if (Physics::Raycast(runtime(), from, Vector3::down(), hit, ceiling + 100.0f, ground,
                         QueryTriggerInteraction::Ignore)) {
        return hit.point.y;
    }
    // Where the ray hits nothing, the ground counts as height 0.
    return 0.0f;
}

void AltitudeHold::Update() {
    const float dt = runtime().time().deltaTime;
    Transform* t = transform();
    Vector3 p = t->position();
    if (dt > 0.0f) {
        velocity_ = (p - last_) / dt;
    }
    probeTimer_ -= dt;
    if (probeTimer_ <= 0.0f) {
        probeTimer_ = probeInterval;
        const Vector3 ahead = p + Vector3{velocity_.x, 0.0f, velocity_.z} * lookAhead;
        const float top = std::max(GroundBelow(p), GroundBelow(ahead));
        // With the defaults, a roof at 30 gives 48, while ground at 0 gives 18, which minHeight
        // raises to 40.
        desired_ = std::max(minHeight, top + clearance);
    }
    p.y = Mathf::MoveTowards(p.y, desired_, climbSpeed * dt);
    t->SetPosition(p);
    last_ = p;
}

}  // namespace engine

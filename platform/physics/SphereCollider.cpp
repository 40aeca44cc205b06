/*
 * Builds the Bullet sphere from the field's radius and the object's scale, noting both the radius
 * used and the volume.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Mathf.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) {
    builtRadius_ = radius;
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // Signs are dropped: radius -0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
    const float r = std::fabs(radius) * s;
    volume_ = 4.0f / 3.0f * Mathf::PI * r * r * r;
    return std::make_unique<btSphereShape>(r);
}

}  // namespace engine

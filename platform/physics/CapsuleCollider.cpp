/*
 * Builds the capsule at the object's scale and records the unscaled settings it used, which
 * ShapeChanged compares against later.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/CapsuleShape.h"

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) {
    builtRadius_ = radius;
    builtHeight_ = height;
    builtDirection_ = direction;
    return MakeCapsuleShape(radius, height, direction, scale, &volume_);
}

}  // namespace engine

#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) {
    builtSize_ = size;
    const Vector3 extents{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y),
                          std::fabs(size.z * scale.z)};
    volume_ = extents.x * extents.y * extents.z;
    auto shape = std::make_unique<btBoxShape>(ToBt(extents * 0.5f));
    // Bullet rounds box edges by the margin; keep it small for thin boxes.
    shape->setMargin(std::min(0.04f, 0.25f * std::min({extents.x, extents.y, extents.z})));
    return shape;
}

}  // namespace engine

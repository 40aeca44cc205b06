/*
 * Turns a radius, full height and axis into a scaled Bullet capsule, whose own height leaves out
 * the caps.
 */
#include "platform/physics/CapsuleShape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Mathf.h"
#include "platform/runtime/Vector3.h"

namespace engine {

std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis,
                                                   const Vector3& scale, float* volume) {
    axis = std::clamp(axis, 0, 2);
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // The remainders pick the two other axes: for axis 1 they are 2 and 0.
    const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // The floor keeps a zero radius or scale from giving a degenerate shape.
    const float r = std::max(1e-4f, std::fabs(radius) * radial);
    // A capsule shorter than its two caps is a sphere.
    const float cylinder = std::max(0.0f, std::fabs(height) * s[axis] - 2.0f * r);
    // Cylinder plus one sphere: radius 0.5 and height 2 at unit scale give cylinder 1 and volume
    // about 1.31.
    if (volume != nullptr) {
        *volume = Mathf::PI * r * r * (cylinder + 4.0f / 3.0f * r);
    }
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

}  // namespace engine

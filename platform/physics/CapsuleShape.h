#pragma once

#include <memory>

class btCollisionShape;

namespace engine {

struct Vector3;

// A Bullet capsule along a local axis (0 = x, 1 = y, 2 = z) whose height counts both caps,
// at an object's scale: the radius follows the larger of the two other axes.
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis,
                                                   const Vector3& scale, float* volume);

}  // namespace engine

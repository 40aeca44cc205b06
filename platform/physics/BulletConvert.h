#pragma once

#include <LinearMath/btTransform.h>

#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

// Our vectors and rotations map one to one onto Bullet's: same axes, same quaternion
// product, so no handedness flip is needed.
inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Quaternion& q, const Vector3& p) {
    return btTransform(ToBt(q), ToBt(p));
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace engine

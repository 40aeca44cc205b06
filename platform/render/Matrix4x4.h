#pragma once

#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

// A 4x4 matrix stored column by column (m[column * 4 + row]), the layout OpenGL uploads
// as is. Points are column vectors: p' = M * p.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 Rotate(const Quaternion& q);
    // Translation * rotation * scale, the placement of a scene object.
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);
    // OpenGL clip space from a right-handed view space looking down -z.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;  // with the perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    // Returns the identity when the matrix cannot be inverted.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

}  // namespace engine

/*
 * Builds, converts and blends rotations held as quaternions. Euler and AngleAxis go from angles to
 * a quaternion and eulerAngles goes back, relying on the same y * x * z order. LookRotation makes
 * three perpendicular axes and lets FromMatrix turn them into a quaternion. The blending functions
 * treat q and -q as the same rotation and take the shorter arc.
 */
#include "platform/runtime/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Wraps into [0, 360): -90 becomes 270. A tiny negative angle plus 360 can round to exactly 360,
// which the last line turns into 0.
float NormalizeAngle(float deg) {
    float a = std::fmod(deg, 360.0f);
    if (a < 0.0f) {
        a += 360.0f;
    }
    return a >= 360.0f ? 0.0f : a;
}

// Rotation matrix (row-major, column vectors) to quaternion.
Quaternion FromMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                      float m21, float m22) {
    Quaternion q;
    const float trace = m00 + m11 + m22;
    // The four branches choose a component that is well away from zero, since the other three are
    // divided by it. The trace is positive when w is large; otherwise the largest diagonal entry
    // picks x, y or z.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}

}  // namespace

// The axis may have any length; half the angle goes into the sine and cosine because rotating a
// vector applies the quaternion twice.
Quaternion Quaternion::AngleAxis(float deg, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    const float half = deg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
           AngleAxis(zDeg, Vector3::forward());
}

// Holds for unit quaternions; it takes two cross products instead of two full quaternion products.
Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w (q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero has no direction, so the result is no rotation rather than a division by
    // almost nothing.
    if (m < 1e-12f) {
        return identity();
    }
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Matrix of R = Ry * Rx * Rz; see Euler().
    const float m02 = 2.0f * (x * z + w * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m12 = 2.0f * (y * z - w * x);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    // The limit is a pitch of about 89.7 degrees. Beyond it the entries used for yaw and roll all
    // shrink towards zero with the cosine of the pitch, so atan2 would return noise.
    if (std::fabs(sx) < 0.99999f) {
        ax = std::asin(sx);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: roll folds into yaw.
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        const float m20 = 2.0f * (x * z - w * y);
        ax = sx > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        ay = std::atan2(-m20, m00);
        az = 0.0f;
    }
    return {NormalizeAngle(ax * Mathf::Rad2Deg), NormalizeAngle(ay * Mathf::Rad2Deg),
            NormalizeAngle(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) {
        return identity();
    }
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Forward parallel to up: any right-angle axis will do.
        r = Vector3::Cross(Vector3::forward(), f);
        if (r.sqrMagnitude() < 1e-12f) {
            // Reached when forward lies along the z axis as well, so the second cross product
            // vanished too.
            r = Vector3::right();
        }
    }
    // The cross product is as long as the sine of the angle between its inputs, so it needs
    // scaling. f and r are then perpendicular unit vectors, and u comes out with unit length by
    // itself.
    r = r.normalized();
    const Vector3 u = Vector3::Cross(f, r);
    return FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    const float d = Vector3::Dot(a, b);
    if (d > 0.999999f) {
        return identity();
    }
    // Opposite directions leave no cross product to turn about, so a perpendicular axis is made
    // from x, or from y when a itself lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product holds the sine and 1 + d the cosine plus one, which normalises to the half
    // angle. At 90 degrees both are 1, giving 0.707 each, the sine and cosine of 45.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float cosom = Dot(a, b);
    // Negating all four components keeps the rotation but makes the blend take the shorter way.
    if (cosom < 0.0f) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // For nearly equal rotations sinom approaches zero, so plain linear weights replace the
    // division.
    if (cosom > 0.9999f) {
        s0 = 1.0f - t;
        s1 = t;
    } else {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1,
                      a.w * s0 + b.w * s1}
        .normalized();
}

// Blends the components directly, without trigonometry. It follows the same arc as Slerp, but the
// turning speed is not constant along it.
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::fabs(Dot(a, b));
    // A dot product of 0.7071 gives 45 * 2 = 90 degrees. Differences below about 0.16 degrees are
    // reported as 0.
    return d > 0.999999f ? 0.0f : std::acos(Mathf::Min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg) {
    const float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero. Otherwise 90 degrees apart with maxDeg
    // 30 gives a third of the way.
    if (angle == 0.0f) {
        return to;
    }
    return Slerp(from, to, Mathf::Min(1.0f, maxDeg / angle));
}

}  // namespace engine

#include "platform/anim/Pose.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Mathf.h"

namespace engine {
namespace {

// The sine and cosine of half a turn of `deg` degrees; a zero angle needs neither (most joints
// of a clip bend about one axis).
void HalfTurn(float deg, float& s, float& c) {
    const float half = deg * Mathf::Deg2Rad * 0.5f;
    if (deg == 0.0f) {
        s = half;
        c = 1.0f;
        return;
    }
    s = std::sin(half);
    c = std::cos(half);
}

bool AtRest(const JointPose& p) {
    return p.rotation == Quaternion::identity() && p.position == Vector3::zero();
}

// Quaternion::Lerp for a t strictly between 0 and 1, written out so that blending a pose does
// not call out twice per joint; the same operations in the same order.
Quaternion Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    if (Quaternion::Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    const Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                       a.w + (b.w - a.w) * t};
    const float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (m < 1e-12f) {
        return Quaternion::identity();
    }
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

}  // namespace

Quaternion Pose::Turning(float x, float y, float z) {
    // qY * qX * qZ with the turns about single axes written out: the products of their zero
    // parts drop away, which leaves the values of the full product unchanged.
    float sx, cx, sy, cy, sz, cz;
    HalfTurn(x, sx, cx);
    if (y == 0.0f && z == 0.0f) {
        return {sx, 0.0f, 0.0f, cx};  // a bend about x alone: knees, elbows, ankles
    }
    HalfTurn(y, sy, cy);
    HalfTurn(z, sz, cz);
    const float yxX = cy * sx;
    const float yxY = sy * cx;
    const float yxZ = -(sy * sx);
    const float yxW = cy * cx;
    return {yxX * cz + yxY * sz, yxY * cz - yxX * sz, yxW * sz + yxZ * cz, yxW * cz - yxZ * sz};
}

void Pose::Clear() {
    std::fill(joints_.begin(), joints_.end(), JointPose{});
}

void Pose::Blend(const Pose& a, const Pose& b, float t, Pose& out) {
    const size_t n = std::min({a.size(), b.size(), out.size()});
    if (t <= 0.0f || t >= 1.0f) {
        const Pose& from = t <= 0.0f ? a : b;
        if (&from != &out) {
            std::copy_n(from.joints_.begin(), n, out.joints_.begin());
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const JointPose& pa = a.joints_[i];
        const JointPose& pb = b.joints_[i];
        if (AtRest(pa) && AtRest(pb)) {
            out.joints_[i] = JointPose{};  // what the blend of two rests comes to, to the bit
            continue;
        }
        out.joints_[i].rotation = Lerp(pa.rotation, pb.rotation, t);
        out.joints_[i].position = pa.position + (pb.position - pa.position) * t;
    }
}

}  // namespace engine

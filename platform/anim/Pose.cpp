#include "platform/anim/Pose.h"

#include <algorithm>

namespace engine {

void Pose::Clear() {
    std::fill(joints_.begin(), joints_.end(), JointPose{});
}

void Pose::Turn(int joint, float x, float y, float z) {
    if (Valid(joint)) {
        joints_[static_cast<size_t>(joint)].rotation = Quaternion::Euler(x, y, z);
    }
}

void Pose::AddTurn(int joint, float x, float y, float z) {
    if (Valid(joint)) {
        JointPose& p = joints_[static_cast<size_t>(joint)];
        p.rotation = p.rotation * Quaternion::Euler(x, y, z);
    }
}

void Pose::Shift(int joint, const Vector3& offset) {
    if (Valid(joint)) {
        joints_[static_cast<size_t>(joint)].position = offset;
    }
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
        out.joints_[i].rotation = Quaternion::Lerp(pa.rotation, pb.rotation, t);
        out.joints_[i].position = pa.position + (pb.position - pa.position) * t;
    }
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <vector>

#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

// How one joint differs from its rest pose: a turn applied after the rest rotation and an
// offset added to the rest position (both in the parent's axes).
struct JointPose {
    Quaternion rotation = Quaternion::identity();
    Vector3 position;
};

// A pose of a rig, one entry per joint of the animator controller, as changes from the rest
// pose the animator found on its joints. Clips write into it; a joint a clip leaves alone
// stays at rest. Sized once when an animator binds its joints, never per frame.
class Pose {
public:
    void Resize(size_t joints) { joints_.assign(joints, JointPose{}); }
    // Every joint back to rest.
    void Clear();
    size_t size() const { return joints_.size(); }

    JointPose& operator[](size_t joint) { return joints_[joint]; }
    const JointPose& operator[](size_t joint) const { return joints_[joint]; }

    // Turns a joint by Euler angles in degrees (z, then x, then y), replacing its turn.
    // Inline: clips call these a score of times each sample.
    void Turn(int joint, float x, float y, float z) {
        if (Valid(joint)) {
            joints_[static_cast<size_t>(joint)].rotation = Turning(x, y, z);
        }
    }
    // Turns a joint by Euler angles on top of the turn it already has.
    void AddTurn(int joint, float x, float y, float z) {
        if (Valid(joint)) {
            JointPose& p = joints_[static_cast<size_t>(joint)];
            p.rotation = p.rotation * Turning(x, y, z);
        }
    }
    // Moves a joint off its rest position, replacing its offset.
    void Shift(int joint, const Vector3& offset) {
        if (Valid(joint)) {
            joints_[static_cast<size_t>(joint)].position = offset;
        }
    }

    // out = a blended towards b by t (0: a, 1: b); out may be a or b.
    static void Blend(const Pose& a, const Pose& b, float t, Pose& out);

    // Quaternion::Euler(x, y, z) at less cost: the same values (a zero may carry the other
    // sign), and cheaper still when some of the angles are zero.
    static Quaternion Turning(float x, float y, float z);

private:
    bool Valid(int joint) const {
        return joint >= 0 && static_cast<size_t>(joint) < joints_.size();
    }

    std::vector<JointPose> joints_;
};

}  // namespace engine

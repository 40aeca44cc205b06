#pragma once

#include <array>
#include <string_view>

namespace content {

// The joints of every person, by index; HumanoidJointNames() gives their object names.
// Other code finds them by these names ("RightHand"); a person's model is laid out as:
//
//   <model>                 the Animator (and, on heroes, BodyMaterialLink)
//     [0] "Markers"         places on the body that do not move with a limb
//     [1] "Effects"         an empty holder for effects put on the person (ice, fire)
//     [2] "Hips"            the root joint; carries the body's SkinnedMeshRenderer
//           "Spine" > "Chest" > "Neck" > "Head"
//           "Chest" > "LeftShoulder" > "LeftUpperArm" > "LeftForearm" > "LeftHand"
//           "Chest" > "RightShoulder" > "RightUpperArm" > "RightForearm" > "RightHand"
//           "Chest" > "Cape" (a cape's hinge; empty on people without one)
//           "Hips" > "LeftThigh" > "LeftShin" > "LeftFoot"
//           "Hips" > "RightThigh" > "RightShin" > "RightFoot"
//
// Each joint holds its body part meshes as children named after the part ("Head/Face").
// The model's pivot is between the feet, on the ground; it faces +z.
enum HumanoidJoint : int {
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kLeftUpperArm,
    kLeftForearm,
    kLeftHand,
    kRightShoulder,
    kRightUpperArm,
    kRightForearm,
    kRightHand,
    kLeftThigh,
    kLeftShin,
    kLeftFoot,
    kRightThigh,
    kRightShin,
    kRightFoot,
    kCape,
    kHumanoidJointCount,
};

inline constexpr std::array<std::string_view, kHumanoidJointCount> kHumanoidJointNames{
    "Hips",          "Spine",        "Chest",       "Neck",      "Head",
    "LeftShoulder",  "LeftUpperArm", "LeftForearm", "LeftHand",  "RightShoulder",
    "RightUpperArm", "RightForearm", "RightHand",   "LeftThigh", "LeftShin",
    "LeftFoot",      "RightThigh",   "RightShin",   "RightFoot", "Cape",
};

inline constexpr bool IsLeftJoint(int joint) {
    return (joint >= kLeftShoulder && joint <= kLeftHand) ||
           (joint >= kLeftThigh && joint <= kLeftFoot);
}

}  // namespace content

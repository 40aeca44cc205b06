#pragma once

#include <algorithm>
#include <cmath>

#include "content/characters/HumanoidRig.h"
#include "platform/anim/Pose.h"

namespace content::pose {

// The humanoid clips speak in body terms, in degrees, each call setting the joint's whole
// turn: a limb swings forward (a thigh lifts the knee, an arm reaches ahead), raises outward
// to its own side and twists; an elbow bends the hand forward, a knee bends the foot back,
// an ankle points the toes down; the trunk and the head lean forward, turn right and tilt
// right.

inline void Limb(engine::Pose& p, int joint, float forward, float outward = 0.0f,
                 float twist = 0.0f) {
    const float side = IsLeftJoint(joint) ? -1.0f : 1.0f;
    p.Turn(joint, -forward, twist * side, outward * side);
}

inline void Elbow(engine::Pose& p, int joint, float bend) {
    p.Turn(joint, -bend, 0.0f, 0.0f);
}

inline void Knee(engine::Pose& p, int joint, float bend) {
    p.Turn(joint, bend, 0.0f, 0.0f);
}

inline void Ankle(engine::Pose& p, int joint, float toesDown) {
    p.Turn(joint, toesDown, 0.0f, 0.0f);
}

inline void Trunk(engine::Pose& p, int joint, float lean, float turn = 0.0f, float tilt = 0.0f) {
    p.Turn(joint, lean, turn, -tilt);
}

// Raises (or with a negative value drops) the hips, in model units, and shifts them.
inline void HipsAt(engine::Pose& p, float up, float right = 0.0f, float forward = 0.0f) {
    p.Shift(kHips, {right, up, forward});
}

// Smooth 0..1 ramps for shaping clips.
inline float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// 0 before `from`, 1 after `to`, smooth in between.
inline float Ramp(float t, float from, float to) {
    return Smooth((t - from) / (to - from));
}
// Rises over [a, b] and falls back over [c, d].
inline float Bump(float t, float a, float b, float c, float d) {
    return Ramp(t, a, b) * (1.0f - Ramp(t, c, d));
}
inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

constexpr float kTau = 6.2831853f;

inline float Wave(float cycles) {
    return std::sin(kTau * cycles);
}

}  // namespace content::pose

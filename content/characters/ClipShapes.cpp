#include "content/characters/ClipShapes.h"

#include <algorithm>
#include <cmath>

#include "content/characters/HumanoidPose.h"
#include "content/characters/HumanoidRig.h"
#include "platform/anim/Animator.h"

namespace content::shapes {

using namespace pose;

namespace {

// How far a knee folds as its leg swings through, from the cosine of the stride: only one
// leg swings at a time, so the power is worked out for that one alone.
float Fold(float c) {
    return c > 0.0f ? std::pow(c, 1.4f) : 0.0f;
}

}  // namespace

void Stride(engine::Pose& p, const Gait& g, float phase) {
    const float a = kTau * phase;
    const float s = std::sin(a);
    const float c = std::cos(a);
    // Legs: the left one swings ahead while the right one carries, then they swap. A leg's
    // knee folds while it swings through (its thigh moving forward) and stays nearly
    // straight while it carries.
    const float half = 0.5f * (g.thighForward + g.thighBack);
    const float centre = 0.5f * (g.thighForward - g.thighBack);
    const float leftThigh = centre + half * s;
    const float rightThigh = centre - half * s;
    const float leftKnee = g.kneeStance + g.kneeSwing * Fold(c);
    const float rightKnee = g.kneeStance + g.kneeSwing * Fold(-c);
    Limb(p, kLeftThigh, leftThigh, 2.0f);
    Limb(p, kRightThigh, rightThigh, 2.0f);
    Knee(p, kLeftShin, leftKnee);
    Knee(p, kRightShin, rightKnee);
    // Feet: toes up to strike with the heel, down to push off, hanging a little in swing.
    Ankle(p, kLeftFoot, -0.4f * leftThigh - 0.55f * leftKnee + 0.3f * g.lean);
    Ankle(p, kRightFoot, -0.4f * rightThigh - 0.55f * rightKnee + 0.3f * g.lean);

    // Arms swing against the legs, the elbow folding more as an arm comes forward.
    Limb(p, kLeftUpperArm, -g.armSwing * s + 0.15f * g.armSwing, 7.0f);
    Limb(p, kRightUpperArm, g.armSwing * s + 0.15f * g.armSwing, 7.0f);
    Elbow(p, kLeftForearm, g.elbow + 0.35f * g.elbow * std::max(0.0f, -s));
    Elbow(p, kRightForearm, g.elbow + 0.35f * g.elbow * std::max(0.0f, s));

    // The trunk: hips highest at mid-stance, the pelvis turning with the leading leg and the
    // chest against it; the head keeps level.
    HipsAt(p, g.bob * std::cos(2.0f * a) - g.bob - 0.01f * g.lean);
    Trunk(p, kHips, 0.35f * g.lean, g.twist * s, 2.0f * c);
    Trunk(p, kSpine, 0.3f * g.lean, -0.4f * g.twist * s);
    Trunk(p, kChest, 0.35f * g.lean, -0.9f * g.twist * s, -1.5f * c);
    Trunk(p, kNeck, -0.4f * g.lean);
    Trunk(p, kHead, -0.5f * g.lean + 2.0f * std::cos(2.0f * a), 0.2f * g.twist * s);
    Cape(p, g.cape, 4.0f + 0.1f * g.cape, phase * 2.0f);
}

void Relaxed(engine::Pose& p, float breath) {
    Limb(p, kLeftUpperArm, 2.0f, 6.0f + 1.0f * breath, 8.0f);
    Limb(p, kRightUpperArm, 2.0f, 6.0f + 1.0f * breath, 8.0f);
    Elbow(p, kLeftForearm, 12.0f);
    Elbow(p, kRightForearm, 12.0f);
    Limb(p, kLeftThigh, 1.0f, 3.0f);
    Limb(p, kRightThigh, -1.0f, 3.0f);
    Knee(p, kLeftShin, 3.0f);
    Knee(p, kRightShin, 2.0f);
    Trunk(p, kSpine, -1.0f * breath);
    Trunk(p, kChest, -1.5f * breath);
    Trunk(p, kHead, 1.0f * breath);
    Cape(p, 4.0f, 1.5f, breath);
}

void Seated(engine::Pose& p, float thighs, float knees, float lean) {
    // The hips come down to the seat, a hand's width above the pivot.
    HipsAt(p, -0.88f, 0.0f, -0.05f);
    Limb(p, kLeftThigh, thighs, 6.0f);
    Limb(p, kRightThigh, thighs, 6.0f);
    Knee(p, kLeftShin, knees);
    Knee(p, kRightShin, knees);
    Ankle(p, kLeftFoot, -0.3f * (knees - thighs));
    Ankle(p, kRightFoot, -0.3f * (knees - thighs));
    Trunk(p, kSpine, 0.5f * lean);
    Trunk(p, kChest, 0.5f * lean);
    Trunk(p, kHead, -0.8f * lean);
    Cape(p, 6.0f, 1.0f, 0.0f);
}

void Cape(engine::Pose& p, float lift, float flutter, float time) {
    p.Turn(kCape, lift + flutter * std::sin(kTau * 3.0f * time), 0.0f,
           0.4f * flutter * std::sin(kTau * 2.0f * time + 1.0f));
}

float Input(const engine::ClipSample& s, int parameter) {
    return s.animator != nullptr && parameter >= 0 ? s.animator->GetFloat(parameter) : 0.0f;
}

float Offset(const engine::ClipSample& s, int parameter) {
    return Input(s, parameter);
}

}  // namespace content::shapes

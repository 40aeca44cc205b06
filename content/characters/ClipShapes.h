#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Pose.h"

namespace content::shapes {

// The stride of a gait, in degrees and model units.
struct Gait {
    float thighForward;  // how far the leading thigh swings ahead
    float thighBack;     // and the trailing one behind
    float kneeSwing;     // the knee's bend as the leg swings through
    float kneeStance;    // its bend while the foot carries the body
    float armSwing;
    float elbow;
    float lean;  // of the trunk, forward
    float bob;   // rise of the hips at mid-stance
    float twist;
    float cape;  // how far a cape lifts behind
};

// Poses one moment of a gait; `phase` runs 0..1 over a stride of two steps (the left foot
// leads in the first half).
void Stride(engine::Pose& p, const Gait& g, float phase);

// Standing at ease, breathing `breath` (-1..1).
void Relaxed(engine::Pose& p, float breath);

// Sitting on a seat at the model's pivot: hips down, thighs level, knees bent.
void Seated(engine::Pose& p, float thighs, float knees, float lean);

// A cape hanging behind, lifted by `lift` degrees and flapping by `flutter`.
void Cape(engine::Pose& p, float lift, float flutter, float time);

// The cycle shift an animator's parameter asks for (0 without one).
float Offset(const engine::ClipSample& s, int parameter);
// The float parameter of the animator, or 0.
float Input(const engine::ClipSample& s, int parameter);

}  // namespace content::shapes

/*
 * Poses people on foot as functions of time: standing, walking, running, jumping, falling, landing
 * and climbing. Each function returns a clip whose lambda gets a sample and a pose, shapes a few
 * 0..1 curves or sine waves from normalizedTime, and turns the joints by them. Nothing is
 * remembered between samples, so a clip can be sampled at any time. The three gaits differ just in
 * length and numbers and share one stride shape.
 */
#include <cmath>
#include <memory>

#include "content/characters/ClipShapes.h"
#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidPose.h"

namespace content::clips {
namespace {

using engine::AnimationClip;
using engine::ClipSample;
using engine::Pose;
using namespace pose;

ClipPtr Make(const char* name, float length, AnimationClip::Function f) {
    return std::make_shared<AnimationClip>(name, length, std::move(f));
}

// The gait is copied into the lambda because the clip outlives this call. Length and angles belong
// together: the walk covers 1.3 units in 1.08 s, so changing one alone makes the feet slide at the
// intended speed.
ClipPtr GaitClip(const char* name, float length, shapes::Gait gait) {
    return Make(name, length, [gait](const ClipSample& s, Pose& p) {
        shapes::Stride(p, gait, s.normalizedTime);
    });
}

}  // namespace

ClipPtr Idle(const ClipInputs& in) {
    return Make("Idle", 4.0f, [in](const ClipSample& s, Pose& p) {
        // The offset moves this person along the cycle and can carry t past 1. The sine waves
        // don't mind, but the glance below has to wrap it.
        const float t = s.normalizedTime + shapes::Offset(s, in.cycleOffset);
        // Two breaths to one sway in the 4 s clip. Both are whole cycles, so the loop closes
        // without a jump.
        const float breath = pose::Wave(2.0f * t);
        // Comes first, as the calls after it set a joint's whole turn and so replace what it gave
        // that joint.
        shapes::Relaxed(p, breath);
        // The weight shifts from foot to foot and the head looks about now and then.
        const float sway = pose::Wave(t);
        HipsAt(p, -0.005f - 0.004f * std::fabs(sway), 0.018f * sway);
        Trunk(p, kHips, 0.0f, 2.0f * sway, -2.0f * sway);
        Trunk(p, kSpine, -1.0f * breath, -1.0f * sway, 1.2f * sway);
        // Turns the head up to 14 degrees to the right once a cycle: it starts at 0.55, is half
        // turned (7 degrees) at 0.6, holds from 0.65 to 0.8 and is back by 0.9.
        Trunk(p, kHead, 1.0f * breath, 14.0f * Bump(t - std::floor(t), 0.55f, 0.65f, 0.8f, 0.9f),
              -1.5f * sway);
        // The knee on the side the hips move to bends from 3 to 6 degrees, while fmax keeps the
        // other at 3.
        Knee(p, kLeftShin, 3.0f + 3.0f * std::fmax(0.0f, -sway));
        Knee(p, kRightShin, 3.0f + 3.0f * std::fmax(0.0f, sway));
    });
}

ClipPtr Walk(const ClipInputs&) {
    // A stride of 1.3 units: 1.08 s at 1.2 units a second.
    return GaitClip("Walk", 1.08f,
                    {24.0f, 20.0f, 42.0f, 6.0f, 20.0f, 14.0f, 3.0f, 0.025f, 6.0f, 8.0f});
}

ClipPtr Run(const ClipInputs&) {
    // A stride of 2.1 units: 0.7 s at 3 units a second.
    return GaitClip("Run", 0.7f,
                    {44.0f, 26.0f, 88.0f, 14.0f, 42.0f, 78.0f, 10.0f, 0.045f, 9.0f, 22.0f});
}

ClipPtr Sprint(const ClipInputs&) {
    // A stride of 2.9 units: 0.48 s at 6 units a second, leaning well in.
    return GaitClip("Sprint", 0.48f,
                    {58.0f, 30.0f, 108.0f, 16.0f, 60.0f, 88.0f, 22.0f, 0.06f, 11.0f, 34.0f});
}

ClipPtr Jump() {
    return Make("Jump", 0.45f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        const float push = Bump(t, 0.0f, 0.12f, 0.12f, 0.3f);  // a quick squat to push off
        // Overlaps the end of the push (0.2 to 0.3), so the squat flows into the tuck. It stays at
        // 1 from 0.7 on: the clip ends tucked, for Fall or Land to blend from.
        const float tuck = Ramp(t, 0.2f, 0.7f);
        HipsAt(p, -0.12f * push);
        Limb(p, kLeftThigh, 25.0f * push + 55.0f * tuck, 4.0f);
        Limb(p, kRightThigh, 25.0f * push + 30.0f * tuck, 4.0f);
        Knee(p, kLeftShin, 45.0f * push + 75.0f * tuck);
        Knee(p, kRightShin, 45.0f * push + 60.0f * tuck);
        Ankle(p, kLeftFoot, 25.0f * tuck);
        Ankle(p, kRightFoot, 25.0f * tuck);
        // Arms: back for the push, then up and forward.
        const float arms = -35.0f * push + 70.0f * tuck;
        Limb(p, kLeftUpperArm, arms, 15.0f + 20.0f * tuck);
        Limb(p, kRightUpperArm, arms, 15.0f + 20.0f * tuck);
        Elbow(p, kLeftForearm, 20.0f + 30.0f * tuck);
        Elbow(p, kRightForearm, 20.0f + 30.0f * tuck);
        Trunk(p, kSpine, 15.0f * push + 5.0f * tuck);
        Trunk(p, kChest, 5.0f * push);
        Trunk(p, kHead, -10.0f * push);
        shapes::Cape(p, 15.0f + 15.0f * tuck, 5.0f, t);
    });
}

ClipPtr Fall() {
    return Make("Fall", 1.0f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        const float kick = pose::Wave(t);
        Limb(p, kLeftUpperArm, 25.0f + 8.0f * kick, 65.0f + 6.0f * kick);
        Limb(p, kRightUpperArm, 25.0f - 8.0f * kick, 65.0f - 6.0f * kick);
        Elbow(p, kLeftForearm, 35.0f);
        Elbow(p, kRightForearm, 35.0f);
        // One thigh comes forward as the other goes back: 40 and -2 degrees at the top of the
        // kick, 20 and 18 at the bottom.
        Limb(p, kLeftThigh, 30.0f + 10.0f * kick, 5.0f);
        Limb(p, kRightThigh, 8.0f - 10.0f * kick, 5.0f);
        Knee(p, kLeftShin, 45.0f + 10.0f * kick);
        Knee(p, kRightShin, 25.0f - 10.0f * kick);
        Ankle(p, kLeftFoot, 15.0f);
        Ankle(p, kRightFoot, 15.0f);
        Trunk(p, kSpine, -6.0f);
        Trunk(p, kHead, 12.0f);  // looking down for the ground
        shapes::Cape(p, 45.0f, 8.0f, t * 2.0f);
    });
}

ClipPtr Land() {
    return Make("Land", 0.4f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        // Down in the first 0.1 s, held until 0.14 s, then eased back to standing by the end at
        // 0.4 s.
        const float give = Bump(t, 0.0f, 0.25f, 0.35f, 1.0f);
        HipsAt(p, -0.26f * give);
        Limb(p, kLeftThigh, 50.0f * give, 6.0f);
        Limb(p, kRightThigh, 42.0f * give, 6.0f);
        Knee(p, kLeftShin, 85.0f * give);
        Knee(p, kRightShin, 75.0f * give);
        // Keeps the sole level in the crouch: at full give the thigh's -50, the knee's 85 and the
        // ankle's -35 add up to 0. The right leg comes to 3 degrees, so change the three together.
        Ankle(p, kLeftFoot, -35.0f * give);
        Ankle(p, kRightFoot, -30.0f * give);
        Trunk(p, kSpine, 18.0f * give);
        Trunk(p, kChest, 10.0f * give);
        // Takes back most of the 28 degrees that the spine and chest lean, so the face stays
        // nearly level.
        Trunk(p, kHead, -20.0f * give);
        Limb(p, kLeftUpperArm, 30.0f * give, 25.0f * give + 6.0f);
        Limb(p, kRightUpperArm, 30.0f * give, 25.0f * give + 6.0f);
        Elbow(p, kLeftForearm, 12.0f + 30.0f * give);
        Elbow(p, kRightForearm, 12.0f + 30.0f * give);
        shapes::Cape(p, 20.0f * (1.0f - t), 3.0f, t);
    });
}

ClipPtr Climb() {
    return Make("Climb", 1.0f, [](const ClipSample& s, Pose& p) {
        // Reaching up with one hand while the opposite foot steps up, then the other pair.
        const float a = pose::Wave(s.normalizedTime);
        const float left = 0.5f + 0.5f * a;  // 1 when the left hand reaches highest
        // The two always add up to 1, so one side reaches while the other pulls. With left at 1
        // the left arm is at 165 degrees with its elbow at 20, and the right thigh is up at 70
        // with its knee at 100.
        const float right = 1.0f - left;
        Limb(p, kLeftUpperArm, 120.0f + 45.0f * left, 18.0f);
        Limb(p, kRightUpperArm, 120.0f + 45.0f * right, 18.0f);
        Elbow(p, kLeftForearm, 95.0f - 75.0f * left);
        Elbow(p, kRightForearm, 95.0f - 75.0f * right);
        Limb(p, kLeftThigh, 25.0f + 45.0f * right, 12.0f);
        Limb(p, kRightThigh, 25.0f + 45.0f * left, 12.0f);
        Knee(p, kLeftShin, 45.0f + 55.0f * right);
        Knee(p, kRightShin, 45.0f + 55.0f * left);
        Ankle(p, kLeftFoot, -20.0f);
        Ankle(p, kRightFoot, -20.0f);
        // fabs makes the hips dip twice a cycle, once for each reach, while the shift to the side
        // follows the reaching hand. The last value holds the body back from the wall.
        HipsAt(p, -0.04f * std::fabs(a), 0.03f * a, -0.06f);
        Trunk(p, kSpine, 4.0f, 0.0f, 4.0f * a);
        Trunk(p, kChest, 4.0f, 5.0f * a);
        Trunk(p, kHead, -22.0f, -6.0f * a);
        shapes::Cape(p, 8.0f, 2.0f, s.normalizedTime);
    });
}

}  // namespace content::clips

/*
 * Builds looping and one-shot body poses as functions of time, with no stored keyframes. Each
 * factory returns a clip holding a lambda, and the lambda turns a sample's time into joint angles
 * and a hip offset written into the pose. Where a factory takes inputs, it copies them into the
 * lambda, and their cycle offset shifts the phase so that figures sharing a motion need not move
 * in step. Nothing is kept between samples, so a pose depends on the sample and the captured
 * inputs alone.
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

// The function is taken by value and moved into the clip, so whatever the lambda captured lives as
// long as the clip does.
ClipPtr Make(const char* name, float length, AnimationClip::Function f) {
    return std::make_shared<AnimationClip>(name, length, std::move(f));
}

// The sum is not wrapped: a normalized time of 0.9 with an offset of 0.3 gives 1.2. Use it only
// where a phase beyond 1 is acceptable, as in the wave functions.
float Cycle(const ClipSample& s, const ClipInputs& in) {
    return s.normalizedTime + shapes::Offset(s, in.cycleOffset);
}

}  // namespace

// The relaxed stance is laid down first and the arms, trunk and head are posed over it, so that
// call has to stay ahead of the others.
ClipPtr Wave(const ClipInputs& in) {
    return Make("Wave", 1.4f, [in](const ClipSample& s, Pose& p) {
        const float t = Cycle(s, in);
        // The pose:: qualifier picks the oscillator and not the clip factory of the same name in
        // this namespace. Doubling the phase makes the hand swing twice as fast as the body sways.
        const float hand = pose::Wave(2.0f * t);
        shapes::Relaxed(p, pose::Wave(t));
        // The right hand high over the head, waving side to side; up on the toes a little.
        Limb(p, kRightUpperArm, 15.0f, 150.0f + 10.0f * hand, 0.0f);
        Elbow(p, kRightForearm, 35.0f + 25.0f * hand);
        Limb(p, kLeftUpperArm, 10.0f, 12.0f, 10.0f);
        Trunk(p, kSpine, -3.0f, 0.0f, 3.0f + 2.0f * hand);
        Trunk(p, kHead, -8.0f, 0.0f, -4.0f);
        // For waves from -1 to 1 the bracket runs from 0 to 1, so the hips only rise, by 0 to
        // 0.012, and never dip below their rest height.
        HipsAt(p, 0.012f * (0.5f + 0.5f * pose::Wave(t)));
    });
}

ClipPtr Talking(const ClipInputs& in) {
    return Make("Talking", 3.2f, [in](const ClipSample& s, Pose& p) {
        const float t = Cycle(s, in);
        shapes::Relaxed(p, pose::Wave(t));
        // One hand on the hip, the other making points; a nod now and then.
        const float point = 0.5f + 0.5f * pose::Wave(2.0f * t + 0.3f * pose::Wave(t));
        Limb(p, kLeftUpperArm, -12.0f, 32.0f, -25.0f);
        Elbow(p, kLeftForearm, 100.0f);
        // As point goes from 0 to 1 the upper arm goes from 22 to 40 and the elbow below from 55
        // to 90, so both open and close together. The phase of point is itself pushed to and fro
        // by a slower wave, which keeps the gestures from being evenly timed.
        Limb(p, kRightUpperArm, 22.0f + 18.0f * point, 14.0f, 15.0f);
        Elbow(p, kRightForearm, 55.0f + 35.0f * point);
        p.AddTurn(kRightHand, 0.0f, 0.0f, 25.0f * pose::Wave(3.0f * t));
        // Clamping at zero drops the negative half of the wave: 0.6 gives a nod of 3, while -0.6
        // gives none. The head therefore dips and rests instead of also tipping back.
        Trunk(p, kHead, 5.0f * std::fmax(0.0f, pose::Wave(5.0f * t)), 8.0f * pose::Wave(t),
              3.0f * pose::Wave(0.5f * t));
        // The hip turn and the hip shift use the same half-speed phase as the head's tilt, so the
        // change of weight reads as one movement.
        Trunk(p, kHips, 0.0f, 3.0f * pose::Wave(0.5f * t));
        HipsAt(p, 0.0f, 0.015f * pose::Wave(0.5f * t));
    });
}

// The hip height uses the absolute value of a wave, so it moves between -0.03 and -0.01. Waves of
// -1 and 1 both give -0.01, which makes two bounces out of each full wave.
ClipPtr Scream(const ClipInputs& in) {
    return Make("Scream", 0.9f, [in](const ClipSample& s, Pose& p) {
        const float t = Cycle(s, in);
        const float shake = pose::Wave(4.0f * t);
        // Hands clutching the head, rocking on the spot.
        HipsAt(p, -0.03f + 0.02f * std::fabs(pose::Wave(2.0f * t)));
        Limb(p, kLeftThigh, 4.0f, 6.0f);
        Limb(p, kRightThigh, -4.0f, 6.0f);
        Knee(p, kLeftShin, 10.0f);
        Knee(p, kRightShin, 10.0f);
        Limb(p, kLeftUpperArm, 70.0f, 62.0f, -30.0f);
        Limb(p, kRightUpperArm, 70.0f, 62.0f, -30.0f);
        Elbow(p, kLeftForearm, 140.0f);
        Elbow(p, kRightForearm, 140.0f);
        // Spine, chest and head all take shake with the same sign, so they twist the same way at
        // once, the head by twice as much. Opposite signs would make the twists work against each
        // other.
        Trunk(p, kSpine, -6.0f, 4.0f * shake);
        Trunk(p, kChest, -6.0f, 4.0f * shake);
        Trunk(p, kHead, -18.0f, 8.0f * shake);
    });
}

ClipPtr Cower(const ClipInputs& in) {
    return Make("Cower", 2.0f, [in](const ClipSample& s, Pose& p) {
        // The high multiple makes a fast shiver. It reaches only the spine and the elbows, with
        // amplitudes of 0.8 and 2 on top of much larger fixed angles, so the crouch itself holds
        // still.
        const float tremble = pose::Wave(14.0f * Cycle(s, in));
        // Crouched low, arms over the head.
        HipsAt(p, -0.45f, 0.0f, -0.15f);
        // The left leg is folded slightly more than the right in thigh, knee and ankle, so the
        // crouch is not a mirror image.
        Limb(p, kLeftThigh, 95.0f, 12.0f);
        Limb(p, kRightThigh, 90.0f, 12.0f);
        Knee(p, kLeftShin, 125.0f);
        Knee(p, kRightShin, 120.0f);
        Ankle(p, kLeftFoot, -32.0f);
        Ankle(p, kRightFoot, -30.0f);
        Trunk(p, kSpine, 22.0f + 0.8f * tremble);
        Trunk(p, kChest, 22.0f);
        Trunk(p, kHead, 20.0f);
        Limb(p, kLeftUpperArm, 125.0f, 20.0f, -20.0f);
        Limb(p, kRightUpperArm, 125.0f, 20.0f, -20.0f);
        Elbow(p, kLeftForearm, 120.0f + 2.0f * tremble);
        // The sign is opposite to the left elbow's: a tremble of 1 gives 122 on the left and 118
        // on the right.
        Elbow(p, kRightForearm, 120.0f - 2.0f * tremble);
    });
}

ClipPtr Carried(const ClipInputs& in) {
    return Make("Carried", 2.4f, [in](const ClipSample& s, Pose& p) {
        // Only the knees use this value, with opposite signs: a bob of 1 bends the left to 90 and
        // the right to 80, so the legs dangle alternately while the grip stays fixed.
        const float bob = pose::Wave(2.0f * Cycle(s, in));
        // Piggyback: legs round the hero's waist, arms over the hero's shoulders.
        Limb(p, kLeftThigh, 70.0f, 28.0f);
        Limb(p, kRightThigh, 70.0f, 28.0f);
        Knee(p, kLeftShin, 85.0f + 5.0f * bob);
        Knee(p, kRightShin, 85.0f - 5.0f * bob);
        Ankle(p, kLeftFoot, 20.0f);
        Ankle(p, kRightFoot, 20.0f);
        Trunk(p, kSpine, 12.0f);
        Trunk(p, kChest, 8.0f);
        Trunk(p, kHead, -8.0f, 18.0f, 6.0f);
        Limb(p, kLeftUpperArm, 75.0f, -18.0f, 10.0f);
        Limb(p, kRightUpperArm, 75.0f, -18.0f, 10.0f);
        Elbow(p, kLeftForearm, 70.0f);
        Elbow(p, kRightForearm, 70.0f);
    });
}

// The lambda ignores its sample, so the pose is the same at every time and the length of 1 does
// not affect it. That is why no inputs are needed: a phase offset would change nothing.
ClipPtr Charred() {
    return Make("Charred", 1.0f, [](const ClipSample&, Pose& p) {
        // Slumped on its knees, bent over, arms hanging.
        HipsAt(p, -0.5f, 0.0f, -0.05f);
        Limb(p, kLeftThigh, 25.0f, 8.0f);
        Limb(p, kRightThigh, 15.0f, 8.0f);
        Knee(p, kLeftShin, 115.0f);
        Knee(p, kRightShin, 105.0f);
        Ankle(p, kLeftFoot, 40.0f);
        Ankle(p, kRightFoot, 40.0f);
        Trunk(p, kSpine, 30.0f);
        Trunk(p, kChest, 25.0f, 6.0f);
        Trunk(p, kHead, 30.0f, -10.0f, 12.0f);
        Limb(p, kLeftUpperArm, 35.0f, 8.0f);
        Limb(p, kRightUpperArm, 25.0f, 14.0f);
        Elbow(p, kLeftForearm, 30.0f);
        Elbow(p, kRightForearm, 45.0f);
    });
}

ClipPtr HeroIdle(const ClipInputs& in) {
    return Make("HeroIdle", 3.0f, [in](const ClipSample& s, Pose& p) {
        const float t = Cycle(s, in);
        // One breath value drives arms, spine, chest and head, which keeps them in step.
        const float breath = pose::Wave(t);
        // Feet apart, chest out, fists at the hips: the pose of a hero on display.
        Limb(p, kLeftThigh, 0.0f, 9.0f);
        Limb(p, kRightThigh, 0.0f, 9.0f);
        Knee(p, kLeftShin, 3.0f);
        Knee(p, kRightShin, 3.0f);
        Ankle(p, kLeftFoot, -2.0f);
        // Elbows out to the sides, forearms folded in to the hips.
        Limb(p, kLeftUpperArm, -12.0f, 42.0f + 1.5f * breath);
        Limb(p, kRightUpperArm, -12.0f, 42.0f + 1.5f * breath);
        // These are raw turns, so the two sides are mirrored by hand through the sign of the last
        // angle, whereas Limb above takes equal values for both arms.
        p.Turn(kLeftForearm, -10.0f, 0.0f, 100.0f);
        p.Turn(kRightForearm, -10.0f, 0.0f, -100.0f);
        Trunk(p, kSpine, -2.0f - 1.0f * breath);
        Trunk(p, kChest, -4.0f - 1.5f * breath);
        // The head adds breath where spine and chest subtract it. At a breath of 1 they lean by a
        // further -1 and -1.5 while the head gives back 1, which steadies the gaze.
        Trunk(p, kHead, -3.0f + 1.0f * breath, 6.0f * pose::Wave(0.5f * t));
        shapes::Cape(p, 10.0f, 3.0f, t);
    });
}

ClipPtr RopeSwing(const ClipInputs& in) {
    return Make("RopeSwing", 1.6f, [in](const ClipSample& s, Pose& p) {
        const float t = Cycle(s, in);
        // The thighs use swing with opposite signs: at 1 they stand at 45 and 10, at -1 at 25 and
        // 26, so the legs part and close. The right arm leaves swing out because that hand holds
        // the rope.
        const float swing = pose::Wave(t);
        // Hanging from the rope by the right hand, the left arm out for balance, knees up.
        Limb(p, kRightUpperArm, 170.0f, 8.0f);
        Elbow(p, kRightForearm, 12.0f);
        Limb(p, kLeftUpperArm, 35.0f + 10.0f * swing, 55.0f);
        Elbow(p, kLeftForearm, 35.0f);
        Limb(p, kLeftThigh, 35.0f + 10.0f * swing, 6.0f);
        Limb(p, kRightThigh, 18.0f - 8.0f * swing, 6.0f);
        Knee(p, kLeftShin, 60.0f);
        Knee(p, kRightShin, 35.0f);
        Ankle(p, kLeftFoot, 25.0f);
        Ankle(p, kRightFoot, 25.0f);
        Trunk(p, kChest, -4.0f, 0.0f, -6.0f);
        Trunk(p, kHead, -6.0f);
        shapes::Cape(p, 18.0f + 8.0f * swing, 5.0f, t);
    });
}

ClipPtr FlyUp() {
    return Make("FlyUp", 1.0f, [](const ClipSample& s, Pose& p) {
        // Plain normalized time without a cycle offset: this is an action with a beginning and an
        // end, and a shifted phase would start it midway.
        const float t = s.normalizedTime;
        // The windows of crouch and reach overlap from 0.45 to 0.7, so one pose blends into the
        // other without a stop. Change the two sets of times together.
        const float crouch = Bump(t, 0.0f, 0.35f, 0.5f, 0.7f);
        const float reach = Ramp(t, 0.45f, 0.75f);
        // Down into a crouch, then launched with both fists up.
        HipsAt(p, -0.3f * crouch);
        Limb(p, kLeftThigh, 55.0f * crouch, 8.0f);
        Limb(p, kRightThigh, 55.0f * crouch, 8.0f);
        Knee(p, kLeftShin, 95.0f * crouch + 5.0f * reach);
        // With crouch at 0 and reach at 1 this knee ends at 20 and the left one at 5, so the legs
        // are not held identically in flight.
        Knee(p, kRightShin, 95.0f * crouch + 20.0f * reach);
        Ankle(p, kLeftFoot, -35.0f * crouch + 40.0f * reach);
        Ankle(p, kRightFoot, -35.0f * crouch + 40.0f * reach);
        Limb(p, kLeftUpperArm, -30.0f * crouch + 172.0f * reach, 20.0f * crouch + 4.0f);
        Limb(p, kRightUpperArm, -30.0f * crouch + 172.0f * reach, 20.0f * crouch + 4.0f);
        Elbow(p, kLeftForearm, 30.0f * crouch + 5.0f);
        Elbow(p, kRightForearm, 30.0f * crouch + 5.0f);
        Trunk(p, kSpine, 25.0f * crouch - 4.0f * reach);
        Trunk(p, kHead, -15.0f * crouch - 15.0f * reach);
        shapes::Cape(p, 10.0f + 20.0f * crouch - 5.0f * reach, 6.0f, t * 3.0f);
    });
}

}  // namespace content::clips

/*
 * Poses a humanoid for short moves and held stances: blows, falls, throws, flight, aiming and
 * firing. Each public function returns a new clip whose lambda captures nothing, so whatever
 * varies between frames or people arrives in the sample and the clip keeps no state of its own. A
 * lambda first turns normalized time into a few weights, then uses them to scale joint angles.
 * Where a shared base such as Braced, Fallen or shapes::Relaxed is used, it runs before the joints
 * that belong to the move, which build on it.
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

// Feet planted apart, one ahead, knees soft: the base of every blow and throw.
void Braced(Pose& p, float depth) {
    // Depth scales the crouch, the stride and the ankles together, so callers can deepen the
    // stance with one number; at 0 only the 6 degree spread of the thighs is left. Arms, trunk and
    // cape are left to the caller.
    HipsAt(p, -0.05f * depth);
    Limb(p, kLeftThigh, 18.0f * depth, 6.0f);
    Limb(p, kRightThigh, -12.0f * depth, 6.0f);
    Knee(p, kLeftShin, 22.0f * depth);
    Knee(p, kRightShin, 12.0f * depth);
    Ankle(p, kLeftFoot, -8.0f * depth);
    Ankle(p, kRightFoot, 6.0f * depth);
}

// Lying flat, face down (forward) or face up, after a fall of `t` (0..1).
void Fallen(Pose& p, float t, bool faceDown) {
    // Every joint below follows drop rather than t, so the whole body goes over in step: at t =
    // 0.5 drop is 0.25, and a face-down body has pitched 22 of its 88 degrees. The constant 6 and
    // 10 degrees on the arms remain at t = 0, so they don't start pressed to the sides.
    const float drop = t * t;  // accelerating as it goes over
    const float pitch = faceDown ? 88.0f : -86.0f;
    HipsAt(p, -0.86f * drop, 0.0f, faceDown ? 0.25f * drop : -0.2f * drop);
    Trunk(p, kHips, pitch * drop);
    Trunk(p, kSpine, (faceDown ? 4.0f : -2.0f) * drop);
    Trunk(p, kHead, (faceDown ? -40.0f : 10.0f) * drop, 55.0f * drop);
    Limb(p, kLeftUpperArm, (faceDown ? 150.0f : 30.0f) * drop, 55.0f * drop + 6.0f);
    Limb(p, kRightUpperArm, (faceDown ? 40.0f : 20.0f) * drop, 75.0f * drop + 6.0f);
    Elbow(p, kLeftForearm, 40.0f * drop + 10.0f);
    Elbow(p, kRightForearm, 25.0f * drop + 10.0f);
    Limb(p, kLeftThigh, (faceDown ? -4.0f : 8.0f) * drop, 10.0f * drop);
    Limb(p, kRightThigh, (faceDown ? 6.0f : 28.0f) * drop, 6.0f * drop);
    Knee(p, kLeftShin, (faceDown ? 8.0f : 10.0f) * drop);
    Knee(p, kRightShin, (faceDown ? 30.0f : 40.0f) * drop);
    Ankle(p, kLeftFoot, 40.0f * drop);
    Ankle(p, kRightFoot, 35.0f * drop);
}

}  // namespace

ClipPtr Punch() {
    return Make("Punch", 0.45f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        // Even entries strike with the right arm and odd ones with the left, so a clip entered
        // again and again alternates: entry 0 right, entry 1 left, entry 2 right.
        const bool right = s.entry % 2 == 0;
        const int hitArm = right ? kRightUpperArm : kLeftUpperArm;
        const int hitForearm = right ? kRightForearm : kLeftForearm;
        const int guardArm = right ? kLeftUpperArm : kRightUpperArm;
        const int guardForearm = right ? kLeftForearm : kRightForearm;
        const float strike = Bump(t, 0.15f, 0.42f, 0.6f, 1.0f);
        const float turn = right ? -1.0f : 1.0f;  // the trunk turns into the blow
        Braced(p, 1.0f);
        Limb(p, guardArm, 45.0f, 12.0f, 10.0f);
        Elbow(p, guardForearm, 125.0f);
        Limb(p, hitArm, Mix(35.0f, 88.0f, strike), Mix(14.0f, -6.0f, strike), 10.0f);
        Elbow(p, hitForearm, Mix(120.0f, 4.0f, strike));
        // The spine is wound the opposite way before the blow and unwinds through it. For a
        // right-hand punch turn is -1, which gives +6 degrees at strike 0 and -8 at strike 1.
        Trunk(p, kSpine, 6.0f, 8.0f * turn * strike - 6.0f * turn * (1.0f - strike));
        Trunk(p, kChest, 4.0f + 6.0f * strike, 22.0f * turn * strike);
        // Equal and opposite to the chest's turn, so the face stays on the target while the
        // shoulders swing round.
        Trunk(p, kHead, -6.0f, -22.0f * turn * strike);
        shapes::Cape(p, 12.0f, 4.0f, t);
    });
}

ClipPtr Hit() {
    return Make("Hit", 0.35f, [](const ClipSample& s, Pose& p) {
        const float jolt = Bump(s.normalizedTime, 0.0f, 0.2f, 0.3f, 1.0f);
        // Relaxed supplies the legs and the cape; the calls after it restate the arms and trunk
        // with the jolt mixed in. The 12 degree elbows match Relaxed's own value, so they return
        // to rest as the jolt fades.
        shapes::Relaxed(p, 0.0f);
        Trunk(p, kSpine, -10.0f * jolt);
        Trunk(p, kChest, -10.0f * jolt, 0.0f, 5.0f * jolt);
        Trunk(p, kHead, -18.0f * jolt);
        Limb(p, kLeftUpperArm, 20.0f * jolt, 25.0f * jolt + 6.0f);
        Limb(p, kRightUpperArm, 20.0f * jolt, 25.0f * jolt + 6.0f);
        Elbow(p, kLeftForearm, 12.0f + 40.0f * jolt);
        Elbow(p, kRightForearm, 12.0f + 40.0f * jolt);
        HipsAt(p, -0.04f * jolt, 0.0f, -0.05f * jolt);
    });
}

ClipPtr Death() {
    return Make("Death", 1.3f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        // The buckle overlaps the fall, which runs from 0.25 to 0.78, so the knees are already
        // folding when the body starts to tip. It is over by 0.75, leaving the pose to Fallen
        // alone at the end.
        const float buckle = Bump(t, 0.0f, 0.3f, 0.45f, 0.75f);
        Fallen(p, Ramp(t, 0.25f, 0.78f), true);
        // First the knees give way, then the body goes over.
        p.AddTurn(kLeftShin, 60.0f * buckle, 0.0f, 0.0f);
        // These turns and the hip drop adjust what Fallen has just written, so they have to stay
        // after it.
        p.AddTurn(kRightShin, 50.0f * buckle, 0.0f, 0.0f);
        p[kHips].position.y -= 0.3f * buckle;
        p.AddTurn(kHead, -20.0f * buckle, 0.0f, 0.0f);
    });
}

ClipPtr KnockOut() {
    return Make("KnockOut", 1.0f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        // The fall ends at 0.7, exactly where the bounce below begins; move one mark and the other
        // has to follow, or the body bounces before it is down.
        Fallen(p, Ramp(t, 0.05f, 0.7f), false);
        // Thrown back off its feet, a small bounce when it lands.
        p[kHips].position.y += 0.05f * Bump(t, 0.7f, 0.78f, 0.78f, 0.9f);
    });
}

ClipPtr ThrowRope() {
    return Make("ThrowRope", 0.55f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        // The wind-up fades over 0.55 to 0.8, the same span in which thrown grows, so one weight
        // hands over to the other. The right upper arm thus sweeps from -35 degrees fully wound to
        // 100 thrown, and the chest turns from +22 to -18.
        const float windUp = Bump(t, 0.0f, 0.45f, 0.55f, 0.8f);
        const float thrown = Ramp(t, 0.55f, 0.8f);
        Braced(p, 1.0f);
        // The right arm goes back and up, then whips forward and stays pointing the way.
        Limb(p, kRightUpperArm, -35.0f * windUp + 100.0f * thrown, 40.0f * windUp + 6.0f, 20.0f);
        Elbow(p, kRightForearm, 95.0f * windUp + 5.0f);
        Limb(p, kLeftUpperArm, 20.0f + 15.0f * thrown, 35.0f);
        Elbow(p, kLeftForearm, 45.0f);
        Trunk(p, kSpine, 4.0f, 18.0f * windUp - 10.0f * thrown);
        Trunk(p, kChest, 2.0f - 6.0f * thrown, 22.0f * windUp - 18.0f * thrown);
        Trunk(p, kHead, -8.0f * thrown, -30.0f * windUp + 20.0f * thrown);
        shapes::Cape(p, 15.0f, 4.0f, t);
    });
}

ClipPtr Fly() {
    return Make("Fly", 1.6f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        const float ripple = pose::Wave(t);
        // Stretched out along the way it flies: the body tips forward from the hips, one fist
        // leads, the other arm lies along the side, the legs trail together.
        Trunk(p, kHips, 78.0f, 0.0f, 3.0f * ripple);
        Trunk(p, kSpine, 4.0f);
        Trunk(p, kChest, -4.0f);
        // Neck and head bend back against the tipped trunk: 78 + 4 - 4 - 30 - 40 leaves about 8
        // degrees of pitch, so the face looks along the flight instead of at the ground.
        Trunk(p, kNeck, -30.0f);
        Trunk(p, kHead, -40.0f);
        Limb(p, kRightUpperArm, 168.0f, -4.0f);
        Elbow(p, kRightForearm, 4.0f);
        Limb(p, kLeftUpperArm, -12.0f, 12.0f, 10.0f);
        Elbow(p, kLeftForearm, 8.0f);
        // The ripple enters the two legs with opposite signs, giving a slight scissor: at ripple 1
        // both thighs are at -1 degree, at -1 they are at -7 and 5.
        Limb(p, kLeftThigh, -4.0f + 3.0f * ripple, 2.0f);
        Limb(p, kRightThigh, 2.0f - 3.0f * ripple, 2.0f);
        Knee(p, kLeftShin, 8.0f + 4.0f * ripple);
        Knee(p, kRightShin, 18.0f - 4.0f * ripple);
        Ankle(p, kLeftFoot, 45.0f);
        Ankle(p, kRightFoot, 45.0f);
        // A whole multiplier keeps the loop seamless, because Cape's sines run 3 and 2 cycles per
        // unit of time: here 12 and 8 full cycles in each pass of the clip.
        shapes::Cape(p, 4.0f, 5.0f, t * 4.0f);  // lying along the back, rippling
    });
}

ClipPtr ThrowIce() {
    return Make("ThrowIce", 1.2f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        const float gather = Bump(t, 0.0f, 0.3f, 0.36f, 0.5f);
        // The push peaks at 1, then eases back by 15 percent to 0.85, so the lunge settles instead
        // of freezing at full stretch. Braced's depth goes from 0.5 to 1.3 and ends at 1.18.
        const float push = Ramp(t, 0.36f, 0.52f) * (1.0f - 0.15f * Ramp(t, 0.6f, 1.0f));
        // Both hands drawn back to the hip, then thrust out together, palms forward, into a
        // lunge.
        Braced(p, 0.5f + 0.8f * push);
        Limb(p, kLeftUpperArm, -25.0f * gather + 85.0f * push, 22.0f * gather - 8.0f * push, 0.0f);
        Limb(p, kRightUpperArm, -25.0f * gather + 85.0f * push, 22.0f * gather - 8.0f * push, 0.0f);
        Elbow(p, kLeftForearm, 115.0f * gather + 6.0f);
        Elbow(p, kRightForearm, 115.0f * gather + 6.0f);
        p.AddTurn(kLeftHand, -45.0f * push, 0.0f, 0.0f);
        p.AddTurn(kRightHand, -45.0f * push, 0.0f, 0.0f);
        Trunk(p, kSpine, -6.0f * gather + 8.0f * push, 14.0f * gather);
        Trunk(p, kChest, -4.0f * gather + 6.0f * push, 12.0f * gather);
        Trunk(p, kHead, -8.0f * push, -20.0f * gather);
        shapes::Cape(p, 8.0f + 12.0f * push, 4.0f, t);
    });
}

ClipPtr EyeFire() {
    return Make("EyeFire", 2.0f, [](const ClipSample& s, Pose& p) {
        // A quick tremor that reaches only the upper arms, with opposite signs left and right;
        // trunk and head get constants, so it can't shake the gaze.
        const float strain = pose::Wave(s.normalizedTime * 6.0f);
        // Feet wide, fists clenched low, the chest pushed out; the head stays dead level so
        // the beam from the eyes holds its line.
        HipsAt(p, -0.06f);
        Limb(p, kLeftThigh, 6.0f, 14.0f);
        Limb(p, kRightThigh, -4.0f, 14.0f);
        Knee(p, kLeftShin, 18.0f);
        Knee(p, kRightShin, 14.0f);
        Ankle(p, kLeftFoot, -10.0f);
        Ankle(p, kRightFoot, -8.0f);
        Limb(p, kLeftUpperArm, -12.0f, 24.0f + 1.0f * strain, 20.0f);
        Limb(p, kRightUpperArm, -12.0f, 24.0f - 1.0f * strain, 20.0f);
        Elbow(p, kLeftForearm, 70.0f);
        Elbow(p, kRightForearm, 70.0f);
        Trunk(p, kSpine, 4.0f);
        Trunk(p, kChest, -6.0f);
        Trunk(p, kHead, 2.0f);  // the trunk's lean, taken back out
        shapes::Cape(p, 14.0f, 4.0f, s.normalizedTime * 2.0f);
    });
}

ClipPtr Aim() {
    return Make("Aim", 2.0f, [](const ClipSample& s, Pose& p) {
        // One sway value drives both arms by the same amount, so the supporting hand stays with
        // the gun.
        const float sway = pose::Wave(s.normalizedTime);
        Braced(p, 0.8f);
        // The gun in the right hand, the left hand under it.
        Limb(p, kRightUpperArm, 82.0f + 1.0f * sway, -4.0f, 0.0f);
        Elbow(p, kRightForearm, 8.0f);
        Limb(p, kLeftUpperArm, 70.0f + 1.0f * sway, -30.0f, 0.0f);
        Elbow(p, kLeftForearm, 38.0f);
        Trunk(p, kSpine, 2.0f, -6.0f);
        Trunk(p, kChest, 0.0f, -8.0f);
        Trunk(p, kHead, 4.0f, 12.0f, 4.0f);
        shapes::Cape(p, 8.0f, 2.0f, s.normalizedTime);
    });
}

ClipPtr Shoot() {
    return Make("Shoot", 0.25f, [](const ClipSample& s, Pose& p) {
        // With kick at 0 the angles below are those of Aim without its sway, so a shot starts from
        // the aiming pose and comes back to it. Change the base angles in both clips together.
        const float kick = Bump(s.normalizedTime, 0.0f, 0.1f, 0.2f, 1.0f);
        Braced(p, 0.8f);
        Limb(p, kRightUpperArm, 82.0f + 10.0f * kick, -4.0f);
        Elbow(p, kRightForearm, 8.0f + 14.0f * kick);
        Limb(p, kLeftUpperArm, 70.0f + 8.0f * kick, -30.0f);
        Elbow(p, kLeftForearm, 38.0f + 8.0f * kick);
        Trunk(p, kSpine, 2.0f - 3.0f * kick, -6.0f);
        Trunk(p, kChest, -3.0f * kick, -8.0f);
        Trunk(p, kHead, 4.0f, 12.0f, 4.0f);
        shapes::Cape(p, 8.0f, 2.0f, s.normalizedTime);
    });
}

}  // namespace content::clips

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

// The board stance: side on, the left foot towards the nose, knees bent, arms out. The
// trunk turns back towards the way the board goes so the head looks ahead.
constexpr float kStanceTurn = 70.0f;

// `lean` tips the body towards the nose (+) or the tail (-), `side` towards the rider's
// right (+) or left (-) of the board, `crouch` bends the knees more (0..1).
void Stance(Pose& p, float lean, float side, float crouch, float t) {
    const float bob = pose::Wave(t);
    HipsAt(p, -0.14f - 0.12f * crouch + 0.01f * bob);
    // Turned side on: the nose is to the body's left; a tip to the nose is a roll to the
    // left, one to the board's right is a lean backwards.
    Trunk(p, kHips, -side, kStanceTurn, lean);
    Limb(p, kLeftThigh, 10.0f + 20.0f * crouch, 16.0f);
    Limb(p, kRightThigh, 10.0f + 20.0f * crouch, 16.0f);
    Knee(p, kLeftShin, 32.0f + 35.0f * crouch);
    Knee(p, kRightShin, 30.0f + 35.0f * crouch);
    Ankle(p, kLeftFoot, -10.0f - 15.0f * crouch);
    Ankle(p, kRightFoot, -10.0f - 15.0f * crouch);
    Trunk(p, kSpine, 6.0f + 10.0f * crouch, -25.0f);
    Trunk(p, kChest, 4.0f + 6.0f * crouch, -20.0f);
    Trunk(p, kHead, -8.0f - 10.0f * crouch, -25.0f);
    Limb(p, kLeftUpperArm, 10.0f + 0.5f * lean, 55.0f + 2.0f * bob + 0.8f * side);
    Limb(p, kRightUpperArm, 10.0f - 0.5f * lean, 50.0f - 2.0f * bob - 0.8f * side);
    Elbow(p, kLeftForearm, 25.0f);
    Elbow(p, kRightForearm, 25.0f);
    shapes::Cape(p, 22.0f + 10.0f * crouch, 6.0f, t * 3.0f);
}

// Seated on the bike: leaning to the bars, hands on the grips, feet on the pegs.
void BikeSeat(Pose& p, float roll, float t) {
    shapes::Seated(p, 72.0f, 95.0f, 30.0f);
    Trunk(p, kHips, 0.0f, 0.0f, roll);
    Limb(p, kLeftUpperArm, 62.0f, 14.0f - 0.3f * roll, 10.0f);
    Limb(p, kRightUpperArm, 62.0f, 14.0f + 0.3f * roll, 10.0f);
    Elbow(p, kLeftForearm, 28.0f);
    Elbow(p, kRightForearm, 28.0f);
    Trunk(p, kHead, -28.0f, 0.0f, -0.6f * roll);
    shapes::Cape(p, 30.0f, 6.0f, t * 3.0f);
}

void CarSeat(Pose& p, float t) {
    // Sitting back, both hands on the wheel at ten to two.
    shapes::Seated(p, 82.0f, 80.0f, -8.0f);
    Limb(p, kLeftUpperArm, 50.0f, 12.0f, 10.0f);
    Limb(p, kRightUpperArm, 50.0f, 12.0f, 10.0f);
    Elbow(p, kLeftForearm, 48.0f + 2.0f * pose::Wave(0.5f * t));
    Elbow(p, kRightForearm, 48.0f - 2.0f * pose::Wave(0.5f * t));
    Trunk(p, kHead, 4.0f, 6.0f * pose::Wave(0.25f * t));
}

// Standing up from a crouch or a seat to the relaxed stance, `up` 0..1.
void BlendToStanding(const ClipSample& s, Pose& p, float up) {
    Pose& standing = *s.scratch;
    standing.Clear();
    shapes::Relaxed(standing, 0.0f);
    Pose::Blend(p, standing, up, p);
}

}  // namespace

ClipPtr HoverJump() {
    return Make("HoverJump", 0.9f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        const float crouch = Bump(t, 0.0f, 0.3f, 0.3f, 0.45f);
        const float air = Bump(t, 0.3f, 0.5f, 0.6f, 0.85f);
        const float settle = Ramp(t, 0.55f, 1.0f);
        Stance(p, 0.0f, 0.0f, crouch, t);
        // Coming from facing ahead: the turn side on happens in the air.
        Trunk(p, kHips, 0.0f, kStanceTurn * settle);
        Trunk(p, kSpine, 6.0f + 10.0f * crouch, -25.0f * settle);
        Trunk(p, kChest, 4.0f, -20.0f * settle);
        Trunk(p, kHead, -8.0f, -25.0f * settle);
        p[kHips].position.y += 0.2f * air;
        p.AddTurn(kLeftThigh, -40.0f * air, 0.0f, 0.0f);
        p.AddTurn(kRightThigh, -40.0f * air, 0.0f, 0.0f);
        p.AddTurn(kLeftShin, 50.0f * air, 0.0f, 0.0f);
        p.AddTurn(kRightShin, 50.0f * air, 0.0f, 0.0f);
    });
}

ClipPtr HoverStand(const ClipInputs& in) {
    return Make("HoverStand", 2.0f, [in](const ClipSample& s, Pose& p) {
        Stance(p, 0.0f, 0.0f, 0.0f, s.normalizedTime + shapes::Offset(s, in.cycleOffset));
    });
}

ClipPtr HoverLean(Lean lean) {
    const char* names[] = {"HoverForward", "HoverBack", "HoverLeft", "HoverRight"};
    return Make(names[static_cast<int>(lean)], 2.0f, [lean](const ClipSample& s, Pose& p) {
        switch (lean) {
            case Lean::Forward:
                Stance(p, 14.0f, 0.0f, 0.7f, s.normalizedTime * 1.5f);
                break;
            case Lean::Back:
                Stance(p, -12.0f, 0.0f, 0.3f, s.normalizedTime);
                break;
            case Lean::Left:
                Stance(p, 0.0f, -14.0f, 0.45f, s.normalizedTime);
                break;
            case Lean::Right:
                Stance(p, 0.0f, 14.0f, 0.45f, s.normalizedTime);
                break;
        }
    });
}

ClipPtr HoverThrowIce() {
    return Make("HoverThrowIce", 1.2f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        const float gather = Bump(t, 0.0f, 0.35f, 0.42f, 0.55f);
        const float push = Ramp(t, 0.42f, 0.6f);
        Stance(p, 6.0f * push, 0.0f, 0.4f + 0.3f * push, t);
        // The chest turns square to the way ahead and both hands thrust out.
        Trunk(p, kSpine, 8.0f, -35.0f - 10.0f * push);
        Trunk(p, kChest, 6.0f, -30.0f - 5.0f * push);
        Trunk(p, kHead, -10.0f, -5.0f);
        Limb(p, kLeftUpperArm, -20.0f * gather + 88.0f * push, 20.0f * gather - 6.0f * push);
        Limb(p, kRightUpperArm, -20.0f * gather + 88.0f * push, 20.0f * gather - 6.0f * push);
        Elbow(p, kLeftForearm, 110.0f * gather + 6.0f);
        Elbow(p, kRightForearm, 110.0f * gather + 6.0f);
        p.AddTurn(kLeftHand, -45.0f * push, 0.0f, 0.0f);
        p.AddTurn(kRightHand, -45.0f * push, 0.0f, 0.0f);
    });
}

ClipPtr HoverJumpOff() {
    return Make("HoverJumpOff", 0.6f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        Stance(p, 0.0f, 0.0f, Bump(t, 0.0f, 0.25f, 0.25f, 0.5f), t);
        p[kHips].position.y += 0.15f * Bump(t, 0.25f, 0.45f, 0.5f, 0.75f);
        BlendToStanding(s, p, Ramp(t, 0.3f, 1.0f));
    });
}

ClipPtr BikeMount() {
    return Make("BikeMount", 1.0f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        const float lift = Bump(t, 0.1f, 0.45f, 0.5f, 0.8f);
        const float sit = Ramp(t, 0.45f, 0.95f);
        shapes::Relaxed(p, 0.0f);
        // The right leg goes up and over the seat, then the rider settles down on it.
        Limb(p, kRightThigh, 45.0f * lift, 55.0f * lift);
        Knee(p, kRightShin, 70.0f * lift);
        Limb(p, kLeftUpperArm, 40.0f * lift, 10.0f);
        Limb(p, kRightUpperArm, 40.0f * lift, 10.0f);
        Trunk(p, kSpine, 15.0f * lift, 0.0f, -10.0f * lift);
        Pose& seated = *s.scratch;
        seated.Clear();
        BikeSeat(seated, 0.0f, t);
        Pose::Blend(p, seated, sit, p);
    });
}

ClipPtr BikeSit(const ClipInputs& in) {
    return Make("BikeSit", 2.0f, [in](const ClipSample& s, Pose& p) {
        BikeSeat(p, 0.0f, s.normalizedTime + shapes::Offset(s, in.cycleOffset));
    });
}

ClipPtr BikeLean(Lean lean) {
    const bool left = lean == Lean::Left;
    return Make(left ? "BikeLeanLeft" : "BikeLeanRight", 2.0f,
                [left](const ClipSample& s, Pose& p) {
                    BikeSeat(p, left ? -16.0f : 16.0f, s.normalizedTime);
                });
}

ClipPtr BikeDismount() {
    return Make("BikeDismount", 1.4f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        const float lift = Bump(t, 0.2f, 0.5f, 0.55f, 0.85f);
        BikeSeat(p, 0.0f, t);
        BlendToStanding(s, p, Ramp(t, 0.1f, 0.7f));
        p.AddTurn(kRightThigh, -45.0f * lift, 0.0f, 55.0f * lift);
        p.AddTurn(kRightShin, 60.0f * lift, 0.0f, 0.0f);
    });
}

ClipPtr CarEnter() {
    return Make("CarEnter", 2.0f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        const float duck = Bump(t, 0.2f, 0.55f, 0.85f, 1.0f);
        const float sit = Ramp(t, 0.8f, 1.0f);
        shapes::Relaxed(p, 0.0f);
        // A hand on the roof, head down under it, then into the seat.
        Trunk(p, kSpine, 28.0f * duck, -10.0f * duck);
        Trunk(p, kChest, 12.0f * duck);
        Trunk(p, kHead, 10.0f * duck);
        Limb(p, kLeftUpperArm, 100.0f * duck, 20.0f);
        Elbow(p, kLeftForearm, 30.0f);
        HipsAt(p, -0.15f * duck);
        Knee(p, kLeftShin, 30.0f * duck);
        Knee(p, kRightShin, 30.0f * duck);
        Pose& seated = *s.scratch;
        seated.Clear();
        CarSeat(seated, t);
        Pose::Blend(p, seated, sit, p);
    });
}

ClipPtr Drive(const ClipInputs& in) {
    return Make("Drive", 4.0f, [in](const ClipSample& s, Pose& p) {
        CarSeat(p, s.normalizedTime + shapes::Offset(s, in.cycleOffset));
    });
}

ClipPtr CarExit() {
    return Make("CarExit", 2.0f, [](const ClipSample& s, Pose& p) {
        const float t = s.normalizedTime;
        CarSeat(p, t);
        BlendToStanding(s, p, Ramp(t, 0.6f, 1.0f));
    });
}

}  // namespace content::clips

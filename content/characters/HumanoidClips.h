#pragma once

#include <memory>

#include "platform/anim/AnimationClip.h"

namespace content {

using ClipPtr = std::shared_ptr<const engine::AnimationClip>;

// The parameters of an animator that the clips read, by index (-1: not there, read as 0).
struct ClipInputs {
    int cycleOffset = -1;  // shifts looping idles so people side by side do not move as one
    int inputMagnitude = -1;
};

// The procedural clips of every person, posing the joints of HumanoidRig.h. Lengths are the
// clip's own; loops and speeds are the state's.
namespace clips {

// On foot.
ClipPtr Idle(const ClipInputs& in);    // breathing, weight shifting, a look around
ClipPtr Walk(const ClipInputs& in);    // 1.2 units a second
ClipPtr Run(const ClipInputs& in);     // 3 units a second
ClipPtr Sprint(const ClipInputs& in);  // 6 units a second, leaning in
ClipPtr Jump();                        // push off and tuck
ClipPtr Fall();                        // arms out, legs kicking
ClipPtr Land();                        // knees take the landing
ClipPtr Climb();                       // hands and feet alternate up a wall

// Fighting and powers.
ClipPtr Punch();  // alternates fists on each entry
ClipPtr Hit();
ClipPtr Death();     // buckles and falls forward, stays down
ClipPtr KnockOut();  // thrown on its back, stays down
ClipPtr ThrowRope();
ClipPtr Fly();       // arm ahead, legs trailing
ClipPtr ThrowIce();  // a two-handed push
ClipPtr EyeFire();   // a braced stance, the head held still
ClipPtr Aim();       // a gun held out with both hands
ClipPtr Shoot();     // the kick of one shot

// Waiting about.
ClipPtr Wave(const ClipInputs& in);
ClipPtr Talking(const ClipInputs& in);
ClipPtr Scream(const ClipInputs& in);
ClipPtr Cower(const ClipInputs& in);
ClipPtr Carried(const ClipInputs& in);  // riding piggyback on the hero
ClipPtr Charred();                      // a burnt body slumped on its knees

// The menu's display hero.
ClipPtr HeroIdle(const ClipInputs& in);
ClipPtr RopeSwing(const ClipInputs& in);
ClipPtr FlyUp();

// Riders.
ClipPtr HoverJump();  // from the ground on to the board, ending in the stance
ClipPtr HoverStand(const ClipInputs& in);
enum class Lean { Forward, Back, Left, Right };
ClipPtr HoverLean(Lean lean);
ClipPtr HoverThrowIce();
ClipPtr HoverJumpOff();
ClipPtr BikeMount();  // a leg swung over, ending seated
ClipPtr BikeSit(const ClipInputs& in);
ClipPtr BikeLean(Lean lean);  // Left or Right
ClipPtr BikeDismount();
ClipPtr CarEnter();  // at the door: a turn, a duck, then seated
ClipPtr Drive(const ClipInputs& in);
ClipPtr CarExit();

}  // namespace clips
}  // namespace content

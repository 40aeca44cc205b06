#pragma once

#include <memory>

#include "platform/anim/AnimatorController.h"

namespace content {

// How a person stands about when nothing else is going on: the state the controller starts
// in, with its parameter already set.
enum class Mood {
    Calm,     // "Idle" state; walks, runs and fights from there
    Talking,  // "Talking" true: chatting, for decoration
    Scream,   // "Scream" true: hands on the head
    Cower,    // "Cower" true: crouched, arms over the head
    Carried,  // "Carried" true: riding piggyback (the rescued man and girl on the hero)
    Aiming,   // "IsAiming" true: a gun held out (snipers, armed guards)
};

enum class RiderVehicle { HoverBoard, HoverBike, HoverCar };

// The controller of a person on foot: the hero and everyone in the city.
//
// Parameters (names as the game sets them):
//   floats   "InputHorizontal", "InputVertical", "InputMagnitude" (0..1 drives the idle,
//            walk and run blend: walk at 0.4, run at 1), "vertical" (0..1, a blend of idle
//            and walk on its own), "CycleOffset" (shifts the idles of people side by side)
//   bools    "IsGrounded" (starts true), "IsStrafing" (the eye-fire stance), "IsSprinting",
//            "IsClimbing", "isDead", "ThrowRope", "CanFly", "ThrowIce", "IsAiming", "Idle"
//            (waving at the hero), "Talking", "Scream", "Cower", "Carried", "KnockedOut"
//   triggers "Jump", "Punch" (alternating fists), "Death", "Shoot", "Hit"
// States: "Idle", "Locomotion" (walk/run blend), "Move" (idle/walk by "vertical"),
//   "Sprint", "Jump", "Fall", "Land", "Climb", "Punch", "Hit", "Death", "KnockOut",
//   "ThrowRope", "Fly", "ThrowIce", "EyeFire", "Aim", "Shoot", "Wave", "Talking",
//   "Scream", "Cower", "Carried".
// "Death" (trigger "Death" or "isDead") and "KnockOut" ("KnockedOut") end in a lying pose
// that stays; nothing but playing another state by name leaves them.
std::shared_ptr<engine::AnimatorController> BuildPersonController(Mood mood);

// The controllers of the riders, one per vehicle, starting on foot ("Idle") or, with
// `seated`, already riding (for figures shown on a prepared vehicle).
//   HoverBoard: bools "Jump" (on to the board), "Exit" (off it), "HoverForward",
//     "HoverBack", "HoverLeft", "HoverRight" (leans, at most one true), "ThrowIce";
//     states "Idle", "HoverJump", "HoverStand", "HoverForward", "HoverBack", "HoverLeft",
//     "HoverRight", "HoverThrowIce", "HoverJumpOff".
//   HoverBike: bools "Jump" (mounting), "Exit" (stepping off), "HoverLeft", "HoverRight";
//     states "Idle", "BikeMount", "BikeSit", "BikeLeanLeft", "BikeLeanRight", "BikeDismount".
//   HoverCar: bool "DriveCar" (in the car); states "Idle", "CarEnter" (2 s at the door),
//     "Drive", "CarExit" (2 s, ending on its feet).
// Each also has the float "CycleOffset".
std::shared_ptr<engine::AnimatorController> BuildRiderController(RiderVehicle vehicle, bool seated);

// The menu's display hero: "RopeSwing" (hanging from the rope, the start), "HeroIdle" (bool
// "Idle": standing on the stage) and "FlyUp" (bool "FlyUp": crouch and launch upwards).
std::shared_ptr<engine::AnimatorController> BuildMenuHeroController();

// A figure held in one pose (the burnt body: state "Charred").
std::shared_ptr<engine::AnimatorController> BuildCharredController();

}  // namespace content

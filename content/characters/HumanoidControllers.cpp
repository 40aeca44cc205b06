/*
 * Builds the state machines that pick which clip a figure plays: people on foot, riders of three
 * vehicles, the menu's hero and a burnt body held in one pose. Each starts with the joints and
 * then gets, as far as it has them, parameters, states with their clips, and transitions. That
 * order matters, because clips are handed parameter indices that must exist by then. States, flags
 * and transitions are tied together by plain strings, and several loops use one string as both
 * state and flag, so a rename has to reach every use.
 */
#include "content/characters/HumanoidControllers.h"

#include <string>
#include <vector>

#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidRig.h"

namespace content {
namespace {

using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::BlendMotion;

// Adds the joints in kHumanoidJointNames order, so a joint's index in the controller equals its
// HumanoidJoint value. The clips pose joints by that value; another order would turn the wrong
// limbs.
std::shared_ptr<AnimatorController> NewController(const char* name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    for (std::string_view joint : kHumanoidJointNames) {
        c->joints.emplace_back(joint);
    }
    return c;
}

// Declares bools that start clear, but for `set`, which starts set.
void Bools(AnimatorController& c, std::initializer_list<const char*> names,
           std::string_view set = {}) {
    for (const char* name : names) {
        // The comparison looks at the characters, not the pointers, so `set` may come from another
        // literal. A `set` that matches no listed name leaves all of them clear.
        c.AddParameter(name, AnimatorParameterType::Bool, set == name ? 1.0f : 0.0f);
    }
}

// Looks the indices up at the moment of the call, so the parameters have to be declared first. The
// rider and menu controllers declare no InputMagnitude, the case ClipInputs keeps -1 for.
ClipInputs Inputs(const AnimatorController& c) {
    return {c.ParameterIndex("CycleOffset"), c.ParameterIndex("InputMagnitude")};
}

// The state a mood starts in. The return after the switch treats a value outside the enum as calm.
const char* MoodState(Mood mood) {
    switch (mood) {
        case Mood::Calm:
            return "Idle";
        case Mood::Talking:
            return "Talking";
        case Mood::Scream:
            return "Scream";
        case Mood::Cower:
            return "Cower";
        case Mood::Carried:
            return "Carried";
        case Mood::Aiming:
            return "Aim";
    }
    return "Idle";
}

// Aiming is the one mood whose flag is spelled differently from its state. Calm would give "Idle",
// which is the flag for waving, so PersonParameters sorts Calm out before it asks.
const char* MoodParameter(Mood mood) {
    return mood == Mood::Aiming ? "IsAiming" : MoodState(mood);
}

void PersonParameters(AnimatorController& c, Mood mood) {
    for (const char* name :
         {"InputHorizontal", "InputVertical", "InputMagnitude", "vertical", "CycleOffset"}) {
        c.AddParameter(name, AnimatorParameterType::Float);
    }
    // Starts set because Idle leads to Fall when this is clear: a figure whose parameters nobody
    // has touched yet would otherwise begin by falling.
    c.AddParameter("IsGrounded", AnimatorParameterType::Bool, 1.0f);
    // The mood's flag starts set, so the mood is where the controller comes back to.
    const std::string_view moodFlag = mood == Mood::Calm ? "" : MoodParameter(mood);
    Bools(c,
          {"IsStrafing", "IsSprinting", "IsClimbing", "isDead", "ThrowRope", "CanFly", "ThrowIce",
           "IsAiming", "Idle", "Talking", "Scream", "Cower", "Carried", "KnockedOut"},
          moodFlag);
    for (const char* name : {"Jump", "Punch", "Death", "Shoot", "Hit"}) {
        c.AddParameter(name, AnimatorParameterType::Trigger);
    }
}

// Runs after PersonParameters, since the indices in `in` are fixed into the clips here. A trailing
// false marks a clip that plays once; such a state then ends by exit time or by its flag, or, like
// Death and KnockOut, keeps its last pose.
void PersonStates(AnimatorController& c) {
    const ClipInputs in = Inputs(c);
    c.AddState("Idle", clips::Idle(in));
    // The numbers are the InputMagnitude at which each clip plays in full: an input of 0.7 lies
    // halfway between the walk at 0.4 and the run at 1.0.
    c.AddBlendState("Locomotion", "InputMagnitude",
                    {BlendMotion{clips::Walk(in), 0.4f}, BlendMotion{clips::Run(in), 1.0f}});
    c.AddBlendState("Move", "vertical",
                    {BlendMotion{clips::Idle(in), 0.0f}, BlendMotion{clips::Walk(in), 1.0f}});
    c.AddState("Sprint", clips::Sprint(in));
    c.AddState("Jump", clips::Jump(), false);
    c.AddState("Fall", clips::Fall());
    c.AddState("Land", clips::Land(), false);
    c.AddState("Climb", clips::Climb());
    // Ties the pace of the climbing to the input, so the hands and feet move with the player's
    // push rather than at a fixed rate.
    c.SetSpeedParameter("Climb", "InputMagnitude");
    c.AddState("Punch", clips::Punch(), false);
    c.AddState("Hit", clips::Hit(), false);
    c.AddState("Death", clips::Death(), false);
    c.AddState("KnockOut", clips::KnockOut(), false);
    c.AddState("ThrowRope", clips::ThrowRope(), false);
    c.AddState("Fly", clips::Fly());
    c.AddState("ThrowIce", clips::ThrowIce(), false);
    c.AddState("EyeFire", clips::EyeFire());
    c.AddState("Aim", clips::Aim());
    c.AddState("Shoot", clips::Shoot(), false);
    c.AddState("Wave", clips::Wave(in));
    c.AddState("Talking", clips::Talking(in));
    c.AddState("Scream", clips::Scream(in));
    c.AddState("Cower", clips::Cower(in));
    c.AddState("Carried", clips::Carried(in));
}

void PersonTransitions(AnimatorController& c) {
    // From anywhere, first come first served: death, a knock-out, then the powers.
    c.AddAnyStateTransition("Death", 0.15f).If("Death");
    c.AddAnyStateTransition("Death", 0.15f).If("isDead");
    // Adds the condition that isDead is clear, so a flag left set on a dead person, such as
    // CanFly, does not pull the body back up. New transitions from anywhere belong behind this
    // guard too.
    const auto alive = [&c](const char* to, float fade) {
        return c.AddAnyStateTransition(to, fade).IfNot("isDead");
    };
    alive("KnockOut", 0.15f).If("KnockedOut");
    // KnockedOut is ruled out again here and in the lines below, as it stays set while the person
    // lies there and these flags may be set at the same time.
    alive("Climb", 0.2f).If("IsClimbing").IfNot("KnockedOut");
    alive("Fly", 0.2f).If("CanFly").IfNot("KnockedOut");
    alive("ThrowRope", 0.12f).If("ThrowRope").IfNot("CanFly").IfNot("KnockedOut");
    alive("ThrowIce", 0.12f).If("ThrowIce").IfNot("KnockedOut");
    alive("Hit", 0.05f).If("Hit").IfNot("KnockedOut");
    // The powers and the hit all come back through Idle, whose own transitions then lead on to
    // walking, sprinting, falling or the mood.
    c.AddTransition("Climb", "Idle", 0.2f).IfNot("IsClimbing");
    c.AddTransition("Fly", "Idle", 0.25f).IfNot("CanFly");
    c.AddTransition("ThrowRope", "Idle", 0.2f).IfNot("ThrowRope");
    c.AddTransition("ThrowIce", "Idle", 0.25f).IfNot("ThrowIce");
    // Hit is a trigger with no flag to wait on, so the end of the clip is what ends the state.
    c.AddTransition("Hit", "Idle", 0.2f).ExitTime(1.0f);

    // On the ground.
    for (const char* from : {"Idle", "Locomotion", "Move", "Sprint", "Aim"}) {
        // Aim may punch as well. The punch ends in Idle, which leads back to Aim while IsAiming is
        // set.
        c.AddTransition(from, "Punch", 0.08f).If("Punch");
    }
    for (const char* from : {"Idle", "Locomotion", "Move", "Sprint"}) {
        c.AddTransition(from, "Jump", 0.1f).If("Jump");
        c.AddTransition(from, "Fall", 0.3f).IfNot("IsGrounded");
    }
    // Sprint is not in this list: it has to drop to Locomotion before the person can aim, shoot or
    // take the eye-fire stance.
    for (const char* from : {"Idle", "Locomotion", "Move"}) {
        c.AddTransition(from, "Sprint", 0.2f).If("IsSprinting");
        c.AddTransition(from, "EyeFire", 0.15f).If("IsStrafing");
        c.AddTransition(from, "Aim", 0.2f).If("IsAiming");
        c.AddTransition(from, "Shoot", 0.05f).If("Shoot");
    }
    c.AddTransition("Idle", "Locomotion", 0.2f).Greater("InputMagnitude", 0.1f);
    c.AddTransition("Idle", "Move", 0.2f).Greater("vertical", 0.1f);
    // The way back sits below the way in (0.1) so that an input hovering near the limit does not
    // flicker between states: 0.09 starts no walk from Idle, yet keeps one that is under way. The
    // pair for "vertical" works alike, with 0.1 and 0.05.
    c.AddTransition("Locomotion", "Idle", 0.25f).Less("InputMagnitude", 0.08f);
    c.AddTransition("Move", "Idle", 0.25f).Less("vertical", 0.05f);
    c.AddTransition("Sprint", "Locomotion", 0.25f).IfNot("IsSprinting");

    // IsGrounded can still be set as the jump begins, so landing is not considered until half the
    // clip, about 0.23 s of its 0.45 s. A jump still in the air at the end of the clip goes on to
    // Fall.
    c.AddTransition("Jump", "Land", 0.1f).ExitTime(0.5f).If("IsGrounded");
    c.AddTransition("Jump", "Fall", 0.2f).ExitTime(1.0f);
    c.AddTransition("Fall", "Land", 0.08f).If("IsGrounded");
    c.AddTransition("Land", "Jump", 0.1f).If("Jump");
    // With input held, the landing is cut short halfway, after 0.2 s of its 0.4 s; without it the
    // clip plays out and ends in Idle.
    c.AddTransition("Land", "Locomotion", 0.2f).ExitTime(0.5f).Greater("InputMagnitude", 0.1f);
    c.AddTransition("Land", "Idle", 0.2f).ExitTime(1.0f);

    // A further punch waits for 55% of the current one, then enters the state afresh, and it is
    // the entry that swaps the fist.
    c.AddTransition("Punch", "Punch", 0.08f).ExitTime(0.55f).If("Punch");
    c.AddTransition("Punch", "Idle", 0.2f).ExitTime(1.0f);
    c.AddTransition("EyeFire", "Idle", 0.2f).IfNot("IsStrafing");
    c.AddTransition("Aim", "Idle", 0.25f).IfNot("IsAiming");
    c.AddTransition("Aim", "Shoot", 0.04f).If("Shoot");
    c.AddTransition("Shoot", "Shoot", 0.03f).ExitTime(0.5f).If("Shoot");
    // With IsAiming set, this and the next transition both hold at the end of the clip, so the one
    // with the extra condition is listed first.
    c.AddTransition("Shoot", "Aim", 0.1f).ExitTime(1.0f).If("IsAiming");
    c.AddTransition("Shoot", "Idle", 0.2f).ExitTime(1.0f);

    // Waiting about: each flag leads in from standing and back out.
    for (const char* mood : {"Talking", "Scream", "Cower", "Carried"}) {
        c.AddTransition("Idle", mood, 0.3f).If(mood);
        c.AddTransition(mood, "Idle", 0.3f).IfNot(mood);
    }
    // The bool "Idle" stands for waving, not for the state of the same name: setting it leads from
    // standing into Wave, clearing it leads back.
    c.AddTransition("Idle", "Wave", 0.3f).If("Idle");
    c.AddTransition("Wave", "Idle", 0.3f).IfNot("Idle");
}

// Jump, Exit and ThrowIce are bools here, not triggers, so they can stay set across several
// states. Mounting therefore also asks for Exit to be clear; otherwise a rider who has just
// stepped off with Jump still set would hop straight back on.
void RiderTransitionsOnBoard(AnimatorController& c) {
    c.AddTransition("Idle", "HoverJump", 0.1f).If("Jump").IfNot("Exit");
    c.AddTransition("HoverJump", "HoverStand", 0.15f).ExitTime(1.0f);
    const char* leans[] = {"HoverForward", "HoverBack", "HoverLeft", "HoverRight"};
    for (const char* riding :
         {"HoverStand", "HoverForward", "HoverBack", "HoverLeft", "HoverRight"}) {
        c.AddTransition(riding, "HoverJumpOff", 0.1f).If("Exit");
        c.AddTransition(riding, "HoverThrowIce", 0.1f).If("ThrowIce");
        for (const char* lean : leans) {
            // Skips the lean the rider is already in. The others are reached directly, so going
            // from left to right need not pass through HoverStand.
            if (std::string_view(lean) != riding) {
                c.AddTransition(riding, lean, 0.2f).If(lean);
            }
        }
        // A lean shares its name with its flag, so `riding` serves as both; HoverStand has no such
        // flag to test.
        if (std::string_view(riding) != "HoverStand") {
            c.AddTransition(riding, "HoverStand", 0.25f).IfNot(riding);
        }
    }
    c.AddTransition("HoverThrowIce", "HoverStand", 0.25f).IfNot("ThrowIce");
    c.AddTransition("HoverThrowIce", "HoverJumpOff", 0.1f).If("Exit");
    c.AddTransition("HoverJumpOff", "Idle", 0.1f).ExitTime(1.0f);
}

void RiderTransitionsOnBike(AnimatorController& c) {
    c.AddTransition("Idle", "BikeMount", 0.1f).If("Jump").IfNot("Exit");
    c.AddTransition("BikeMount", "BikeSit", 0.1f).ExitTime(1.0f);
    for (const char* riding : {"BikeSit", "BikeLeanLeft", "BikeLeanRight"}) {
        c.AddTransition(riding, "BikeDismount", 0.15f).If("Exit");
    }
    c.AddTransition("BikeSit", "BikeLeanLeft", 0.2f).If("HoverLeft");
    c.AddTransition("BikeSit", "BikeLeanRight", 0.2f).If("HoverRight");
    // The check on HoverLeft settles the case of both flags being set: the left lean stays, and
    // the right lean goes over to the left. Without it the rider would swing between the two for
    // as long as both were held.
    c.AddTransition("BikeLeanLeft", "BikeLeanRight", 0.25f).If("HoverRight").IfNot("HoverLeft");
    c.AddTransition("BikeLeanRight", "BikeLeanLeft", 0.25f).If("HoverLeft");
    c.AddTransition("BikeLeanLeft", "BikeSit", 0.25f).IfNot("HoverLeft");
    c.AddTransition("BikeLeanRight", "BikeSit", 0.25f).IfNot("HoverRight");
    c.AddTransition("BikeDismount", "Idle", 0.1f).ExitTime(1.0f);
}

// One bool drives both ways. The two transitions between CarEnter and CarExit have no exit time,
// so a change of mind halfway turns the driver round at once instead of finishing the clip first.
void RiderTransitionsInCar(AnimatorController& c) {
    c.AddTransition("Idle", "CarEnter", 0.1f).If("DriveCar");
    c.AddTransition("CarEnter", "Drive", 0.1f).ExitTime(1.0f);
    c.AddTransition("CarEnter", "CarExit", 0.2f).IfNot("DriveCar");
    c.AddTransition("Drive", "CarExit", 0.1f).IfNot("DriveCar");
    c.AddTransition("CarExit", "CarEnter", 0.2f).If("DriveCar");
    c.AddTransition("CarExit", "Idle", 0.1f).ExitTime(1.0f);
}

}  // namespace

std::shared_ptr<AnimatorController> BuildPersonController(Mood mood) {
    auto c = NewController("Person");
    PersonParameters(*c, mood);
    PersonStates(*c);
    PersonTransitions(*c);
    // Has to agree with the flag set in PersonParameters. A person starting in Cower with "Cower"
    // clear would leave for Idle straight away.
    c->SetDefaultState(MoodState(mood));
    return c;
}

std::shared_ptr<AnimatorController> BuildRiderController(RiderVehicle vehicle, bool seated) {
    auto c = NewController(vehicle == RiderVehicle::HoverBoard  ? "BoardRider"
                           : vehicle == RiderVehicle::HoverBike ? "BikeRider"
                                                                : "CarDriver");
    // Declared before Inputs is called, since the idles take its index from there.
    c->AddParameter("CycleOffset", AnimatorParameterType::Float);
    const ClipInputs in = Inputs(*c);
    switch (vehicle) {
        case RiderVehicle::HoverBoard:
            Bools(*c, {"Jump", "Exit", "HoverForward", "HoverBack", "HoverLeft", "HoverRight",
                       "ThrowIce"});
            c->AddState("Idle", clips::Idle(in));
            c->AddState("HoverJump", clips::HoverJump(), false);
            c->AddState("HoverStand", clips::HoverStand(in));
            c->AddState("HoverForward", clips::HoverLean(clips::Lean::Forward));
            c->AddState("HoverBack", clips::HoverLean(clips::Lean::Back));
            c->AddState("HoverLeft", clips::HoverLean(clips::Lean::Left));
            c->AddState("HoverRight", clips::HoverLean(clips::Lean::Right));
            c->AddState("HoverThrowIce", clips::HoverThrowIce(), false);
            c->AddState("HoverJumpOff", clips::HoverJumpOff(), false);
            RiderTransitionsOnBoard(*c);
            // No flag has to go with a seated start on the board or the bike: their riding states
            // are left when Exit is set, not when something is cleared.
            c->SetDefaultState(seated ? "HoverStand" : "Idle");
            break;
        case RiderVehicle::HoverBike:
            Bools(*c, {"Jump", "Exit", "HoverLeft", "HoverRight"});
            c->AddState("Idle", clips::Idle(in));
            c->AddState("BikeMount", clips::BikeMount(), false);
            c->AddState("BikeSit", clips::BikeSit(in));
            c->AddState("BikeLeanLeft", clips::BikeLean(clips::Lean::Left));
            c->AddState("BikeLeanRight", clips::BikeLean(clips::Lean::Right));
            c->AddState("BikeDismount", clips::BikeDismount(), false);
            RiderTransitionsOnBike(*c);
            c->SetDefaultState(seated ? "BikeSit" : "Idle");
            break;
        case RiderVehicle::HoverCar:
            // Drive is left as soon as DriveCar is clear, so a seated driver needs it set from the
            // start or would climb out at once.
            Bools(*c, {"DriveCar"}, seated ? "DriveCar" : "");
            c->AddState("Idle", clips::Idle(in));
            c->AddState("CarEnter", clips::CarEnter(), false);
            c->AddState("Drive", clips::Drive(in));
            c->AddState("CarExit", clips::CarExit(), false);
            RiderTransitionsInCar(*c);
            c->SetDefaultState(seated ? "Drive" : "Idle");
            break;
    }
    return c;
}

std::shared_ptr<AnimatorController> BuildMenuHeroController() {
    auto c = NewController("MenuHero");
    c->AddParameter("CycleOffset", AnimatorParameterType::Float);
    Bools(*c, {"Idle", "FlyUp"});
    const ClipInputs in = Inputs(*c);
    // No default state is set in this function; RopeSwing, the start named in the header, is the
    // first state added and should stay first.
    c->AddState("RopeSwing", clips::RopeSwing(in));
    c->AddState("HeroIdle", clips::HeroIdle(in));
    c->AddState("FlyUp", clips::FlyUp(), false);
    c->AddAnyStateTransition("FlyUp", 0.15f).If("FlyUp");
    c->AddTransition("RopeSwing", "HeroIdle", 0.35f).If("Idle");
    c->AddTransition("HeroIdle", "RopeSwing", 0.2f).IfNot("Idle");
    // Both ways out need FlyUp clear. This one also asks for Idle and is listed ahead of the
    // looser one, so a hero on the stage returns to standing, not to the rope.
    c->AddTransition("FlyUp", "HeroIdle", 0.2f).IfNot("FlyUp").If("Idle");
    c->AddTransition("FlyUp", "RopeSwing", 0.2f).IfNot("FlyUp");
    return c;
}

std::shared_ptr<AnimatorController> BuildCharredController() {
    auto c = NewController("Charred");
    c->AddState("Charred", clips::Charred());
    return c;
}

}  // namespace content

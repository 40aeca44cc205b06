/*
 * Carries out the hero's three attacks as coroutines that play through the pilot's hands: ice
 * throw, eye beam and punches. Each loops until Done reports the target dealt with or the time
 * runs out, closing the distance first, then turning the view, then pressing the button. Targets
 * can vanish while a coroutine waits, so Done is asked again at the top of each pass before the
 * target is dereferenced. The ice throw also uses a Tracker to lead moving targets. A loop that
 * runs out of time with the target still standing leaves a note for diagnosis.
 */
#include "autopilot/Attacks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "autopilot/Aim.h"
#include "autopilot/CityMap.h"
#include "autopilot/Pilot.h"
#include "autopilot/Travel.h"
#include "autopilot/Walk.h"
#include "core/GameLayers.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/HelicopterIce.h"
#include "freezing/PropsIce.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "missions/DestroyGameObject.h"
#include "missions/DestroyHuman.h"
#include "missions/StopFire.h"
#include "platform/kits/KnockOutTarget.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace autopilot {
namespace {

using engine::GameObject;
using engine::Vector3;

// Kept below the ray's real reach, which leaves a margin for a target that moves off before the
// ray leaves.
constexpr float kIceRange = 42.0f;   // the ice ray reaches 50 m from the view
constexpr float kBeamRange = 85.0f;  // the beam's ray reaches 100 m
constexpr double kIceDelay = 0.9;    // from the press to the ray
constexpr float kPunchReach = 1.25f;
// Least time in seconds between two punches.
constexpr double kPunchEvery = 0.55;
// The hero's own rays pass through the hero.
constexpr engine::LayerMask kHeroRays =
    engine::Physics::DefaultRaycastLayers & ~engine::LayerMask::Layer(game::layers::Player);

// Climbs from the object hit through its parents, so a hit on a child collider, such as a limb or
// a door, counts as the target. A null hit gives false.
bool IsPartOf(const GameObject* hit, const GameObject& target) {
    for (const engine::Transform* t = hit != nullptr ? hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (t->gameObject() == &target) {
            return true;
        }
    }
    return false;
}

// Whether a ray from the aiming view to the target's middle meets the target first.
bool InSight(Pilot& p, const GameObject& target, float range) {
    const engine::ThirdPersonCamera* camera = p.eyes.AimCamera();
    if (camera == nullptr) {
        return false;
    }
    const Vector3 from = camera->transform()->position();
    const Vector3 to = MiddleOf(target) - from;
    if (to.magnitude() > range) {
        return false;
    }
    engine::RaycastHit hit;
    // A ray that meets nothing counts as out of sight, so a target needs a collider on one of the
    // kHeroRays layers to be seen.
    if (!engine::Physics::Raycast(p.runtime, from, to.normalized(), hit, range, kHeroRays)) {
        return false;
    }
    return IsPartOf(hit.gameObject(), target);
}

// Walks towards the target for a few seconds (it may move), to get it in range and in sight.
Task CloseIn(Pilot& p, const Target& target, float within) {
    // The result tells whether the walk worked, not whether the target is now in range. The attack
    // loops ignore it and test range and sight again.
    if (!target) {
        co_return false;
    }
    // In range but out of sight: nearer still, to see round what is in the way.
    const float distance = FlatDistance(target->transform()->position(), p.eyes.PlayerPosition());
    // With within at 12, a target 30 m off is approached to 12 m, one 8 m off but hidden to 4 m,
    // and one 2 m off to 1.5 m.
    const float arrive = distance > within ? within : std::max(1.5f, distance * 0.5f);
    const content::CityLayout* city = p.eyes.City();
    const bool onARoof = city != nullptr && RoofUnder(*city, p.eyes.PlayerPosition(), 2.5f);
    if (onARoof && !CanWalkTo(p, target->transform()->position(), arrive)) {
        // Down from the roof (or across) towards it first.
        ReachOptions reach;
        reach.arrive = arrive;
        reach.seconds = 20.0;
        co_await Reach(p, target->transform()->position(), reach);
        // Gives up a frame even if Reach ended at once, since the callers loop straight back here
        // and would otherwise spin without game time moving on.
        co_await NextFrame();
        co_return true;
    }
    WalkOptions walk;
    walk.arrive = arrive;
    walk.partial = true;
    // Kept short so that the caller soon looks again at where a moving target has gone.
    walk.seconds = 3.0;
    if (co_await WalkTo(p, target->transform()->position(), walk)) {
        co_await NextFrame();
        co_return true;
    }
    // No way on the mesh (or not from here): push straight at it for a moment.
    if (target) {
        co_await WalkStraight(p, target->transform()->position() - p.eyes.PlayerPosition(), 0.5);
    }
    co_return false;
}

// What the middle of the aiming view looks at within `range`, or null.
const GameObject* AimedAt(Pilot& p, float range) {
    const engine::ThirdPersonCamera* camera = p.eyes.AimCamera();
    engine::RaycastHit hit;
    if (camera == nullptr ||
        !engine::Physics::Raycast(p.runtime, camera->transform()->position(),
                                  camera->transform()->forward(), hit, range, kHeroRays)) {
        return nullptr;
    }
    return hit.gameObject();
}

void NoteGivingUp(Pilot& p, const char* skill, const Target& target, double seconds) {
    // Looks further than either attack range, so the note can name whatever the view rested on
    // even when that was out of reach.
    const GameObject* aimed = AimedAt(p, 100.0f);
    std::string where;
    if (target) {
        const Vector3 off = MiddleOf(*target) - p.eyes.PlayerPosition();
        char text[96];
        std::snprintf(text, sizeof text, " %.0f m away, %.0f m up", Flat(off).magnitude(), off.y);
        where = text;
    }
    p.Note(std::string(skill) + ": " + (target ? target->name : std::string("?")) + where +
           " still stands after " + std::to_string(static_cast<int>(seconds)) +
           " s; the aim is on " + (aimed != nullptr ? aimed->name : std::string("nothing")));
}

// Blocks attacks while the hero climbs, is on the rope or flies. With no rope component present,
// only the climbing test applies.
bool HeroCanAttack(const Pilot& p) {
    const game::GlacivarPlayer* hero = p.eyes.Hero();
    const game::Player* rope = game::Player::Instance;
    return hero != nullptr && !hero->IsInclimb &&
           (rope == nullptr || (!rope->SetRope && !rope->IsInFlying));
}

}  // namespace

Vector3 MiddleOf(const GameObject& target) {
    for (const engine::Collider* c : target.GetComponentsInChildren<engine::Collider>()) {
        if (!c->isTrigger) {
            // The collider's center is in local space, so it goes through that collider's own
            // transform. The first collider that is not a trigger decides.
            return c->transform()->TransformPoint(c->center);
        }
    }
    return target.transform()->position() + Vector3(0.0f, 0.9f, 0.0f);
}

void Tracker::Observe(const Vector3& position, double time) {
    // The first sample only records a position, since lastTime_ starts at -1. Two samples in the
    // same frame are not divided, which would give an infinite speed.
    if (lastTime_ >= 0.0 && time > lastTime_ + 1e-4) {
        const Vector3 now = (position - last_) / static_cast<float>(time - lastTime_);
        // Blends in 30 percent of the newest speed to smooth out jitter: a target that goes from
        // rest to 10 m/s reads as 3, then 5.1, and so on.
        velocity_ = Vector3::Lerp(velocity_, now, 0.3f);
    }
    last_ = position;
    lastTime_ = time;
}

// The first ice component found on the target or its parents decides, in the order car, person,
// helicopter. Its canFreezeNow flag is read here as already frozen.
bool Frozen(const GameObject& target) {
    if (const auto* car = target.GetComponentInParent<game::CarIce>()) {
        return car->canFreezeNow;
    }
    if (const auto* person = target.GetComponentInParent<game::CharacterIce>()) {
        return person->canFreezeNow;
    }
    if (const auto* helicopter = target.GetComponentInParent<game::HelicopterIce>()) {
        return helicopter->canFreezeNow;
    }
    return false;
}

bool Done(const Target& target) {
    const GameObject* t = target.get();
    // Null, inactive and about to be destroyed all count as done. A caller that gets false may
    // therefore dereference the target until its next co_await.
    if (t == nullptr || t->pendingDestroy() || !t->activeInHierarchy()) {
        return true;
    }
    if (Frozen(*t)) {
        return true;
    }
    if (const auto* wreck = t->GetComponentInParent<game::DestroyGameObject>();
        wreck != nullptr && wreck->isDestroyed) {
        return true;
    }
    if (const auto* burn = t->GetComponentInParent<game::DestroyHuman>();
        burn != nullptr && burn->IsFired) {
        return true;
    }
    if (const auto* fire = t->GetComponentInParent<game::StopFire>();
        fire != nullptr && (!fire->fire || !fire->fire->activeInHierarchy())) {
        return true;  // put out
    }
    // Something with no component that records an end counts as unfinished for as long as it
    // exists and is active.
    const auto* knock = t->GetComponentInParent<engine::KnockOutTarget>();
    return knock != nullptr && knock->isKnockedOut();
}

Task IceThrowAt(Pilot& p, Target target, double seconds) {
    const double deadline = p.Time() + seconds;
    Tracker track;
    while (p.Time() < deadline) {
        if (Done(target)) {
            co_return true;
        }
        const game::GlacivarPlayer* hero = p.eyes.Hero();
        if (hero == nullptr) {
            co_return false;
        }
        // Sampled before the sight test, so the speed estimate keeps going while the target is
        // hidden.
        track.Observe(MiddleOf(*target), p.Time());
        if (!InSight(p, *target, kIceRange)) {
            co_await CloseIn(p, target, 12.0f);
            continue;
        }
        const Vector3 now = MiddleOf(*target);
        // The order matters: TurnTowards comes last, so the view turns only when a throw is
        // allowed. It leads by the speed times 0.9 s, so a target moving at 5 m/s is aimed at 4.5
        // m ahead, and the throw waits until the error is within 0.6 degrees.
        if (!hero->CanThrowIce || !HeroCanAttack(p) || !p.hands.Showing("IceThrow") ||
            TurnTowards(p, now + track.velocity() * static_cast<float>(kIceDelay)) > 0.6f) {
            co_await NextFrame();
            continue;
        }
        // Throw, and keep the view on where the target will be when the ice leaves.
        p.hands.Hold("IceThrow");
        // The button must stay down for a frame to be seen as a press.
        co_await NextFrame();
        p.hands.Let("IceThrow");
        // The press began a frame ago, so a sixtieth of a second has already passed of the delay.
        const double ray = p.Time() + kIceDelay - 1.0 / 60.0;
        while (p.Time() < ray + 0.15 && target) {
            track.Observe(MiddleOf(*target), p.Time());
            // The lead shrinks as the ray comes nearer and stays at zero for the 0.15 s after it,
            // when the view follows the target itself.
            const float ahead = static_cast<float>(std::max(0.0, ray - p.Time()));
            TurnTowards(p, MiddleOf(*target) + track.velocity() * ahead, 6.0f);
            co_await NextFrame();
        }
        // Gives the hit time to take effect before Done is asked, or a second throw could start at
        // a target already struck.
        co_await Wait(p, 0.2);
    }
    if (!Done(target)) {
        NoteGivingUp(p, "ice", target, seconds);
    }
    co_return Done(target);
}

Task BeamAt(Pilot& p, Target target, double seconds) {
    const double deadline = p.Time() + seconds;
    int inSight = 0;
    int beaming = 0;
    int tired = 0;
    while (p.Time() < deadline) {
        if (Done(target)) {
            break;
        }
        const game::GlacivarPlayer* hero = p.eyes.Hero();
        if (hero == nullptr) {
            // Leaves by break rather than by returning, so that the release after the loop still
            // lets go of the button.
            break;
        }
        if (!InSight(p, *target, kBeamRange)) {
            // Walking needs the beam off; it is pressed again once the target is back in sight.
            p.hands.Let("EyeBeam");
            co_await CloseIn(p, target, 20.0f);
            continue;
        }
        // These three counts only feed the note written on failure and steer nothing.
        ++inSight;
        beaming += hero->IsSetEyeFire ? 1 : 0;
        tired += hero->CanThrowFire ? 0 : 1;
        const float error = TurnTowards(p, MiddleOf(*target), 8.0f);
        const bool standing = hero->controller && hero->controller->isGrounded;
        if (!p.hands.Holding("EyeBeam")) {
            // The button goes down only with the aim within a degree, the hero on the ground and
            // stamina left, so the beam does not start off target.
            if (error < 1.0f && standing && hero->CanThrowFire && HeroCanAttack(p) &&
                p.hands.Showing("EyeBeam")) {
                p.hands.Hold("EyeBeam");
            }
        } else if (!hero->IsSetEyeFire) {
            p.hands.Let("EyeBeam");  // refused, or out of stamina: let go and try again
        }
        co_await NextFrame();
    }
    if (!Done(target)) {
        NoteGivingUp(p, "beam", target, seconds);
        p.Note("beam: in sight " + std::to_string(inSight) + " frames, the beam on " +
               std::to_string(beaming) + ", no stamina for it " + std::to_string(tired));
    }
    p.hands.Let("EyeBeam");
    co_return Done(target);
}

Task PunchOut(Pilot& p, Target person, double seconds) {
    const double deadline = p.Time() + seconds;
    // Far enough in the past that the first punch need not wait out the interval.
    double lastPunch = -1e9;
    while (p.Time() < deadline) {
        if (Done(person)) {
            co_return true;
        }
        const game::GlacivarPlayer* hero = p.eyes.Hero();
        if (hero == nullptr) {
            co_return false;
        }
        const Vector3 at = hero->transform()->position();
        const Vector3 them = person->transform()->position();
        const Vector3 off = Flat(them - at);
        if (off.magnitude() > kPunchReach) {
            // Beyond 6 m a path is planned. From there to punching reach the stick is simply
            // pushed towards the person, which follows someone moving more closely.
            if (off.magnitude() > 6.0f) {
                co_await CloseIn(p, person, kPunchReach);
                continue;
            }
            // Turns only towards their bearing, with a fixed slight downward tilt, since a punch
            // depends on the hero's facing and not on the crosshair.
            TurnToYaw(p, AnglesOf(off).yaw, 10.0f, 6.0f);
            p.hands.Move(StickFor(p, off));
            co_await NextFrame();
            continue;
        }
        // Face them (a light push turns the hero), then punch.
        TurnToYaw(p, AnglesOf(off).yaw, 10.0f, 6.0f);
        const engine::Vector2 stick = StickFor(p, off);
        // Six percent of the stick, enough to turn the hero without walking into the person.
        p.hands.Move({stick.x * 0.06f, stick.y * 0.06f});
        const float facing = Vector3::Angle(p.eyes.PlayerFacing(), off);
        if (facing < 25.0f && p.Time() - lastPunch > kPunchEvery) {
            p.hands.Hold("Punch");
            co_await NextFrame();
            p.hands.Let("Punch");
            lastPunch = p.Time();
            // The punch has already used up a frame, so the wait below is skipped.
            continue;
        }
        co_await NextFrame();
    }
    if (!Done(person)) {
        NoteGivingUp(p, "punch", person, seconds);
    }
    co_return Done(person);
}

}  // namespace autopilot

#pragma once

#include <string>
#include <vector>

#include "autopilot/Attacks.h"

namespace engine {
class GameObject;
}

namespace autopilot {

class MissionWatch;
class Pilot;

// What a mission's piece asks of the player, as a player tells it from the screen: a marker to
// go to, a coin, a vehicle to ride or a bay to park in, or something to stop and the way that
// stops it (the briefing names it; the autopilot reads it off the piece).
enum class TargetKind {
    Place,         // go there (the arrow's target that is nothing else)
    Checkpoint,    // tag "CheckPoint": go through it
    Coin,          // tag "Coin": go through it
    Vehicle,       // a parked board, bike or car: get on
    Parking,       // tag "Parking": drive the vehicle ridden into it
    Fire,          // a fire to put out with the ice
    PunchPerson,   // a person the mission counts when knocked out
    BurnPerson,    // a person the beam burns
    Person,        // any other person: ice (punches when the ice does not take)
    Car,           // a car to freeze, wreck or ram
    Helicopter,    // a helicopter to freeze or wreck
    Destructible,  // something the beam blows up
    Bomb,          // a bomb: the beam or a rope on it kills the hero; left alone
};
const char* ToString(TargetKind kind);

TargetKind KindOf(const engine::GameObject& object);
// Whether the kind is dealt with by going there (a place, checkpoint, coin, vehicle or bay).
bool IsPlaceKind(TargetKind kind);

// The live pieces of the mission that ask for something (not done yet, bombs left out),
// nearest to the player first; coins only when `coins`.
std::vector<Target> MissionTargets(Pilot& p, bool coins = false);

// What to do next: the arrow's target while it shows something live, else the nearest live
// piece of the mission, else the nearest coin in play within `coinRadius`; null when there is
// nothing. Pieces in `skip` are passed over.
Target NextObjective(Pilot& p, MissionWatch& watch, const std::vector<Target>& skip = {},
                     float coinRadius = 300.0f);

}  // namespace autopilot

#pragma once

#include <optional>

#include "autopilot/Task.h"
#include "platform/runtime/Vector3.h"

namespace content {
struct Building;
}
namespace engine {
class GameObject;
}

namespace autopilot {

class Pilot;

// Whether a rope thrown now would go: the rope bar above its floor, the last throw over, no
// ice throw under way, the hero standing or hanging on a wall.
bool RopeReady(const Pilot& p);
// The rope's reach (the rope's own setting), 0 without a rope.
float RopeReach(const Pilot& p);

// What a rope thrown along the view now would catch: the point and the object, or nothing.
struct RopeCatch {
    engine::Vector3 point;
    engine::Vector3 normal;
    engine::GameObject* object = nullptr;
};
std::optional<RopeCatch> RopeWouldCatch(Pilot& p);

// Where a rope flight from `feet` to `hit` ends: the flight moves `step` metres a physics
// step and stops at the first step that leaves it less than a metre short.
engine::Vector3 FlightEnd(const engine::Vector3& feet, const engine::Vector3& hit, float step);

struct RopeThrow {
    float slack = 2.0f;    // the rope must catch within this distance of the aimed point
    double seconds = 8.0;  // waiting for the rope to be ready, and aiming
    // Above zero: the rope goes to a wall whose top is this high, and the hero must end the
    // flight close enough to it to grab it (the hero first steps back or forth to a spot from
    // which the flight ends at the right gap).
    float wallTop = 0.0f;
};

// Aims at `point`, waits until the rope can go, throws it and keeps the aim through the
// throw's wind-up, then waits for the flight to end. False when the rope would not catch
// within `slack` metres of the point, or it missed, or no throw went in time.
Task ThrowRopeAt(Pilot& p, engine::Vector3 point, RopeThrow how = {});

// Hanging on a wall: pushes up the wall and over its top edge. False when the hero is still on
// the wall after `seconds`.
Task ClimbOver(Pilot& p, double seconds = 20.0);

// A point to throw the rope at that brings the hero onto the roof of `building`, seen from
// where the hero is now: the roof itself when the hero is above it, else a wall facing the
// hero just below the roof's edge. Nothing when none is in reach and in sight.
std::optional<engine::Vector3> RopeSpotOnto(Pilot& p, const content::Building& building,
                                            const engine::Vector3& near);

// Onto the roof of `building` (near `near`, a point on it): throws the rope from where the hero
// stands, or first walks to a spot in front of the building from which a wall below the edge
// is in reach and in sight, then climbs over the edge. Rope across from another roof the same
// way. False when the hero is not on that roof in the end.
Task RopeOntoRoof(Pilot& p, const content::Building* building, engine::Vector3 near,
                  double seconds = 60.0);

}  // namespace autopilot

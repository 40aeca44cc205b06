#pragma once

#include <vector>

#include "autopilot/Task.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace autopilot {

class Pilot;

struct WalkOptions {
    float arrive = 1.0f;    // done within this distance on the ground (metres)
    bool sprint = true;     // hold the sprint control on long stretches
    bool partial = false;   // walk to the nearest reachable point when the goal is out of reach
    double seconds = 90.0;  // give up after this much game time
};

// A path on the navigation mesh from the player to `to` (its corners, the start first), or
// empty when either end is off the mesh. `reaches` says whether it ends at `to` itself.
std::vector<engine::Vector3> PlanPath(Pilot& p, const engine::Vector3& from,
                                      const engine::Vector3& to, bool* reaches = nullptr);

// Whether the hero can walk from where it is to `to` (the mesh joins them).
bool CanWalkTo(Pilot& p, const engine::Vector3& to, float arrive = 1.5f);

// The movement stick that walks the hero the world way `direction` under the aiming view.
engine::Vector2 StickFor(const Pilot& p, const engine::Vector3& direction);

// Walks (and sprints) along the mesh to `to`, the view swinging round to the way ahead; jumps
// over what the hero runs into, backs off and plans again when it stops getting anywhere, and
// lets go of a wall it grabbed by mistake. False when `to` is out of reach on foot or the
// time is up.
Task WalkTo(Pilot& p, engine::Vector3 to, WalkOptions options = {});

// Walks straight the world way `direction` for `seconds` (off a roof edge, into a wall).
Task WalkStraight(Pilot& p, engine::Vector3 direction, double seconds, bool sprint = false);

}  // namespace autopilot

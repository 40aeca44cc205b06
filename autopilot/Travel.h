#pragma once

#include "autopilot/Task.h"
#include "platform/runtime/Vector3.h"

namespace autopilot {

class Pilot;

struct ReachOptions {
    float arrive = 1.0f;     // done within this distance on the ground
    double seconds = 120.0;  // give up after this much game time
};

// Gets the hero on foot to a point anywhere in the city the way a player would: walks when
// the ground joins them, ropes onto a roof (or across from another one) when the point is up
// on it, and walks off the edge of a roof towards a point below. False when it could not.
Task Reach(Pilot& p, engine::Vector3 point, ReachOptions options = {});

// From a roof down to the ground on the side nearest `towards`: walks to the edge and steps
// off where the ground below is dry and walkable. Up on something that is not a roof (a
// crown, a sign) it walks off towards `towards`.
Task GetDown(Pilot& p, engine::Vector3 towards);

// Up on something that is not a roof of the map (a sign on a facade, a ledge, a crown) with
// no walkable ground under the feet: walks off it towards `towards` and lands. True when the
// hero stands lower (or was on walkable ground already).
Task StepOffTheTop(Pilot& p, engine::Vector3 towards);

}  // namespace autopilot

#pragma once

#include <string>

#include "autopilot/Task.h"

namespace autopilot {

class MissionWatch;
class Pilot;

// Checkpoints in order: goes to what the guidance arrow points at, on foot, by rope or down
// from a roof, and on to the next one as the arrow moves on, until the arrow is gone or the
// mission is over. False when one could not be reached in `seconds`.
Task ReachCheckpoints(Pilot& p, MissionWatch& watch, double seconds = 600.0);

// Coins on foot: walks through the nearest coin in play (tag "Coin") and on, until none is
// left within `radius` of the hero or `seconds` are up.
Task CollectCoinsOnFoot(Pilot& p, MissionWatch& watch, float radius = 150.0f,
                        double seconds = 300.0);

}  // namespace autopilot

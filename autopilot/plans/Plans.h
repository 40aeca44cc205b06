#pragma once

// The missions' own plans (see autopilot/MissionPlans.h for how to add one).
#include "autopilot/MissionPlans.h"

namespace autopilot {

Task PlayMission01(Pilot& p, MissionWatch& watch);

// The guided tutorial: the map, the checkpoint, the beam, the ice, the hover car and its bay.
Task PlayTutorial(Pilot& p, MissionWatch& watch);
// A call mission of the free roaming, once accepted.
Task PlayCallMission(Pilot& p, MissionWatch& watch);

}  // namespace autopilot

// Mission 12 starts in the hover car behind the van with explosives: beam and rams until it
// stops (the coins in its lane are taken on the way).
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission12(Pilot& p, MissionWatch& watch) {
    co_return co_await FreezeCarRiding(p, watch, "GangsterCar");
}

}  // namespace autopilot

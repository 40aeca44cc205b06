// Mission 10 starts in the hover car behind the kidnappers' car: beam and rams until it stops.
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission10(Pilot& p, MissionWatch& watch) {
    co_return co_await FreezeCarRiding(p, watch, "GangsterCar");
}

}  // namespace autopilot

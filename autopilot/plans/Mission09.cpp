// Mission 9 starts on the hover bike facing the shop robbers' car: the bike's frost beam held
// close behind it freezes it.
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission09(Pilot& p, MissionWatch& watch) {
    co_return co_await FreezeCarRiding(p, watch, "GangsterCar");
}

}  // namespace autopilot

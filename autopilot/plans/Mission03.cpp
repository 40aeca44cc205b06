// Mission 3 starts in the hover car behind the robbers' car leaving the bank: the frost beam
// held close behind it freezes it, and rams wear it down.
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission03(Pilot& p, MissionWatch& watch) {
    co_return co_await FreezeCarRiding(p, watch, "GangsterCar");
}

}  // namespace autopilot

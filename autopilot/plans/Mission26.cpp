// Mission 26 starts in the hover car: it rams the gold shop's robbers' car down (three rams a
// cool-down apart).
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission26(Pilot& p, MissionWatch& watch) {
    co_return co_await RamTargetCar(p, watch, "GangsterCar");
}

}  // namespace autopilot

// Mission 16 starts in the hover car: it rams the suspicious van down (three rams a cool-down
// apart).
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission16(Pilot& p, MissionWatch& watch) {
    co_return co_await RamTargetCar(p, watch, "GangsterCar");
}

}  // namespace autopilot

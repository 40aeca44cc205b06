// Mission 8: the ice on the two cars circling the block beside the start (the beam would
// wreck them, which counts nothing here).
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission08(Pilot& p, MissionWatch& watch) {
    co_return co_await IceEach(p, watch, "GangsterCar", false);
}

}  // namespace autopilot

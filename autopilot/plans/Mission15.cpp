// Mission 15: the four gangsters in front of the jewellery shop, nearest first: the ice, else
// punches.
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission15(Pilot& p, MissionWatch& watch) {
    co_return co_await IceEach(p, watch, "Enemy", true);
}

}  // namespace autopilot

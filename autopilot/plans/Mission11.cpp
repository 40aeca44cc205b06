// Mission 11: the three bombers on their sidewalks, nearest first: the ice, else punches.
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission11(Pilot& p, MissionWatch& watch) {
    co_return co_await IceEach(p, watch, "Enemy", true);
}

}  // namespace autopilot

// Mission 7: twelve checkpoints, three along each of the four bomb vans, in the arrow's order.
#include "autopilot/Collect.h"
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission07(Pilot& p, MissionWatch& watch) {
    co_return co_await ReachCheckpoints(p, watch);
}

}  // namespace autopilot

// Mission 4: the checkpoints up the tower beside the helipad, the pad's corner and the
// criminals' helicopter, where the arrow leads.
#include "autopilot/Collect.h"
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission04(Pilot& p, MissionWatch& watch) {
    co_return co_await ReachCheckpoints(p, watch);
}

}  // namespace autopilot

// Mission 1, the training: two checkpoints on rooftops, the first on the market by the start,
// the second on the taller block beyond it. The rope takes the hero up the market's wall and
// across to the block; the walks in between are on foot.
#include "autopilot/Collect.h"
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission01(Pilot& p, MissionWatch& watch) {
    co_return co_await ReachCheckpoints(p, watch);
}

}  // namespace autopilot

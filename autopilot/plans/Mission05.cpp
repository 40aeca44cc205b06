// Mission 5: the bag snatcher runs round the market's block; the ice stops him from afar,
// and if it keeps missing the hero runs him down and punches.
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission05(Pilot& p, MissionWatch& watch) {
    co_return co_await IceEach(p, watch, "Enemy", true);
}

}  // namespace autopilot

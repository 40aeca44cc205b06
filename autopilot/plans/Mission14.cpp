// Mission 14 starts on the hover bike on the promenade, facing down the line of coins: the
// bike rides on by itself, straight through them, so the plan only keeps its hands off.
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission14(Pilot& p, MissionWatch& watch) {
    co_return co_await WaitForTheEnd(p, watch);
}

}  // namespace autopilot

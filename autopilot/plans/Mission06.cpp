// Mission 6, the coin bonus: coins down the nearest lanes on foot; the mission is won when the
// clock runs out with coins collected.
#include "autopilot/Collect.h"
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission06(Pilot& p, MissionWatch& watch) {
    co_await CollectCoinsOnFoot(p, watch, 120.0f, 100.0);
    co_return co_await WaitForTheEnd(p, watch);
}

}  // namespace autopilot

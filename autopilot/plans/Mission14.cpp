// Mission 14 starts on the hover bike on the promenade: the coins ahead of it, riding.
#include "autopilot/Ride.h"
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission14(Pilot& p, MissionWatch& watch) {
    co_await CollectCoinsRiding(p, 400.0f, 230.0);
    co_return co_await WaitForTheEnd(p, watch);
}

}  // namespace autopilot

// A call mission of the free roaming: once accepted, its set-up comes into the city after a
// short camera flight; then it is played like the career mission it copies.
#include "autopilot/MissionPlans.h"
#include "autopilot/Pilot.h"
#include "autopilot/Watch.h"
#include "autopilot/plans/Plans.h"
#include "missions/LevelsData.h"

namespace autopilot {

Task PlayCallMission(Pilot& p, MissionWatch& watch) {
    // The call's set-up registers itself and the controls come back after its flight.
    co_await WaitReal(p, 8.0);
    co_await WaitUntil(
        p, [&] { return p.eyes.Mission() != nullptr && watch.InControl(); }, 20.0);
    // The mission it copies says which plan plays it.
    const game::LevelsData* mission = p.eyes.Mission();
    const Plan plan = mission != nullptr ? PlanFor(mission->levelID) : FollowObjectives;
    co_return co_await plan(p, watch);
}

}  // namespace autopilot

// Mission 21: the loaded truck counts only when blown up; it is beamed, never iced.
#include "autopilot/plans/Plans.h"

namespace autopilot {

Task PlayMission21(Pilot& p, MissionWatch& watch) {
    co_return co_await BeamTargetCars(p, watch);
}

}  // namespace autopilot

#include "autopilot/MissionPlans.h"
#include "autopilot/plans/Plans.h"

namespace autopilot {
namespace {

struct PlanEntry {
    int mission;
    Plan plan;
};

// One line per mission with a plan of its own.
constexpr PlanEntry kPlans[] = {
    {1, PlayMission01},
};

}  // namespace

Plan PlanFor(int mission) {
    for (const PlanEntry& e : kPlans) {
        if (e.mission == mission) {
            return e.plan;
        }
    }
    return FollowObjectives;
}

bool HasOwnPlan(int mission) {
    return PlanFor(mission) != FollowObjectives;
}

}  // namespace autopilot

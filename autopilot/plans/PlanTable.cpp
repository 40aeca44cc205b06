/*
 * Looks up the function that plays a given mission in a fixed table, with FollowObjectives as the
 * answer for numbers that have no row.
 */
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
    {1, PlayMission01},  {3, PlayMission03},  {4, PlayMission04},  {5, PlayMission05},
    {6, PlayMission06},  {7, PlayMission07},  {8, PlayMission08},  {9, PlayMission09},
    {10, PlayMission10}, {11, PlayMission11}, {12, PlayMission12}, {13, PlayMission13},
    {14, PlayMission14}, {15, PlayMission15}, {16, PlayMission16}, {17, PlayMission17},
    {18, PlayMission18}, {19, PlayMission19}, {21, PlayMission21}, {23, PlayMission23},
    {26, PlayMission26}, {28, PlayMission28}, {29, PlayMission29},
};

}  // namespace

// The first matching row wins: 16 gives PlayMission16, while 2 has no row and gets the fallback.
Plan PlanFor(int mission) {
    for (const PlanEntry& e : kPlans) {
        if (e.mission == mission) {
            return e.plan;
        }
    }
    return FollowObjectives;
}

// A row that named FollowObjectives itself would count here as no plan.
bool HasOwnPlan(int mission) {
    return PlanFor(mission) != FollowObjectives;
}

}  // namespace autopilot

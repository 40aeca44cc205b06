#pragma once

#include "autopilot/Task.h"

namespace autopilot {

class MissionWatch;
class Pilot;

// A mission plan: what the autopilot does from the moment the player has control until the
// mission is won. It picks skills in order from what the mission shows (its targets, the
// arrow, the counter) and ends true when it has done all it can; the mission loop around it
// watches for the result, so a plan never has to look for the banner itself.
//
// Adding a plan for mission N: write autopilot/plans/MissionNN.cpp with
//     Task PlayMissionNN(Pilot& p, MissionWatch& watch) { ... co_return ...; }
// declare it in autopilot/plans/Plans.h and add one line {N, PlayMissionNN} to the table in
// autopilot/plans/PlanTable.cpp. Missions without one of their own get FollowObjectives.
using Plan = Task (*)(Pilot& p, MissionWatch& watch);

// The plan for a career mission (1-30): its own, or FollowObjectives.
Plan PlanFor(int mission);
// Whether the mission has a plan of its own.
bool HasOwnPlan(int mission);

// The general plan: by the mission's objective (the counter the HUD shows) it goes to the
// arrow's targets, stops the target vehicles, deals with the people to hit and collects the
// coins, with the skills that fit.
Task FollowObjectives(Pilot& p, MissionWatch& watch);

}  // namespace autopilot

#pragma once

#include "autopilot/Attacks.h"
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

// The general plan, for as long as the mission runs: the next objective is what the arrow
// points at, else the nearest live piece of the mission's group, else the nearest coin
// (autopilot/Targets.h: NextObjective); each is dealt with by DealWith. A piece that did not
// give way twice is passed over until nothing else is left. When nothing shows it looks again
// every second, so a mission whose pieces come later (a call, a second wave) goes on.
Task FollowObjectives(Pilot& p, MissionWatch& watch);

// One objective with the skill its kind asks for (autopilot/Targets.h: KindOf): a place or
// checkpoint is reached (driven to when riding), a coin gone through, a parked vehicle got on,
// a bay driven into; a fire iced, a person to punch punched out, a person to burn or a
// destructible beamed, other people iced (then punched), cars and helicopters iced (then
// beamed) on foot or rammed from a car; a bomb is left alone. True when it gave way.
Task DealWith(Pilot& p, MissionWatch& watch, Target target);

}  // namespace autopilot

#pragma once

#include "autopilot/Attacks.h"
#include "autopilot/Task.h"

namespace autopilot {

class MissionWatch;
class Pilot;

// A mission plan: what the autopilot does from the moment the player has control until the
// mission is won. It picks skills in order from what the mission shows (its targets, the
// arrow, the counter) and ends true when it has done all it can; the mission loop around it
// watches for the result, so a plan never has to look for the banner itself. The loop ends a
// mission that is not won by the game's clock plus 30 s as "stuck", so a plan may simply keep
// trying until the mission is over.
//
// Adding a plan for mission N: write autopilot/plans/MissionNN.cpp with
//     Task PlayMissionNN(Pilot& p, MissionWatch& watch) { ... co_return ...; }
// declare it in autopilot/plans/Plans.h and add one line {N, PlayMissionNN} to the table in
// autopilot/plans/PlanTable.cpp. Missions without one of their own get FollowObjectives.
// `glacivar autoplay --missions N --verbose` plays it and says on stderr what it does.
//
// The skills, each a task (`co_await Skill(p, ...)` gives true when it worked):
//   looking     Aim (Aim.h): the crosshair on a world point
//   on foot     WalkTo / WalkStraight (Walk.h): along the mesh, sprinting, jumping and
//               backing off when stuck; Reach (Travel.h): anywhere, walking, roping up onto a
//               roof or across, stepping down off one; GetDown, StepOffTheTop
//   rope        RopeOntoRoof (Rope.h): onto a building's roof (content::Building from the map,
//               CityMap.h: BuildingAt, RoofUnder); ThrowRopeAt, ClimbOver
//   attacks     IceThrowAt, BeamAt, PunchOut (Attacks.h) on a Target (a scene object); Done
//               tells whether it gave way (frozen, wrecked, burnt, knocked out, put out, gone)
//   vehicles    ParkedVehicles, GetOn, GetOff, DriveTo, DriveAlong, RamCar,
//               CollectCoinsRiding (Ride.h); hold "EyeBeam" on the hands for a vehicle's frost
//               beam, tap "IceThrow" for the board's ice
//   collecting  ReachCheckpoints, CollectCoinsOnFoot (Collect.h)
//   objectives  NextObjective, KindOf, MissionTargets (Targets.h); DealWith below
//   waiting     Wait (game seconds), WaitReal, WaitUntil (real seconds), Tap (Pilot.h)
// Targets by name: watch.Standing("GangsterCar") (the nearest one still standing),
// watch.InPlay(prefix) (all of them in the mission's group), watch.Tagged(tag) (anywhere).
// The screen: watch.CounterDone()/CounterTotal() ("1/3"), watch.SecondsLeft(), watch.Clock(),
// watch.ArrowTarget(), p.eyes (the hero, the vehicle ridden, the city's map, the mesh).
//
// Write each co_await as a statement of its own (`const bool iced = co_await IceThrowAt(..);`
// then test `iced`): the compiler we build with (GCC 12) miscompiles a co_await inside `||`,
// `&&` or `?:`, and the program dies with an illegal instruction when that line runs.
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

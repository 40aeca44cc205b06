#pragma once

// The missions' own plans (see autopilot/MissionPlans.h for how to add one).
#include <string>

#include "autopilot/MissionPlans.h"

namespace autopilot {

Task PlayMission01(Pilot& p, MissionWatch& watch);
Task PlayMission16(Pilot& p, MissionWatch& watch);
Task PlayMission17(Pilot& p, MissionWatch& watch);
Task PlayMission18(Pilot& p, MissionWatch& watch);
Task PlayMission19(Pilot& p, MissionWatch& watch);
Task PlayMission21(Pilot& p, MissionWatch& watch);
Task PlayMission23(Pilot& p, MissionWatch& watch);
Task PlayMission26(Pilot& p, MissionWatch& watch);
Task PlayMission28(Pilot& p, MissionWatch& watch);
Task PlayMission29(Pilot& p, MissionWatch& watch);

// Beams each target car ("GangsterCar") still standing, nearest first (missions 17 and 21).
Task BeamTargetCars(Pilot& p, MissionWatch& watch);
// Rams the car of that name in the hover car ridden until the mission ends (16, 18, 26).
Task RamTargetCar(Pilot& p, MissionWatch& watch, std::string name);

// Missions 2 to 15.
Task PlayMission03(Pilot& p, MissionWatch& watch);
Task PlayMission04(Pilot& p, MissionWatch& watch);
Task PlayMission05(Pilot& p, MissionWatch& watch);
Task PlayMission06(Pilot& p, MissionWatch& watch);
Task PlayMission07(Pilot& p, MissionWatch& watch);
Task PlayMission08(Pilot& p, MissionWatch& watch);
Task PlayMission09(Pilot& p, MissionWatch& watch);
Task PlayMission10(Pilot& p, MissionWatch& watch);
Task PlayMission11(Pilot& p, MissionWatch& watch);
Task PlayMission12(Pilot& p, MissionWatch& watch);
Task PlayMission13(Pilot& p, MissionWatch& watch);
Task PlayMission14(Pilot& p, MissionWatch& watch);
Task PlayMission15(Pilot& p, MissionWatch& watch);

// From the car or bike the mission starts in: holds the frost beam and drives into the
// target car of that name until the mission ends (3, 9, 10, 12).
Task FreezeCarRiding(Pilot& p, MissionWatch& watch, std::string name);
// Each piece of that name still standing, nearest first: the ice, and punches when the ice
// does not do it and `punch` is set, until the mission ends.
Task IceEach(Pilot& p, MissionWatch& watch, std::string name, bool punch);
// Waits for the mission's end (the coin missions are won when the clock runs out).
Task WaitForTheEnd(Pilot& p, MissionWatch& watch);

// The guided tutorial: the map, the checkpoint, the beam, the ice, the hover car and its bay.
Task PlayTutorial(Pilot& p, MissionWatch& watch);
// A call mission of the free roaming, once accepted.
Task PlayCallMission(Pilot& p, MissionWatch& watch);

}  // namespace autopilot

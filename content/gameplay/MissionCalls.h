#pragma once

#include <string>
#include <vector>

#include "content/gameplay/MissionData.h"

namespace content {

struct GamePlayBuild;

// One call mission of the open city: a set-up in the mission file format whose levelID picks
// the catalogue mission it plays (its briefing, rules and reward).
struct CallMission {
    std::string file;  // "calls/16-van.json"
    MissionData data;
};

// The call missions listed by content/data/calls/index.json ({"calls": [file names]}), in
// order. A file that is missing or names no mission of the catalogue is logged and left out.
std::vector<CallMission> LoadCallMissions();

// Registers each call mission as a template of engine::Resources ("CallMission1" ...) and
// lists them, in order, in the director's missionPrefabs. A copy is the mission's group on
// the copy's root, switched off until the call is accepted, with what the scene's last pass
// gives the career missions: freezables for its cars, people and helicopter, and the health
// bar for a kidnapper's car.
void BuildCallMissions(GamePlayBuild& b);

}  // namespace content

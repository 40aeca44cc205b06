#pragma once

namespace content {

struct GamePlayBuild;

// The thirty career mission groups under "Missions" ("Level1" .. "Level30", inactive, each
// with its LevelsData) and the hero's start pose of each under "MissionStartPositions".
void BuildMissionGroups(GamePlayBuild& b);

}  // namespace content

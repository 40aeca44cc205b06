#pragma once

#include "content/gameplay/MissionData.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace content {

struct CityLayout;
struct GamePlayBuild;

// The thirty career missions from content/data/missions/01.json .. 30.json: the groups
// "Missions/Level1" .. "Level30" (inactive until the director chooses one) and the hero's
// start pose of each, "MissionStartPositions/Start1" .. "Start30", wired into the director.
void BuildMissions(GamePlayBuild& b);

struct MissionPose {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

// Where a spot is in the city; an unknown place (logged) stands for the city's start.
MissionPose ResolveSpot(const CityLayout* city, const MissionSpot& spot);

// One mission's group under `parent`, inactive, with its LevelsData wired:
//   "StartCamera" and "CameraPath"  the intro camera and the route follower that flies it
//   "carSpawnPoint"                 the ready vehicle's pose
//   the spawns, then "missionStart", "missionReal" (inactive) and "missionEnd" (inactive)
engine::GameObject* BuildMissionGroup(engine::Runtime& runtime, const CityLayout* city,
                                      const MissionData& data, engine::Transform* parent);
// The same group's contents and descriptor on `root`, which is left switched off (a call
// mission's template fills the root of each copy this way).
void FillMissionGroup(engine::Runtime& runtime, const CityLayout* city, const MissionData& data,
                      engine::GameObject& root);

}  // namespace content

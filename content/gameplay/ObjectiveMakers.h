#pragma once

#include <string>

#include "content/gameplay/MissionBuilder.h"
#include "content/gameplay/MissionSpawns.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

class ObjectiveSettings;

// The mission pieces that are more than a template: cars that drive, people that fight or
// walk, the mission's helicopter and parked vehicles, each made with the builder function of
// city life or of the vehicles, at `pose` under `parent`. `make` names the maker; the
// spawn's own settings say the rest (docs/missions.md lists them):
//
//   "gangsterCar"        WayPointsMovement along "route" (spots) or city "ring" N; a
//                        DestroyGameObject unless "destructible" is false
//   "trafficCar"         Patrol round city "ring" N from the waypoint nearest the spot
//   "chaseCar"           TrafficDriver round "nodes" (spots), yanked towards the hero
//   "missionHelicopter"  flies "path" (spots); the mission's HelicopterPath; wrecked by
//                        the beam into a "HelicopterWreck" unless "destructible" is false
//   "armedPerson"        a shooter or brawler with its AI, knocked out by punches
//   "walker"             PedestrianWalk round city "route" N or "points" (spots)
//   "gangsterPatrol"     GangsterWalk along "points" (spots)
//   "parkedVehicle"      a hover "board", "bike" or "car" waiting for the hero
//
// An unknown maker is logged and gives null.
engine::GameObject* MakeObjectivePiece(const std::string& make, const ObjectiveSettings& settings,
                                       const MissionPose& pose, engine::Transform* parent,
                                       const MissionSpawnContext& context, int index);

}  // namespace content

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace content {

struct CityLifeSettings;

// The vehicles of city life, each placed with its behaviour the way a scene editor would set
// it up. Mission builders call these to put their own cars and helicopters in the city; the
// city's traffic is made with them too. Every car and helicopter is made freezable.
using WayPointList = std::vector<engine::Ref<engine::GameObject>>;

// Empty waypoint objects "Point1".. under a new object `name` under `parent`, each facing the
// next (a route the vehicles and people below can take).
WayPointList MakeWayPoints(engine::Runtime& runtime, engine::Transform* parent,
                           const std::string& name, const std::vector<engine::Vector3>& points);

struct TrafficCarSpec {
    std::string model = "TrafficCar";  // a car template (TrafficCar draws a kind and a paint)
    std::string name;                  // the object's name; empty keeps the copy's
    float cruiseSpeed = 10.0f;
    float mass = 1200.0f;
    float damage = 10.0f;   // what it does to someone it hits
    bool canDamage = true;  // the contact damage's switch at the start
    float enginePitch = 1.0f;
};

// A traffic car (tag "Car"): Patrol drives it round `ring` with its navigation agent, from
// waypoint `start`; a kinematic body the rope makes dynamic; contact damage; an engine sound
// (silent until city life turns it up near the camera).
engine::GameObject* PlaceTrafficCar(engine::Runtime& runtime, engine::Transform* parent,
                                    const WayPointList& ring, int start,
                                    const TrafficCarSpec& setup);

struct GangsterCarSpec {
    std::string model = "GangsterCar";
    std::string name = "GangsterCar";  // missions count cars of this name
    float speed = 9.0f;
    bool loop = true;
    float pauseDuration = 0.0f;
    std::string wreck = "CarWreck";  // the template left when it is destroyed
    float mass = 1400.0f;
    float damage = 20.0f;
};

// A gangster car (tag "GangsterCar"): WayPointsMovement drives it along `route` from
// waypoint `start` on a capsule character controller. Its object rides 0.92 above the road
// (the height it is put back at after a yank) with the model under it, and carries a solid
// box of its own so that it still hits things while the capsule is off during a yank.
engine::GameObject* PlaceGangsterCar(engine::Runtime& runtime, engine::Transform* parent,
                                     const WayPointList& route, int start,
                                     const GangsterCarSpec& setup);

struct ChaseCarSpec {
    std::string model = "SUV";
    std::string name = "ChaseCar";
    float speed = 11.0f;
    float mass = 5000.0f;  // a heavy car: its yank is twice the blast and ten times the pull
    float damage = 20.0f;
};

// A car of the traffic-AI kit (TrafficDriver) driving node to node round `nodes` (a closed
// loop of TrafficNodes made under it), with MoveTowardsPlayer for the rope and contact damage.
engine::GameObject* PlaceChaseCar(engine::Runtime& runtime, engine::Transform* parent,
                                  const std::vector<engine::Vector3>& nodes,
                                  const ChaseCarSpec& setup);

struct MissionHelicopter {
    engine::GameObject* helicopter = nullptr;  // named "Helicopter", tag "Helicopter"
    engine::GameObject* path = nullptr;        // "HelicopterPath": for LevelsData.HelicopterPath
};

// The mission's helicopter flown along `points` at `speed` (round them again when `loop`),
// with HelicopterMoving for the rope, HelicopterIce and its rotor sound.
MissionHelicopter PlaceMissionHelicopter(engine::Runtime& runtime, engine::Transform* parent,
                                         const std::vector<engine::Vector3>& points, float speed,
                                         bool loop);

// The police helicopter over the hero: PoliceHelicopterController turns and moves its object,
// the body under it ("Model", tag "Helicopter") stays near level and keeps clear of the roofs.
// The rope tears the body away (HelicopterMoving: it falls) and the ice freezes it
// (HelicopterIce), but it never stands in for a mission's helicopter: it leaves the mission's
// path alone and counts for no mission.
engine::GameObject* PlacePoliceHelicopter(engine::Runtime& runtime, engine::Transform* parent,
                                          const engine::Vector3& position,
                                          const CityLifeSettings& settings);

}  // namespace content

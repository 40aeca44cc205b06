#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/gameplay/CityLifeVehicles.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace content {

// The people of city life, each placed with its behaviour. Mission builders call these to put
// their walkers, gangsters, guards and pursuers in the city.

// A walker (PedestrianWalk) of a people template ("Walker" draws a new look) going round
// `points` from point `start` at `speed`.
engine::GameObject* PlaceWalker(engine::Runtime& runtime, engine::Transform* parent,
                                const std::string& look, const WayPointList& points, int start,
                                float speed);

// A gangster patrolling `points` with GangsterWalk (no fighting of its own).
engine::GameObject* PlaceGangsterPatrol(engine::Runtime& runtime, engine::Transform* parent,
                                        const std::string& look, const WayPointList& points,
                                        float speed);

struct ArmedPersonSpec {
    std::string look = "GangsterGunman";  // a people template
    std::string name = "Enemy";           // missions count people named "Enemy"/"EnemyWalking"
    bool shooter = true;                  // false: a brawler
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity();
    WayPointList patrol;  // walked with GangsterWalk while calm; empty: stands guard
    float sightRange = 28.0f;
    float damage = 0.0f;  // 0 keeps the AI's own (6 a shot, 8 a punch)
    uint64_t seed = 1;    // its misses and pauses
};

// An armed person: EnemyBrain (notices the hero by sight), ShooterAI with a pistol or rifle
// through ShooterCombat, or MeleeAI through MeleeCombat, HeadTracking, KnockOutTarget (the
// hero's punches and shots knock it out), its navigation agent and CharacterIce.
engine::GameObject* PlaceArmedPerson(engine::Runtime& runtime, engine::Transform* parent,
                                     const ArmedPersonSpec& setup);

// A pursuer (CustomChase) of a people template at `position` that runs at `target` once its
// `start` is set (the caller's scene event sets it).
engine::GameObject* PlacePursuer(engine::Runtime& runtime, engine::Transform* parent,
                                 const std::string& look, const engine::Vector3& position,
                                 engine::GameObject* target, float speed);

// A person with FollowScript: once the hero steps into its trigger (radius `reach`), it
// closes in on `character` a fixed step a frame.
engine::GameObject* PlaceFollower(engine::Runtime& runtime, engine::Transform* parent,
                                  const std::string& look, const engine::Vector3& position,
                                  engine::GameObject* character, float reach);

}  // namespace content

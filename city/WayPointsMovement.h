#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class CharacterController;
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// Drives a gangster car along its waypoints with a capsule character controller, turning
// smoothly and pausing at each; the rope yanks it towards the hero, and in some missions
// destroying such cars is the objective.
class WayPointsMovement : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef Boosters;               // booster effect, hidden while yanked
    std::vector<ObjectRef> waypoint;  // the route
    float patrolSpeed = 3.0f;         // world units per second
    bool loop = true;                 // start the route again after the last waypoint
    float dampingLook = 6.0f;         // turning rate factor
    float pauseDuration = 0.0f;       // seconds of wait at each waypoint (scene value)
    float curTime = 0.0f;             // game time the current wait began; 0: not waiting
    int currentWaypoint = 0;          // the waypoint being approached
    engine::Ref<engine::CharacterController> character;  // taken at start
    engine::Vector3 TargetPosition;                      // the hero position of the last yank
    bool CanMoveToPlayer = false;                        // being yanked; route driving suspended
    bool IsFreezed = false;                              // frozen; route driving stops for good
    bool isDestroyed = false;                            // destroyed once
    std::string explodedBody;        // name of the wreck's template in the runtime's Resources
    ObjectRef explodedBodyInstance;  // the wreck spawned

    WayPointsMovement();

    void Start() override;
    void Update() override;

    void MoveToPlayer(const engine::Vector3& TargetPosition, const engine::Vector3& HitPosition);
    void ResetRope();
    void DisableDamage();
    void ResetControl();
    void ResetPosition();
    void DestroyCar();
    void CheckLevel();

private:
    void RouteStep();
    void SetDamage(bool on);
    bool InsideBuilding(const engine::Vector3& p);

    std::vector<engine::Collider*> touching_;
};

}  // namespace game

#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace game {

// Drives a traffic car round a closed ring of waypoints with its navigation agent; the rope
// yanks it towards the hero, and it drives on 4.5 s later.
class Patrol : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef Boosters;                       // booster effect, hidden while yanked
    std::vector<ObjectRef> points;            // the waypoints, visited in order round the ring
    int destPoint = 0;                        // next waypoint to send the agent to
    engine::Ref<engine::NavMeshAgent> agent;  // the car's own agent, taken at start
    bool CanMoveToPlayer = false;             // being yanked; waypoint driving suspended
    bool startDriving = true;                 // whether the car drives at all
    engine::Vector3 TargetPosition;           // the hero position of the last yank

    Patrol();

    void Start() override;
    void FixedUpdate() override;

    void MoveToPlayer(const engine::Vector3& TargetPosition, const engine::Vector3& HitPosition);
    void ResetRope();
    void ResetControl();
    void GotoNextPoint();
    void LevelComplete();
    void DisableDamage();
};

}  // namespace game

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

// A walker going round its points with a navigation agent; the rope can throw it towards the
// hero, after which it stays a loose body.
class PedestrianWalk : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    std::vector<ObjectRef> points;
    int destPoint = 0;
    engine::Ref<engine::NavMeshAgent> agent;
    bool CanMoveToPlayer = false;
    engine::Vector3 TargetPosition;

    PedestrianWalk();

    void Start() override;
    void FixedUpdate() override;

    void GotoNextPoint();
    void MoveTowardsPlayer(const engine::Vector3& TargetPosition,
                           const engine::Vector3& HitPosition);
    void ResetRope();
};

}  // namespace game

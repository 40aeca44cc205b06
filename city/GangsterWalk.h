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

// A gangster patrolling round its points with a navigation agent.
class GangsterWalk : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    std::vector<ObjectRef> points;
    int destPoint = 0;
    engine::Ref<engine::NavMeshAgent> agent;
    bool CanMoveToPlayer = false;  // never set here
    engine::Vector3 TargetPosition;

    GangsterWalk();

    void Start() override;
    void FixedUpdate() override;

    void GotoNextPoint();
};

}  // namespace game

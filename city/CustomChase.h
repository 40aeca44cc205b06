#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace game {

// A pursuer that heads for its target with a navigation agent once started.
class CustomChase : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::GameObject> target;
    bool start = false;

    void Update() override;
};

}  // namespace game

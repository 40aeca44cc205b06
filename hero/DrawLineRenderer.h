#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
class LineRenderer;
class NavMeshAgent;
}  // namespace engine

namespace game {

// The route line on the ground, satellite-navigator style: each physics step a navigation
// agent plans from the prepared vehicle to the destination and the route's corners are
// copied into a world line.
class DrawLineRenderer : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static DrawLineRenderer* instance;  // the first one that starts; later ones leave it

    engine::Ref<engine::NavMeshAgent> agent;  // plans the route; stopped after each route
    engine::Ref<engine::LineRenderer> line;   // the drawn route
    bool doCreatePath = false;                // route drawing switched on
    float Difference = 1.0f;                  // height given to corners that lie low
    engine::Vector3 DestinationPos;           // last destination used
    ObjectRef destinationGameObject;          // where the route goes
    ObjectRef characterObj;                   // where it starts: the prepared vehicle's body
    std::vector<ObjectRef> objsToFollows;     // candidate destinations
    int targetIndex = 0;                      // the candidate SetDestination takes

    DrawLineRenderer();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void SetDestination();

    engine::Routine DrawPath(engine::Vector3 destination);
};

}  // namespace game

#include "city/CustomChase.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"

namespace game {

void CustomChase::Update() {
    const engine::GameObject* goal = target.get();
    if (!start || goal == nullptr) {
        return;
    }
    const engine::Vector3 at = goal->transform()->position();
    // A frozen pursuer has its agent switched off and a knocked-out one has it stopped: it
    // neither asks the mesh for a way (which would log an error every frame) nor turns.
    if (engine::NavMeshAgent* agent = navMeshAgent.get()) {
        if (!agent->isActiveAndEnabled() || agent->isStopped) {
            return;
        }
        agent->SetDestination(at);
    }
    // It turns about the vertical only: a hero up on a roof does not tip it over backwards.
    engine::Transform* t = transform();
    engine::Vector3 look = at - t->position();
    look.y = 0.0f;
    if (look.sqrMagnitude() > 1e-6f) {
        t->SetRotation(engine::Quaternion::LookRotation(look));
    }
}

}  // namespace game

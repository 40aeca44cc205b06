#include "city/PoliceHelicopterController.h"

#include "city/HelicopterMoving.h"
#include "freezing/HelicopterIce.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace game {

void PoliceHelicopterController::Update() {
    const engine::GameObject* player = Player.get();
    if (player == nullptr) {
        return;
    }
    // A frozen helicopter stops following with the rest of its behaviour, and one the rope
    // has torn away falls for good (its body may be the object's or a child's).
    if (stopped_) {
        return;
    }
    const HelicopterIce* ice = GetComponentInChildren<HelicopterIce>();
    const HelicopterMoving* roped = GetComponentInChildren<HelicopterMoving>();
    if ((ice != nullptr && ice->canFreezeNow) || (roped != nullptr && roped->CanMoveToPlayer)) {
        stopped_ = true;
        return;
    }
    engine::Transform* t = transform();
    const engine::Vector3 target = player->transform()->position();
    t->LookAt(target);
    const engine::Vector3 here = t->position();
    if (engine::Vector3::Distance(here, target) >= MinDistance) {
        const engine::Vector3 above{target.x, here.y, target.z};
        t->SetPosition(
            engine::Vector3::MoveTowards(here, above, Speed * runtime().time().deltaTime));
    }
}

}  // namespace game

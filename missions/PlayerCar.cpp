/*
 * Completes the tutorial at the first contact with a trigger tagged Parking; parked_ is set
 * beforehand, so later contacts return early.
 */
#include "missions/PlayerCar.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "ui/PlayUI.h"

namespace game {

void PlayerCar::OnTriggerEnter(engine::Collider* other) {
    if (parked_ || other == nullptr || !other->gameObject()->CompareTag("Parking")) {
        return;
    }
    parked_ = true;
    if (PlayUI* hud = PlayUI::Instance) {
        hud->SetTutorialComplete();
    }
}

}  // namespace game

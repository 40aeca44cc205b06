/*
 * Ties the hand's active state to this component being enabled or disabled, and does nothing
 * without a hand.
 */
#include "ui/HintPointer.h"

#include "platform/runtime/GameObject.h"

namespace game {

void HintPointer::OnEnable() {
    if (engine::GameObject* hand = pointer.get()) {
        hand->SetActive(true);
    }
}

void HintPointer::OnDisable() {
    if (engine::GameObject* hand = pointer.get()) {
        hand->SetActive(false);
    }
}

}  // namespace game

#include "vehicles/KidnapperTarget.h"

#include "platform/runtime/GameObject.h"

namespace game {

void KidnapperTarget::OnEnable() {
    if (engine::GameObject* bar = healthBar.get()) {
        bar->SetActive(true);
    }
}

void KidnapperTarget::OnDisable() {
    if (engine::GameObject* bar = healthBar.get()) {
        bar->SetActive(false);
    }
}

}  // namespace game

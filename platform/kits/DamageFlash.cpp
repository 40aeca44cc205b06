/*
 * Compares health readings between frames and starts at most one flash per frame, however many
 * characters were hurt.
 */
#include "platform/kits/DamageFlash.h"

#include "platform/kits/ThirdPersonController.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/ScreenFlash.h"

namespace engine {

void DamageFlash::Update() {
    if (last_.size() != characters.size()) {
        // -1 marks a missing reading, so the first pass after a size change only records health.
        last_.assign(characters.size(), -1.0f);
    }
    bool hurt = false;
    for (size_t i = 0; i < characters.size(); ++i) {
        const ThirdPersonController* c = characters[i].get();
        if (c == nullptr) {
            continue;
        }
        const float health = c->currentHealth();
        if (last_[i] >= 0.0f && health < last_[i] - minDamage && c->isActiveAndEnabled()) {
            hurt = true;
        }
        // Stored for inactive characters too, so their losses cause no late flash.
        last_[i] = health;
    }
    ScreenFlash* overlay = flash.get();
    if (!hurt || overlay == nullptr) {
        return;
    }
    overlay->gameObject()->SetActive(true);
    overlay->Flash();
    ++flashes_;
}

}  // namespace engine

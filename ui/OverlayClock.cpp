/*
 * Stops the "TimeLeft" coroutine while a bit mask of holders is non-empty and starts it again when
 * the last bit clears, provided the first Hold found the clock running.
 */
#include "ui/OverlayClock.h"

#include "core/GameManager.h"
#include "ui/HudTools.h"
#include "ui/PlayUI.h"

namespace game {

bool OverlayClock::Running() const {
    const GameManager* gm = hud::Game();
    return gm != nullptr && !gm->IsFreeMode && !gm->IsTutorialMode && !gm->IsGameEnded &&
           ui_.LevelTime > 0 && hud::IsActive(ui_.TimeImage);
}

bool OverlayClock::IsHeldBy(Holder holder) const {
    return (holders_ & static_cast<uint8_t>(holder)) != 0;
}

void OverlayClock::Hold(Holder holder) {
    if (holders_ == 0) {
        stopped_ = Running();
    }
    holders_ |= static_cast<uint8_t>(holder);
    ui_.StopCoroutine("TimeLeft");
}

void OverlayClock::Release(Holder holder) {
    if (!IsHeldBy(holder)) {
        return;
    }
    // With Pause and Shop held the mask is 3; releasing Pause leaves 2, so the clock stays
    // stopped.
    holders_ &= static_cast<uint8_t>(~static_cast<uint8_t>(holder));
    if (holders_ != 0 || !stopped_) {
        return;
    }
    stopped_ = false;
    const GameManager* gm = hud::Game();
    if (gm != nullptr && !gm->IsFreeMode && !gm->IsTutorialMode && !gm->IsGameEnded) {
        // Stopping first means a countdown started during the hold is replaced, not doubled.
        ui_.StopCoroutine("TimeLeft");
        ui_.StartCoroutine("TimeLeft");
    }
}

}  // namespace game

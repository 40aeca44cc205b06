/*
 * Turns the Escape key into a press on whatever is on top: Tick reads the key and Press walks a
 * fixed list of overlays, closing the first one found open. Most of the closing goes through
 * PlayUI's own click handlers, so the key and the buttons have the same effect.
 */
#include "ui/OverlayBackKey.h"

#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/CallMissions.h"
#include "ui/GameUI.h"
#include "ui/GunShop.h"
#include "ui/HudTools.h"
#include "ui/PauseMenu.h"
#include "ui/PlayUI.h"

namespace game {

void OverlayBackKey::Tick() {
    const auto* input = ui_.runtime().FindService<engine::Input>();
    if (input != nullptr && input->GetKeyDown("Escape")) {
        Press();
    }
}

// Both a test and an action: true means that the map was open and has now been closed, which ends
// the chain in Press.
bool OverlayBackKey::CloseBigMap() {
    GameUI* maps = ui_.MapUi.get();
    if (maps == nullptr || !hud::IsActive(maps->panels.bigMap)) {
        return false;
    }
    // As the map's close button does.
    maps->ShowBigMap(false);
    maps->ShowPlayerControls();
    ui_.SetMapValue(false);
    return true;
}

// One press closes one overlay, so the order of the tests is the order of closing.
void OverlayBackKey::Press() {
    if (hud::IsActive(ui_.LanguageSelectionPanel)) {
        ui_.OnDisableLanguagePanal();
    } else if (hud::IsActive(ui_.privacyPolicy)) {
        ui_.OnClickBackPrivacyPolicy();
    } else if (hud::IsActive(ui_.SettingsPanel)) {
        ui_.CancelSettings();
    } else if (pause_.IsOpen()) {
        ui_.OnResumeClick();
    } else if (shop_.IsOpen()) {
        ui_.OnShopBackClick();
    } else if (CloseBigMap()) {
        // closed
    } else if (hud::IsActive(ui_.carTutorialPanal)) {
        ui_.CloseCarTutorial();
    } else if (calls_.IsRinging()) {
        ui_.DeclineCallMission();
    } else if (hud::IsActive(ui_.completeTaskReward)) {
        ui_.CloseOpenWorldMission();
    } else {
        const GameManager* gm = hud::Game();
        const engine::GameObject* pause = ui_.PauseButton.get();
        // Without a game manager the game counts as running and may be paused.
        if (pause != nullptr && pause->activeInHierarchy() && (gm == nullptr || !gm->IsGameEnded)) {
            ui_.OnPauseClick();
        }
    }
}

}  // namespace game

/*
 * Opens the pause card, freezes play and undoes both on the way out. Open saves the running time
 * scale before setting 0 and puts the Pause hold on the shared OverlayClock; Resume releases that
 * hold and restores the saved scale. Home leaves through the bound name "LoadLevelManiMenu"
 * instead, with the scale set to 1.
 */
#include "ui/PauseMenu.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsLoader.h"
#include "ui/HudTools.h"
#include "ui/OverlayClock.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

void HomeJoystick(const PlayUI& ui) {
    if (engine::GameObject* stick = ui.joyStickObj.get()) {
        if (auto* rect = stick->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
}

}  // namespace

void PauseMenu::Open() {
    if (AdsLoader* ads = AdsLoader::instance) {
        ads->PauseMenuAds();
    }
    const GameManager* gm = hud::Game();
    const std::string balance = std::to_string(gm != nullptr ? gm->Currency : 0);
    hud::SetText(ui_.totalEarningTextOnPause, balance);
    hud::SetText(ui_.totalEarningTextSettings, balance);
    hud::SetActive(ui_.LevelPausePanel, true);
    hud::PlayClick();
    clock_.Hold(OverlayClock::Holder::Pause);
    // A second press while paused must not take the paused scale for the one to restore.
    engine::Runtime& rt = ui_.runtime();
    if (!paused_) {
        const float scale = rt.time().timeScale;
        // A scale of 0 found here is saved as 1, since restoring 0 would leave play frozen after
        // Resume.
        timeScale_ = scale > 0.0f ? scale : 1.0f;
    }
    paused_ = true;
    rt.SetTimeScale(0.0f);
}

void PauseMenu::Resume() {
    HomeJoystick(ui_);
    hud::SetActive(ui_.LevelPausePanel, false);
    hud::PlayClick();
    clock_.Release(OverlayClock::Holder::Pause);
    // Read before paused_ is cleared: a slowed 0.5 comes back as 0.5, while a Resume without an
    // Open gives 1.
    ui_.runtime().SetTimeScale(paused_ ? timeScale_ : 1.0f);
    paused_ = false;
}

void PauseMenu::Home() {
    hud::SetActive(ui_.stars, false);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayButtonClickSound();
        sound->StopSuccess();
    }
    paused_ = false;
    ui_.runtime().SetTimeScale(1.0f);
    ui_.Invoke("LoadLevelManiMenu", 0.1f);
}

}  // namespace game

// PlayUI's overlays that interrupt play (pause, settings, gun shop), the maps, the open
// city's call missions, the tutorial's guidance and the loading screen's buttons.
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdsLoader.h"
#include "ui/HudTools.h"
#include "ui/LoadingManager.h"
#include "ui/PlayUI.h"

namespace game {

using hud::SetActive;

void PlayUI::LoadLevelManiMenu() {
    if (LoadingManager* loading = LoadingManager::instance) {
        loading->LoadLevel("MainMenu", "GamePlay");
    }
}
void PlayUI::SwitchScene() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSoundForLoading();
    }
    if (LoadingManager* loading = LoadingManager::instance) {
        loading->SwitchScene();
    }
}

void PlayUI::CancelOperation() {
    if (LoadingManager* loading = LoadingManager::instance) {
        loading->CancelOperation();
    }
}

// Pause.
void PlayUI::OnPauseClick() {
    if (AdsLoader* ads = AdsLoader::instance) {
        ads->PauseMenuAds();
    }
    const GameManager* gm = GameManager::Instance();
    const std::string balance = std::to_string(gm != nullptr ? gm->Currency : 0);
    if (engine::Text* t = totalEarningTextOnPause.get()) {
        t->text = balance;
    }
    if (engine::Text* t = totalEarningTextSettings.get()) {
        t->text = balance;
    }
    SetActive(LevelPausePanel, true);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayButtonClickSound();
    }
    StopCoroutine("TimeLeft");
    runtime().SetTimeScale(0.0f);
}

void PlayUI::OnResumeClick() {
    if (engine::GameObject* stick = joyStickObj.get()) {
        if (auto* rect = stick->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
    SetActive(LevelPausePanel, false);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayButtonClickSound();
    }
    const GameManager* gm = GameManager::Instance();
    if (gm != nullptr && !gm->IsFreeMode && !gm->IsTutorialMode) {
        StartCoroutine("TimeLeft");
    }
    runtime().SetTimeScale(1.0f);
}

void PlayUI::OnHomeClickFromPause() {
    SetActive(stars, false);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayButtonClickSound();
        sound->StopSuccess();
    }
    runtime().SetTimeScale(1.0f);
    Invoke("LoadLevelManiMenu", 0.1f);
}

// Settings.
void PlayUI::OnSoundOnOffButtonClick(int /*slider*/) {}
void PlayUI::OnMusicOnOffButtonClick(int /*slider*/) {}
void PlayUI::SetGraphicsHigh() {}
void PlayUI::SetGraphicsMedium() {}
void PlayUI::SetGraphicsLow() {}
void PlayUI::OnClickRightGraphics() {}
void PlayUI::OnClickLeftGraphics() {}
void PlayUI::OnClickRightControls() {}
void PlayUI::OnClickLeftControls() {}
void PlayUI::OnClickRightQuality() {}
void PlayUI::OnClickLeftQuality() {}
void PlayUI::SetSettingsData() {}
void PlayUI::SaveSettings() {}
void PlayUI::OnSaveSettingsButtonClick() {}
void PlayUI::CancelSettings() {}
void PlayUI::OnDisableLanguagePanal() {}
void PlayUI::OnClickPrivacyPolicy() {}
void PlayUI::OnClickBackPrivacyPolicy() {}
void PlayUI::OnPrivacyLinkClicked() {}
void PlayUI::OnMoreFunButtonClicked() {}

// Gun shop.
void PlayUI::OnShopClick() {}
void PlayUI::OnShopBackClick() {}
void PlayUI::SetGuns() {}
void PlayUI::SetGunDefaults() {}
void PlayUI::SetGunProperties() {}
void PlayUI::OnLeftArrowButtonClicked() {}
void PlayUI::OnRightArrowButtonClicked() {}
void PlayUI::UpdateSelectedIndex(int /*value*/) {}
void PlayUI::HideGun() {}
void PlayUI::OnBuyButtonYesClicked() {}
void PlayUI::PopUpOnOffPanel(engine::GameObject* /*panel*/) {}
void PlayUI::HideNotification() {}
void PlayUI::OnEquipButtonClick() {}
void PlayUI::DestroyGunsClone() {}

// Maps.
// The big map is open: the call-mission offers wait while it is.
void PlayUI::SetMapValue(bool val) {
    isMapShown = val;
}

// Call missions.
void PlayUI::StartCallMission() {}
void PlayUI::setOpenWorldDescription() {}
void PlayUI::AccpetCallMission() {}
void PlayUI::SetControlsValue() {}
void PlayUI::DeclineCallMission() {}
void PlayUI::CompleteTaskNow() {}
void PlayUI::CloseOpenWorldMission() {}

// Tutorial mode.
void PlayUI::SetControlsForTutorialMode() {}
void PlayUI::EnableRopeButton() {}
void PlayUI::EnableArrow() {}
void PlayUI::EnableEyeFireButton() {}
void PlayUI::EnableJoyStick() {}
void PlayUI::DisableJoyStickTut() {}
void PlayUI::EnableSnowButton() {}
void PlayUI::EnableCarTutorial() {}
void PlayUI::EnableAllButton() {}
void PlayUI::closeCarImage() {}
void PlayUI::showCarTutorial() {}
void PlayUI::CloseCarTutorial() {}
void PlayUI::DisableCarSecondCheckPoint() {}
void PlayUI::SetCarParkingTutorial() {}
void PlayUI::SetCarPickTutorial() {}
void PlayUI::DisableCarTutorialDescription() {}
void PlayUI::SetTutorialComplete() {}
void PlayUI::EnableSprintButton() {}
void PlayUI::EnableJumpButton() {}
void PlayUI::EnableConvertButton() {}
void PlayUI::EnableAttackButton() {}
void PlayUI::EnableMapButton() {}

engine::Routine PlayUI::PlayTutorialText() {
    co_return;
}

}  // namespace game

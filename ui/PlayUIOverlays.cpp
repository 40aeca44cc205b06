// PlayUI's overlays that interrupt play (pause, settings, gun shop), the maps, the open
// city's call missions, the tutorial's guidance and the loading screen's buttons, each handed
// to its panel.
#include "audio/SoundManager.h"
#include "ui/CallMissions.h"
#include "ui/GunShop.h"
#include "ui/LoadingManager.h"
#include "ui/PauseMenu.h"
#include "ui/PlaySettings.h"
#include "ui/PlayUI.h"
#include "ui/TutorialGuide.h"

namespace game {

// Passes the events of the overlays that interrupt play, and of the call missions and tutorial
// mode, to the objects PlayUI owns for them. Those pointers are used without a check and must be
// set before a call arrives. The loading operations differ: they ask the shared LoadingManager and
// skip that request when no instance exists. The map operation just stores a flag. State such as
// the current option pages or the gun shown is kept in PlayUI's public fields.
void PlayUI::LoadLevelManiMenu() {
    if (LoadingManager* loading = LoadingManager::instance) {
        loading->LoadLevel("MainMenu", "GamePlay");
    }
}
// Stops the sound first, then asks for the switch. The two managers are checked separately, so a
// missing SoundManager does not block the change, and without a LoadingManager the sound is
// stopped but no switch is requested.
void PlayUI::SwitchScene() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSoundForLoading();
    }
    if (LoadingManager* loading = LoadingManager::instance) {
        loading->SwitchScene();
    }
}

// Goes straight to the loading manager; unlike SwitchScene, it makes no sound call of its own.
void PlayUI::CancelOperation() {
    if (LoadingManager* loading = LoadingManager::instance) {
        loading->CancelOperation();
    }
}

// Pause ------------------------------------------------------------------------------------------

void PlayUI::OnPauseClick() {
    pause_->Open();
}
void PlayUI::OnResumeClick() {
    pause_->Resume();
}
void PlayUI::OnHomeClickFromPause() {
    pause_->Home();
}

// Settings ---------------------------------------------------------------------------------------

void PlayUI::OnSettingsButtonClicked() {
    settings_->Open();
}
void PlayUI::OnSettingsPanelChangeLanguageClick() {
    settings_->OpenLanguages();
}
// The event brings no value, so the setting has to be read elsewhere; PlayUI holds the slider in
// controlSensitivity.
void PlayUI::OnControlSensitivityChanged() {
    settings_->ApplySensitivity();
}
void PlayUI::OnSoundOnOffButtonClick(int slider) {
    settings_->OnSoundOnOffButtonClick(slider);
}
void PlayUI::OnMusicOnOffButtonClick(int slider) {
    settings_->OnMusicOnOffButtonClick(slider);
}
// The three level buttons share one method and differ in the enumerator they pass. The arrow
// buttons below go through the option cycler instead, where currentGraphics is both the page shown
// and the applied level.
void PlayUI::SetGraphicsHigh() {
    settings_->ApplyGraphicsLevel(PlaySettings::High);
}
void PlayUI::SetGraphicsMedium() {
    settings_->ApplyGraphicsLevel(PlaySettings::Medium);
}
void PlayUI::SetGraphicsLow() {
    settings_->ApplyGraphicsLevel(PlaySettings::Low);
}
void PlayUI::OnClickRightGraphics() {
    settings_->OnClickRightGraphics();
}
void PlayUI::OnClickLeftGraphics() {
    settings_->OnClickLeftGraphics();
}
void PlayUI::OnClickRightControls() {
    settings_->OnClickRightControls();
}
void PlayUI::OnClickLeftControls() {
    settings_->OnClickLeftControls();
}
void PlayUI::OnClickRightQuality() {
    settings_->OnClickRightQuality();
}
void PlayUI::OnClickLeftQuality() {
    settings_->OnClickLeftQuality();
}
void PlayUI::SetSettingsData() {
    settings_->SetSettingsData();
}
void PlayUI::SaveSettings() {
    settings_->SaveSettings();
}
void PlayUI::OnSaveSettingsButtonClick() {
    settings_->OnSaveSettingsButtonClick();
}
// Cancelling returns to the stored choices, such as seletedQuality, and not to the pages being
// browsed, such as currentQuality. A new option needs both kinds of field to be undone this way.
void PlayUI::CancelSettings() {
    settings_->CancelSettings();
}
void PlayUI::OnDisableLanguagePanal() {
    settings_->OnDisableLanguagePanal();
}
void PlayUI::OnClickPrivacyPolicy() {
    settings_->OnClickPrivacyPolicy();
}
void PlayUI::OnClickBackPrivacyPolicy() {
    settings_->OnClickBackPrivacyPolicy();
}
void PlayUI::OnPrivacyLinkClicked() {
    settings_->OnPrivacyLinkClicked();
}
void PlayUI::OnMoreFunButtonClicked() {
    settings_->OnMoreFunButtonClicked();
}

// Gun shop ---------------------------------------------------------------------------------------

void PlayUI::OnShopClick() {
    shop_->OnShopClick();
}
void PlayUI::OnShopBackClick() {
    shop_->OnShopBackClick();
}
void PlayUI::SetGuns() {
    shop_->SetGuns();
}
void PlayUI::SetGunDefaults() {
    shop_->SetGunDefaults();
}
void PlayUI::SetGunProperties() {
    shop_->SetGunProperties();
}
void PlayUI::OnLeftArrowButtonClicked() {
    shop_->OnLeftArrowButtonClicked();
}
void PlayUI::OnRightArrowButtonClicked() {
    shop_->OnRightArrowButtonClicked();
}
// The value is passed on unchecked, so keeping SelectedGunIndex inside the catalogue is up to
// GunShop. The same index fits the display models, as GunsInShopPanel is in catalogue order.
void PlayUI::UpdateSelectedIndex(int value) {
    shop_->UpdateSelectedIndex(value);
}
void PlayUI::HideGun() {
    shop_->HideGun();
}
void PlayUI::OnBuyButtonYesClicked() {
    shop_->OnBuyButtonYesClicked();
}
// Handled by the shop, unlike the plain fades: PopUpOnPanel and PopUpOffPanel call hud::Fade
// directly and leave shop_ out.
void PlayUI::PopUpOnOffPanel(engine::GameObject* panel) {
    shop_->PopUpOnOffPanel(panel);
}
void PlayUI::HideNotification() {
    shop_->HideNotification();
}
void PlayUI::OnEquipButtonClick() {
    shop_->OnEquipButtonClick();
}
void PlayUI::DestroyGunsClone() {
    shop_->DestroyGunsClone();
}

// Maps -------------------------------------------------------------------------------------------

// The big map is open: the call-mission offers wait while it is.
void PlayUI::SetMapValue(bool val) {
    // Nothing but the flag changes; the map itself is not opened or closed here. A caller that
    // passes true must pass false on closing, or the offers go on waiting.
    isMapShown = val;
}

// Call missions ----------------------------------------------------------------------------------

void PlayUI::StartCallMission() {
    calls_->StartCallMission();
}
void PlayUI::setOpenWorldDescription() {
    calls_->setOpenWorldDescription();
}
void PlayUI::AccpetCallMission() {
    calls_->AccpetCallMission();
}
// Belongs to the call missions. It is not the counterpart of GetControlsValue, which has an empty
// body.
void PlayUI::SetControlsValue() {
    calls_->SetControlsValue();
}
void PlayUI::DeclineCallMission() {
    calls_->DeclineCallMission();
}
void PlayUI::CompleteTaskNow() {
    calls_->CompleteTaskNow();
}
void PlayUI::CloseOpenWorldMission() {
    calls_->CloseOpenWorldMission();
}

// Tutorial mode ----------------------------------------------------------------------------------

void PlayUI::SetControlsForTutorialMode() {
    tutorial_->SetControlsForTutorialMode();
}
void PlayUI::EnableRopeButton() {
    tutorial_->EnableRopeButton();
}
void PlayUI::EnableArrow() {
    tutorial_->EnableArrow();
}
void PlayUI::EnableEyeFireButton() {
    tutorial_->EnableEyeFireButton();
}
void PlayUI::EnableJoyStick() {
    tutorial_->EnableJoyStick();
}
void PlayUI::DisableJoyStickTut() {
    tutorial_->DisableJoyStickTut();
}
void PlayUI::EnableSnowButton() {
    tutorial_->EnableSnowButton();
}
void PlayUI::EnableCarTutorial() {
    tutorial_->EnableCarTutorial();
}
void PlayUI::EnableAllButton() {
    tutorial_->EnableAllButton();
}
void PlayUI::closeCarImage() {
    tutorial_->closeCarImage();
}
void PlayUI::showCarTutorial() {
    tutorial_->showCarTutorial();
}
void PlayUI::CloseCarTutorial() {
    tutorial_->CloseCarTutorial();
}
void PlayUI::DisableCarSecondCheckPoint() {
    tutorial_->DisableCarSecondCheckPoint();
}
void PlayUI::SetCarParkingTutorial() {
    tutorial_->SetCarParkingTutorial();
}
void PlayUI::SetCarPickTutorial() {
    tutorial_->SetCarPickTutorial();
}
void PlayUI::DisableCarTutorialDescription() {
    tutorial_->DisableCarTutorialDescription();
}
void PlayUI::SetTutorialComplete() {
    tutorial_->SetTutorialComplete();
}
void PlayUI::EnableSprintButton() {
    tutorial_->EnableSprintButton();
}
void PlayUI::EnableJumpButton() {
    tutorial_->EnableJumpButton();
}
void PlayUI::EnableConvertButton() {
    tutorial_->EnableConvertButton();
}
void PlayUI::EnableAttackButton() {
    tutorial_->EnableAttackButton();
}
void PlayUI::EnableMapButton() {
    tutorial_->EnableMapButton();
}
// This wrapper lets the routine be started by its name on PlayUI, while TutorialGuide supplies the
// steps. Renaming the method means changing each string that starts it.
engine::Routine PlayUI::PlayTutorialText() {
    return tutorial_->PlayTutorialText();
}

}  // namespace game

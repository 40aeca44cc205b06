#include "ui/PlayUI.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdsLoader.h"
#include "ui/LoadingManager.h"

namespace game {

namespace {

// Shows or hides a panel the scene may leave unset.
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(value);
    }
}

}  // namespace

PlayUI* PlayUI::Instance = nullptr;

PlayUI::PlayUI() {
    Bind("SetMissionDescription", &PlayUI::SetMissionDescription);
    Bind("DisableDescription", &PlayUI::DisableDescription);
    Bind("UpdateCheckPointsText", &PlayUI::UpdateCheckPointsText);
    Bind("UpdateCarsHitText", &PlayUI::UpdateCarsHitText);
    Bind("UpdateEnemiesHitText", &PlayUI::UpdateEnemiesHitText);
    Bind("UpdateHelicopterHitText", &PlayUI::UpdateHelicopterHitText);
    Bind("UpdateCashCollectedText", &PlayUI::UpdateCashCollectedText);
    Bind("CheckLevel", &PlayUI::CheckLevel);
    Bind("StartTimeLeft", &PlayUI::StartTimeLeft);
    Bind("OnSkipClick", &PlayUI::OnSkipClick);
    Bind("SetTutorial", &PlayUI::SetTutorial);
    Bind("DecreaseRopeThrowCount", &PlayUI::DecreaseRopeThrowCount);
    Bind("GetOnHoverBoard", &PlayUI::GetOnHoverBoard);
    Bind("GetOutHoverBoard", &PlayUI::GetOutHoverBoard);
    Bind("GetOnHoverBike", &PlayUI::GetOnHoverBike);
    Bind("GetOutHoverBike", &PlayUI::GetOutHoverBike);
    Bind("GetInHoverCraft", &PlayUI::GetInHoverCraft);
    Bind("GetOutHoverCraft", &PlayUI::GetOutHoverCraft);
    Bind("EnableCarControls", &PlayUI::EnableCarControls);
    Bind("DisableCarControls", &PlayUI::DisableCarControls);
    Bind("SetActiveFalsePlayerControls", &PlayUI::SetActiveFalsePlayerControls);
    Bind("OnHideControlsForCar", &PlayUI::OnHideControlsForCar);
    Bind("OnShowControlsForCar", &PlayUI::OnShowControlsForCar);
    Bind("SetRopeControls", &PlayUI::SetRopeControls);
    Bind("SetShootingControls", &PlayUI::SetShootingControls);
    Bind("DisableControls", &PlayUI::DisableControls);
    Bind("ResetControlsPosition", &PlayUI::ResetControlsPosition);
    Bind("FireSnowBeam", &PlayUI::FireSnowBeam);
    Bind("StopSnowBeam", &PlayUI::StopSnowBeam);
    Bind("ThrowIceFromHoverBoard", &PlayUI::ThrowIceFromHoverBoard);
    Bind("OnThrowSnowButtonClick", &PlayUI::OnThrowSnowButtonClick);
    Bind("EnableEyeFire", &PlayUI::EnableEyeFire);
    Bind("DisableEyeFire", &PlayUI::DisableEyeFire);
    Bind("ChectCompleteStatus", &PlayUI::ChectCompleteStatus);
    Bind("GetControlsValue", &PlayUI::GetControlsValue);
    Bind("ShowSnowBtnStart", &PlayUI::ShowSnowBtnStart);
    Bind("ShowSnowBtn", &PlayUI::ShowSnowBtn);
    Bind("GetClimbReff", &PlayUI::GetClimbReff);
    Bind("DisableBtns", &PlayUI::DisableBtns);
    Bind("EnableBtns", &PlayUI::EnableBtns);
    Bind("SetLeftControls", &PlayUI::SetLeftControls);
    Bind("SetRightControls", &PlayUI::SetRightControls);
    Bind("SetLevelCompleteNow", &PlayUI::SetLevelCompleteNow);
    Bind("ShowMissionAccomplished", &PlayUI::ShowMissionAccomplished);
    Bind("HideMissionAccomplished", &PlayUI::HideMissionAccomplished);
    Bind("ShowEndAnimation", &PlayUI::ShowEndAnimation);
    Bind("HideEndAnimation", &PlayUI::HideEndAnimation);
    Bind("LevelComplete", &PlayUI::LevelComplete);
    Bind("SetBlackOff", &PlayUI::SetBlackOff);
    Bind("SetLevelComplete", &PlayUI::SetLevelComplete);
    Bind("StopTimer", &PlayUI::StopTimer);
    Bind("StartCalculation", &PlayUI::StartCalculation);
    Bind("StartCalculationFail", &PlayUI::StartCalculationFail);
    Bind("SaveGameStatus", &PlayUI::SaveGameStatus);
    Bind("MissionCompleteCounter", &PlayUI::MissionCompleteCounter);
    Bind("updateEarningText", &PlayUI::updateEarningText);
    Bind("SetTimeScale", &PlayUI::SetTimeScale);
    Bind("LevelFailed", &PlayUI::LevelFailed);
    Bind("SetLevelFailedAfterAnimation", &PlayUI::SetLevelFailedAfterAnimation);
    Bind("SetLevelFail", &PlayUI::SetLevelFail);
    Bind("TimesUp", &PlayUI::TimesUp);
    Bind("SetLevelFailedAfterAnimationTimeUp", &PlayUI::SetLevelFailedAfterAnimationTimeUp);
    Bind("SetTimesUp", &PlayUI::SetTimesUp);
    Bind("ShowDoubleRewardPanal", &PlayUI::ShowDoubleRewardPanal);
    Bind("WatchVideoDoubleReward", &PlayUI::WatchVideoDoubleReward);
    Bind("WatchVideo", &PlayUI::WatchVideo);
    Bind("CloseDoubleRewardPanal", &PlayUI::CloseDoubleRewardPanal);
    Bind("DoubleRewardNotification", &PlayUI::DoubleRewardNotification);
    Bind("CloseRewardCompleteNotification", &PlayUI::CloseRewardCompleteNotification);
    Bind("ShowSkiplevel", &PlayUI::ShowSkiplevel);
    Bind("CallLevelSkipRewardedAdd", &PlayUI::CallLevelSkipRewardedAdd);
    Bind("CloseSkipLevel", &PlayUI::CloseSkipLevel);
    Bind("SkipLevelNow", &PlayUI::SkipLevelNow);
    Bind("OnNextLevelClick", &PlayUI::OnNextLevelClick);
    Bind("LoadLevelGamePlay", &PlayUI::LoadLevelGamePlay);
    Bind("LoadLevelManiMenu", &PlayUI::LoadLevelManiMenu);
    Bind("SwitchScene", &PlayUI::SwitchScene);
    Bind("CancelOperation", &PlayUI::CancelOperation);
    Bind("OnRestartClick", &PlayUI::OnRestartClick);
    Bind("OnHomeClick", &PlayUI::OnHomeClick);
    Bind("OnRateUsButtonClicked", &PlayUI::OnRateUsButtonClicked);
    Bind("OnPauseClick", &PlayUI::OnPauseClick);
    Bind("OnResumeClick", &PlayUI::OnResumeClick);
    Bind("OnHomeClickFromPause", &PlayUI::OnHomeClickFromPause);
    Bind("SetGraphicsHigh", &PlayUI::SetGraphicsHigh);
    Bind("SetGraphicsMedium", &PlayUI::SetGraphicsMedium);
    Bind("SetGraphicsLow", &PlayUI::SetGraphicsLow);
    Bind("OnClickRightGraphics", &PlayUI::OnClickRightGraphics);
    Bind("OnClickLeftGraphics", &PlayUI::OnClickLeftGraphics);
    Bind("OnClickRightControls", &PlayUI::OnClickRightControls);
    Bind("OnClickLeftControls", &PlayUI::OnClickLeftControls);
    Bind("OnClickRightQuality", &PlayUI::OnClickRightQuality);
    Bind("OnClickLeftQuality", &PlayUI::OnClickLeftQuality);
    Bind("SetSettingsData", &PlayUI::SetSettingsData);
    Bind("SaveSettings", &PlayUI::SaveSettings);
    Bind("OnSaveSettingsButtonClick", &PlayUI::OnSaveSettingsButtonClick);
    Bind("CancelSettings", &PlayUI::CancelSettings);
    Bind("OnDisableLanguagePanal", &PlayUI::OnDisableLanguagePanal);
    Bind("OnClickPrivacyPolicy", &PlayUI::OnClickPrivacyPolicy);
    Bind("OnClickBackPrivacyPolicy", &PlayUI::OnClickBackPrivacyPolicy);
    Bind("OnPrivacyLinkClicked", &PlayUI::OnPrivacyLinkClicked);
    Bind("OnMoreFunButtonClicked", &PlayUI::OnMoreFunButtonClicked);
    Bind("OnShopClick", &PlayUI::OnShopClick);
    Bind("OnShopBackClick", &PlayUI::OnShopBackClick);
    Bind("SetGuns", &PlayUI::SetGuns);
    Bind("SetGunDefaults", &PlayUI::SetGunDefaults);
    Bind("SetGunProperties", &PlayUI::SetGunProperties);
    Bind("OnLeftArrowButtonClicked", &PlayUI::OnLeftArrowButtonClicked);
    Bind("OnRightArrowButtonClicked", &PlayUI::OnRightArrowButtonClicked);
    Bind("HideGun", &PlayUI::HideGun);
    Bind("OnBuyButtonYesClicked", &PlayUI::OnBuyButtonYesClicked);
    Bind("HideNotification", &PlayUI::HideNotification);
    Bind("OnEquipButtonClick", &PlayUI::OnEquipButtonClick);
    Bind("DestroyGunsClone", &PlayUI::DestroyGunsClone);
    Bind("StartCallMission", &PlayUI::StartCallMission);
    Bind("setOpenWorldDescription", &PlayUI::setOpenWorldDescription);
    Bind("AccpetCallMission", &PlayUI::AccpetCallMission);
    Bind("SetControlsValue", &PlayUI::SetControlsValue);
    Bind("DeclineCallMission", &PlayUI::DeclineCallMission);
    Bind("CompleteTaskNow", &PlayUI::CompleteTaskNow);
    Bind("CloseOpenWorldMission", &PlayUI::CloseOpenWorldMission);
    Bind("SetControlsForTutorialMode", &PlayUI::SetControlsForTutorialMode);
    Bind("EnableRopeButton", &PlayUI::EnableRopeButton);
    Bind("EnableArrow", &PlayUI::EnableArrow);
    Bind("EnableEyeFireButton", &PlayUI::EnableEyeFireButton);
    Bind("EnableJoyStick", &PlayUI::EnableJoyStick);
    Bind("DisableJoyStickTut", &PlayUI::DisableJoyStickTut);
    Bind("EnableSnowButton", &PlayUI::EnableSnowButton);
    Bind("EnableCarTutorial", &PlayUI::EnableCarTutorial);
    Bind("EnableAllButton", &PlayUI::EnableAllButton);
    Bind("closeCarImage", &PlayUI::closeCarImage);
    Bind("showCarTutorial", &PlayUI::showCarTutorial);
    Bind("CloseCarTutorial", &PlayUI::CloseCarTutorial);
    Bind("DisableCarSecondCheckPoint", &PlayUI::DisableCarSecondCheckPoint);
    Bind("SetCarParkingTutorial", &PlayUI::SetCarParkingTutorial);
    Bind("SetCarPickTutorial", &PlayUI::SetCarPickTutorial);
    Bind("DisableCarTutorialDescription", &PlayUI::DisableCarTutorialDescription);
    Bind("SetTutorialComplete", &PlayUI::SetTutorialComplete);
    Bind("EnableSprintButton", &PlayUI::EnableSprintButton);
    Bind("EnableJumpButton", &PlayUI::EnableJumpButton);
    Bind("EnableConvertButton", &PlayUI::EnableConvertButton);
    Bind("EnableAttackButton", &PlayUI::EnableAttackButton);
    Bind("EnableMapButton", &PlayUI::EnableMapButton);
    Bind("PlayText", &PlayUI::PlayText);
    Bind("TimeLeft", &PlayUI::TimeLeft);
    Bind("Tutorial", &PlayUI::Tutorial);
    Bind("ResetRopeThrowAmount", &PlayUI::ResetRopeThrowAmount);
    Bind("CountUpToTarget", &PlayUI::CountUpToTarget);
    Bind("CountUpToTime", &PlayUI::CountUpToTime);
    Bind("WaitForFinalCounter", &PlayUI::WaitForFinalCounter);
    Bind("waitfortrate", &PlayUI::waitfortrate);
    Bind("WaitForEndCounter", &PlayUI::WaitForEndCounter);
    Bind("PlayTutorialText", &PlayUI::PlayTutorialText);
}

void PlayUI::Awake() {
    Instance = this;
}

// Cleared only while it still names this interface, so nothing dangles once the scene is
// unloaded.
void PlayUI::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PlayUI::DumpState(engine::DumpWriter& out) const {
    out.Field("LevelTime", LevelTime);
    out.Field("RopeThrowAmount", RopeThrowAmount);
    out.Field("IsDriving", IsDriving);
    out.Field("IsCarControlsOn", IsCarControlsOn);
    out.Field("CurrentCheckPoint", CurrentCheckPoint);
    out.Field("CurrentCarHit", CurrentCarHit);
    out.Field("CurrentEnemyHit", CurrentEnemyHit);
    out.Field("CurrentHelicoperHit", CurrentHelicoperHit);
    out.Field("CurrentCashCollected", CurrentCashCollected);
    out.Field("story", story);
    out.Field("showLvl8EndMission", showLvl8EndMission);
    out.Field("isMapShown", isMapShown);
    out.Field("callMissionIsActive", callMissionIsActive);
    out.Field("openWorldTimeCalculator", openWorldTimeCalculator);
}

// Everything below is built with the mission flow.
void PlayUI::Start() {}
void PlayUI::Update() {}
void PlayUI::PopUpOnPanel(engine::GameObject* /*panel*/) {}
void PlayUI::PopUpOffPanel(engine::GameObject* /*panel*/) {}

// Briefing.
void PlayUI::SetMissionDescription() {}
void PlayUI::DisableDescription() {}

// Objective counter.
void PlayUI::UpdateCheckPointsText() {}
void PlayUI::UpdateCarsHitText() {}
void PlayUI::UpdateEnemiesHitText() {}
void PlayUI::UpdateHelicopterHitText() {}
void PlayUI::UpdateCashCollectedText() {}
void PlayUI::CheckLevel() {}

// Countdown and first-mission help.
void PlayUI::StartTimeLeft() {}
void PlayUI::OnSkipClick() {}
void PlayUI::SetTutorial() {}

// Rope bar.
void PlayUI::DecreaseRopeThrowCount() {}

// Control panels, vehicles and attacks.
void PlayUI::GetOnHoverBoard() {}
void PlayUI::GetOutHoverBoard() {}
void PlayUI::GetOnHoverBike() {}
void PlayUI::GetOutHoverBike() {}
void PlayUI::GetInHoverCraft() {}
void PlayUI::GetOutHoverCraft() {}
void PlayUI::EnableCarControls() {}
void PlayUI::DisableCarControls() {}
void PlayUI::SetActiveFalsePlayerControls() {}
void PlayUI::OnHideControlsForCar() {}
void PlayUI::OnShowControlsForCar() {}
void PlayUI::SetRopeControls() {}
void PlayUI::SetShootingControls() {}
void PlayUI::DisableControls() {}
void PlayUI::ResetControlsPosition() {}
void PlayUI::FireSnowBeam() {}
void PlayUI::StopSnowBeam() {}
void PlayUI::ThrowIceFromHoverBoard() {}
void PlayUI::OnThrowSnowButtonClick() {}
void PlayUI::EnableEyeFire() {}
void PlayUI::DisableEyeFire() {}
void PlayUI::ChectCompleteStatus() {}
void PlayUI::GetControlsValue() {}
void PlayUI::ShowSnowBtnStart() {}
void PlayUI::ShowSnowBtn() {}

// Climb lock.
void PlayUI::GetClimbReff() {}
void PlayUI::DisableBtns() {}
void PlayUI::EnableBtns() {}

// Control layout.
void PlayUI::SelectControls(int /*index*/) {}
void PlayUI::SetLeftControls() {}
void PlayUI::SetRightControls() {}

// End of a mission and results.
void PlayUI::SetLevelCompleteNow() {}
void PlayUI::ShowMissionAccomplished() {}
void PlayUI::HideMissionAccomplished() {}
void PlayUI::ShowEndAnimation() {}
void PlayUI::HideEndAnimation() {}
void PlayUI::LevelComplete() {}
void PlayUI::SetBlackOff() {}
void PlayUI::SetLevelComplete() {}
void PlayUI::StopTimer() {}
void PlayUI::StartCalculation() {}
void PlayUI::StartCalculationFail() {}
void PlayUI::SaveGameStatus() {}
void PlayUI::MissionCompleteCounter() {}
void PlayUI::updateEarningText() {}
void PlayUI::SetTimeScale() {}
void PlayUI::LevelFailed() {}
void PlayUI::SetLevelFailedAfterAnimation() {}
void PlayUI::SetLevelFail() {}
void PlayUI::TimesUp() {}
void PlayUI::SetLevelFailedAfterAnimationTimeUp() {}
void PlayUI::SetTimesUp() {}

// Offers and rewarded videos.
void PlayUI::ShowDoubleRewardPanal() {}
void PlayUI::WatchVideoDoubleReward() {}
void PlayUI::WatchVideo() {}
void PlayUI::CloseDoubleRewardPanal() {}
void PlayUI::DoubleRewardNotification() {}
void PlayUI::CloseRewardCompleteNotification() {}
void PlayUI::ShowSkiplevel() {}
void PlayUI::CallLevelSkipRewardedAdd() {}
void PlayUI::CloseSkipLevel() {}
void PlayUI::SkipLevelNow() {}

// Leaving the results.
void PlayUI::OnNextLevelClick() {}
void PlayUI::LoadLevelGamePlay() {}
void PlayUI::LoadLevelManiMenu() {
    if (LoadingManager* loading = LoadingManager::instance) {
        loading->LoadLevel("MainMenu", "GamePlay");
    }
}
void PlayUI::OnRestartClick() {}
void PlayUI::OnHomeClick() {}
void PlayUI::OnRateUsButtonClicked() {}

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

engine::Routine PlayUI::PlayText() {
    co_return;
}

engine::Routine PlayUI::TimeLeft() {
    co_return;
}

engine::Routine PlayUI::Tutorial() {
    co_return;
}

engine::Routine PlayUI::ResetRopeThrowAmount() {
    co_return;
}

engine::Routine PlayUI::CountUpToTarget() {
    co_return;
}

engine::Routine PlayUI::CountUpToTime() {
    co_return;
}

engine::Routine PlayUI::WaitForFinalCounter() {
    co_return;
}

engine::Routine PlayUI::waitfortrate() {
    co_return;
}

engine::Routine PlayUI::WaitForEndCounter() {
    co_return;
}

engine::Routine PlayUI::PlayTutorialText() {
    co_return;
}

}  // namespace game

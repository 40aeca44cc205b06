/*
 * Ties the play scene's interface to its helper objects: the constructor builds and owns them and
 * registers PlayUI's methods under string names, and the lifecycle methods start and tick the
 * whole. Helpers such as PlaySettings keep a reference to this object and use its public fields as
 * shared state, so currentGraphics is written there and dumped here. Delayed calls and coroutines
 * come back in through the bound names. Awake has to run before Start: it publishes Instance and
 * clears the end-of-game flag. Start then applies the stored settings and notes the values that a
 * cancelled settings panel goes back to.
 */
#include "ui/PlayUI.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameUtils.h"
#include "core/PrefKeys.h"
#include "platform/anim/Animation.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/CallMissions.h"
#include "ui/ControlLayout.h"
#include "ui/ControlPanels.h"
#include "ui/GunShop.h"
#include "ui/HudTools.h"
#include "ui/MissionBriefing.h"
#include "ui/MissionCountdown.h"
#include "ui/MissionResults.h"
#include "ui/ObjectiveCounter.h"
#include "ui/OverlayBackKey.h"
#include "ui/OverlayClock.h"
#include "ui/PauseMenu.h"
#include "ui/PlaySettings.h"
#include "ui/ResultsCountUp.h"
#include "ui/ResultsNavigation.h"
#include "ui/RewardOffers.h"
#include "ui/RopeStock.h"
#include "ui/TutorialGuide.h"

namespace game {

// Not an owner: it points at the interface that last woke, and is null before the first Awake and
// after that interface is destroyed.
PlayUI* PlayUI::Instance = nullptr;

// C++ builds members in the order the class declares them, not the order of this list. So clock_
// has to be declared before pause_ and shop_, which take *clock_, and those two and calls_ before
// backKey_; otherwise a pointer not yet built is dereferenced. Helpers get *this while it is still
// under construction, so their constructors may keep the reference but must not rely on the
// finished object.
PlayUI::PlayUI()
    : briefing_(std::make_unique<MissionBriefing>(*this)),
      counter_(std::make_unique<ObjectiveCounter>(*this)),
      countdown_(std::make_unique<MissionCountdown>(*this)),
      rope_(std::make_unique<RopeStock>(*this)),
      panels_(std::make_unique<ControlPanels>(*this)),
      layout_(std::make_unique<ControlLayout>(*this)),
      results_(std::make_unique<MissionResults>(*this)),
      countUp_(std::make_unique<ResultsCountUp>(*this)),
      offers_(std::make_unique<RewardOffers>(*this)),
      navigation_(std::make_unique<ResultsNavigation>(*this)),
      clock_(std::make_unique<OverlayClock>(*this)),
      pause_(std::make_unique<PauseMenu>(*this, *clock_)),
      settings_(std::make_unique<PlaySettings>(*this)),
      shop_(std::make_unique<GunShop>(*this, *clock_)),
      calls_(std::make_unique<CallMissions>(*this)),
      tutorial_(std::make_unique<TutorialGuide>(*this)),
      backKey_(std::make_unique<OverlayBackKey>(*this, *pause_, *shop_, *calls_)) {
    // Each pair makes a method reachable by a string, as in Invoke("GetClimbReff", 0.5f) below.
    // The compiler checks the method but not the text, so a renamed string has to change at its
    // callers too. Odd spellings such as "ChectCompleteStatus" are part of the name and have to
    // stay the same on both sides.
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
    // PauseMenu::Home asks for exactly this spelling, with a delay of 0.1.
    Bind("LoadLevelManiMenu", &PlayUI::LoadLevelManiMenu);
    Bind("SwitchScene", &PlayUI::SwitchScene);
    Bind("CancelOperation", &PlayUI::CancelOperation);
    Bind("OnRestartClick", &PlayUI::OnRestartClick);
    Bind("OnHomeClick", &PlayUI::OnHomeClick);
    Bind("OnRateUsButtonClicked", &PlayUI::OnRateUsButtonClicked);
    // Three entry points whose work PauseMenu does as Open, Resume and Home. Open must come before
    // Resume for the former time scale to return.
    Bind("OnPauseClick", &PlayUI::OnPauseClick);
    Bind("OnResumeClick", &PlayUI::OnResumeClick);
    Bind("OnHomeClickFromPause", &PlayUI::OnHomeClickFromPause);
    Bind("OnSettingsButtonClicked", &PlayUI::OnSettingsButtonClicked);
    Bind("OnSettingsPanelChangeLanguageClick", &PlayUI::OnSettingsPanelChangeLanguageClick);
    Bind("OnControlSensitivityChanged", &PlayUI::OnControlSensitivityChanged);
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
    // PlaySettings::SaveSettings runs the handler of this name as one of its steps. Run alone,
    // that handler passes on the remembered toggles and closes the panel but does not itself
    // update the Old keys.
    Bind("OnSaveSettingsButtonClick", &PlayUI::OnSaveSettingsButtonClick);
    Bind("CancelSettings", &PlayUI::CancelSettings);
    Bind("OnDisableLanguagePanal", &PlayUI::OnDisableLanguagePanal);
    Bind("OnClickPrivacyPolicy", &PlayUI::OnClickPrivacyPolicy);
    Bind("OnClickBackPrivacyPolicy", &PlayUI::OnClickBackPrivacyPolicy);
    Bind("OnPrivacyLinkClicked", &PlayUI::OnPrivacyLinkClicked);
    Bind("OnMoreFunButtonClicked", &PlayUI::OnMoreFunButtonClicked);
    // The shop is given the same OverlayClock as the pause menu; with both holds set, the
    // countdown waits until the second one is released.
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
    // OverlayClock stops and starts the countdown by this text. StopCoroutine finds it by name
    // too, so the texts must agree or a held clock would go on counting.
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

// Defaulted here rather than in the class because destroying a unique_ptr needs the complete
// helper type, which the includes above provide.
PlayUI::~PlayUI() = default;

void PlayUI::Awake() {
    // The time scale belongs to the runtime, not to this object, so a 0 left by the pause menu has
    // to be undone before play begins.
    runtime().SetTimeScale(1.0f);
    Instance = this;
    if (GameManager* gm = GameManager::Instance()) {
        // OverlayClock tests this flag both when it holds and when it releases. Left true from the
        // last mission, it would keep the countdown from starting again after a pause.
        gm->IsGameEnded = false;
    }
    RopeThrowAmount = 1.0f;
}

void PlayUI::Start() {
    const GameManager* gm = GameManager::Instance();
    // Missions count from 0 here, so the 3 tested below is the fourth. Without a game manager the
    // first mission's rules apply.
    const int mission = gm != nullptr ? gm->selectedMission : 0;
    // Every mission but the fourth locks the attacks while the hero climbs.
    if (mission != 3) {
        Invoke("GetClimbReff", 0.5f);
    }
    engine::PlayerPrefs* prefs = hud::Prefs(runtime());
    // The pointer is captured by value and may be null; each read then gives its fallback, so
    // these settings still get a value without a preferences service.
    const auto stored = [prefs](const char* key, int fallback) {
        return prefs != nullptr ? prefs->GetInt(key, fallback) : fallback;
    };
    // The Old keys hold the last saved choice. A toggle flipped earlier but never saved is
    // therefore not carried into this scene.
    OnSoundOnOffButtonClick(stored(PrefKeys::OldSound, 0));
    OnMusicOnOffButtonClick(stored(PrefKeys::OldMusic, 0));
    SelectControls(stored(PrefKeys::UserControls, 0));
    // Placed before the graphics switch below, so that the graphics choice has the last word on
    // the engine's quality level.
    SetSettingsData();
    // The ice-attack mission draws the eye to its button.
    if (mission == 2 && snowThrowButton) {
        if (auto* pulse = snowThrowButton->GetComponent<engine::Animation>()) {
            pulse->SetEnabled(true);
        }
    }
    // On the first run the default, 1 for medium, is written as well as used, so later readers of
    // the key find a real value. An existing choice is not touched.
    if (prefs != nullptr && !prefs->HasKey(PrefKeys::SelectedQuality)) {
        prefs->SetInt(PrefKeys::SelectedQuality, 1);
        prefs->Save();
    }
    // 0 is high, 1 medium and 2 low; another stored number applies no level instead of being
    // forced into range.
    switch (stored(PrefKeys::SelectedQuality, 1)) {
        case 0:
            SetGraphicsHigh();
            break;
        case 1:
            SetGraphicsMedium();
            break;
        case 2:
            SetGraphicsLow();
            break;
        default:
            break;
    }
    SelectControls(stored(PrefKeys::UserControls, 0));
    // Both fields are set now so that a Cancel before the first Save goes back to what the scene
    // started with. SaveSettings overwrites them later.
    seletedQuality = stored(PrefKeys::SelectedQuality, 1);
    seletedcontrols = stored(PrefKeys::UserControls, 0);
    // The language list applied the saved language when it woke; it opens from the settings.
    hud::SetActive(LanguageSelectionPanel, false);
    // What the sensitivity slider returns to before a save in this scene.
    selectedSensitivity = static_cast<float>(stored(GameUtils::QUALITY_LEVEL, 1));
}

// Cleared only while it still names this interface, so nothing dangles once the scene is
// unloaded.
void PlayUI::OnDestroy() {
    // If the next scene's interface wakes before this one is destroyed, Instance already points at
    // the newer object and has to stay.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PlayUI::DumpState(engine::DumpWriter& out) const {
    // Each label repeats the member's name by hand, so a renamed member needs its text changed
    // too, and a new one appears in the dump only once a line is added. The method is const:
    // taking a dump assigns no field here.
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
    out.Field("characterControlsUsed", characterControlsUsed);
    out.Field("carControlsUsed", carControlsUsed);
    out.Field("showLvl8EndMission", showLvl8EndMission);
    out.Field("isMapShown", isMapShown);
    out.Field("callMissionIsActive", callMissionIsActive);
    out.Field("openWorldTimeCalculator", openWorldTimeCalculator);
    out.Field("counterCoin", counterCoin);
    out.Field("TimeReward", TimeReward);
    out.Field("TotalEarnCalculate", TotalEarnCalculate);
    out.Field("EndEarnLast", EndEarnLast);
    out.Field("EndEarnNew", EndEarnNew);
    out.Field("currentDisplayScore", currentDisplayScore);
    out.Field("currentDisplayTime", currentDisplayTime);
    out.Field("TotalEarningInLevel", TotalEarningInLevel);
    out.Field("SelectedGunIndex", SelectedGunIndex);
    out.Field("currentGraphics", currentGraphics);
    out.Field("IsMapUsed", IsMapUsed);
    out.Field("IsRopeUsed", IsRopeUsed);
    out.Field("IsArrowEnabled", IsArrowEnabled);
    out.Field("IsEyeFireUsed", IsEyeFireUsed);
    out.Field("IsJoystickDragUsed", IsJoystickDragUsed);
    out.Field("IsSnowUsed", IsSnowUsed);
    out.Field("IsCarPickShowed", IsCarPickShowed);
    out.Field("IsCarUsed", IsCarUsed);
    out.Field("IsCarParkingShowed", IsCarParkingShowed);
}

// The back key, the call missions' offer timer and the tutorial's cues.
void PlayUI::Update() {
    // The back key goes first: it was given the pause menu, the shop and the call missions, so
    // what it changes in them is in place before calls_ and tutorial_ tick in the same frame.
    backKey_->Tick();
    calls_->Tick();
    tutorial_->Tick();
}

}  // namespace game

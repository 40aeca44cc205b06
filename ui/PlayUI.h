#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Sprite.h"
#include "services/MissionRewardScreen.h"

namespace engine {
class Canvas;
class FreeClimb;
class GameObject;
class Image;
class Joystick;
class Light;
class Slider;
class Text;
}  // namespace engine

namespace game {

class CallMissions;
class CharctersMaterials;
class ControlLayout;
class ControlPanels;
class GameUI;
class GunShop;
class MissionBriefing;
class MissionCountdown;
class MissionResults;
class MyArrowLookAt;
class ObjectiveCounter;
class OverlayBackKey;
class OverlayClock;
class PauseMenu;
class PlaySettings;
class ResultsCountUp;
class ResultsNavigation;
class RewardOffers;
class RopeStock;
class TutorialGuide;

// The one component behind the gameplay scene's interface: briefing, objective counter,
// countdown, rope bar, control panels, results and rewards, pause, settings, gun shop, map
// buttons, open-city call missions and the tutorial's guidance. The other gameplay
// components reach it through Instance. It keeps the game's names for every field and
// operation and hands the work to one small panel class per job (ui/MissionBriefing,
// ObjectiveCounter, MissionCountdown, RopeStock, ControlPanels, ControlLayout,
// MissionResults, ResultsCountUp, RewardOffers, ResultsNavigation; PauseMenu, PlaySettings,
// GunShop, CallMissions, TutorialGuide, with OverlayClock and OverlayBackKey between them).
class PlayUI : public engine::Component, public MissionRewardScreen {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;
    using ImageRef = engine::Ref<engine::Image>;

    static PlayUI* Instance;  // the instance of the loaded gameplay scene

    // Canvas, maps and joystick --------------------------------------------------------------
    engine::Ref<engine::Canvas> UICanvas;
    engine::Ref<GameUI> MapUi;  // the minimap and big map
    ObjectRef MiniMap, MiniMapCamera;
    bool isMapShown = false;  // the big map is open
    engine::Ref<engine::Joystick> JoyStick;
    ObjectRef joyStickObj;

    // Buttons ----------------------------------------------------------------------------------
    ObjectRef GetOnHoverBoardButton, GetOutHoverBoardButton, GetInCarButton, GetOutCarButton,
        GetOnHoverBikeButton, GetOutHoverBikeButton, ThrowIceFromHoverBoardButton,
        FireSnowBeamButton;
    ObjectRef RopeButton, AttackButton, EyeFireButton, snowThrowButton, SprintButton, JumpButton,
        ConvertToHeroButton, ShootingButton, ShopButton, PauseButton;

    // Panels -----------------------------------------------------------------------------------
    ObjectRef PlayerControls;  // hero control panel
    ObjectRef CarControls;     // vehicle control panel
    ObjectRef MainPanel;       // counter, timer, minimap and buttons above the controls
    ObjectRef MissionDescriptionPanel, TutorialPanel, TimeImage, RopeBar, CameraTargetCursor,
        TethrinPlayerCamera, extraCam;

    // Briefing ---------------------------------------------------------------------------------
    TextRef MissionDescriptionText;
    std::string story;                   // the text being typed out
    bool characterControlsUsed = false;  // which panel the briefing hid and must show again
    bool carControlsUsed = false;
    engine::Ease EaseIn = engine::Ease::Unset;  // easing of the scale tweens (scene values)
    engine::Ease EaseOut = engine::Ease::Unset;
    float EaseTime = 0.0f;

    // Objective counter --------------------------------------------------------------------------
    ObjectRef CheckPointImage, CarsHitImage, EnemiesHitImage, HeliopterHitImage, CashCollectImage;
    TextRef TotalCheckPointsText, TotalCarsToHitText, TotalEnemiesToHitText,
        TotalHelicopterToHitText, TotalCashCollectedText;
    int CurrentCheckPoint = 0;
    int CurrentCarHit = 0;
    int CurrentEnemyHit = 0;
    int CurrentHelicoperHit = 0;
    int CurrentCashCollected = 0;  // counts in steps of 50

    // Countdown ----------------------------------------------------------------------------------
    TextRef TimeText;
    int LevelTime = 0;  // seconds left

    // Rope bar -----------------------------------------------------------------------------------
    ImageRef RopeFillBar;          // filled to RopeThrowAmount
    float RopeThrowAmount = 1.0f;  // rope stock

    // Controls -----------------------------------------------------------------------------------
    bool IsDriving = false;                // a vehicle control panel is in use
    bool IsCarControlsOn = false;          // the vehicle panel was shown by EnableCarControls
    std::vector<ImageRef> controlsImages;  // the layout selector images
    engine::Color normal, highlight;
    ObjectRef leftControls, RightControls;  // the two button groups
    ObjectRef leftControlsCar;              // the vehicle buttons
    // Invisible groups whose children mark the vehicle-button positions of each layout.
    ObjectRef leftControlsCarRef, RightControlsCarRef;
    engine::Ref<engine::FreeClimb> climbRef;  // the hero's climb action, found at run time
    bool showLvl8EndMission = false;          // set by the hero's explosion

    // Results ------------------------------------------------------------------------------------
    ObjectRef LevelCompleteMainPanel, LevelCompletePanel, LevelCompleteRateUsPopUp,
        missionAccomplished, stars;
    TextRef EarningText, totalEarningText, totalEarningTextSettings, TotalTimeTakeText,
        taskRewardText;
    ObjectRef LevelFailPanel, blastPanal;
    TextRef failedHeaderTxt1, failedHeaderTxt2;
    TextRef rewardTxt, timeTxt, totalRewards, totalEarnings;                  // success count-ups
    TextRef failrewardTxt, failtimeTxt, failtotalRewards, failtotalEarnings;  // failure ones
    ObjectRef coinPrefab1, coinPrefab2, coinPrefab3;  // shown while the total counts up
    ObjectRef LoadingPanelSimple;
    ObjectRef failNextButton;         // the failure card's way on, shown once a skip was paid
    float counterCoin = 0.0f;         // base reward of this result
    float TimeReward = 0.0f;          // seconds used
    float TotalEarnCalculate = 0.0f;  // counterCoin + TimeReward
    float EndEarnLast = 0.0f;         // balance before the credit
    float EndEarnNew = 0.0f;          // balance after the credit
    float currentDisplayScore = 0.0f;
    float currentDisplayTime = 0.0f;
    float TotalEarningInLevel = 0.0f;
    float counterSpeed = 700.0f;  // count-up speed, units per second of game time

    // Offers -------------------------------------------------------------------------------------
    ObjectRef doubleRewardPanal, doubleRewardNotification, skipLevelPanal;

    // Pause --------------------------------------------------------------------------------------
    ObjectRef LevelPausePanel;
    TextRef totalEarningTextOnPause;

    // Settings -----------------------------------------------------------------------------------
    ObjectRef SettingsPanel;
    ObjectRef SoundOnGlow, SoundOffGlow, SoundOnGlow1, SoundOffGlow1;  // two copies of each toggle
    ObjectRef MusicOnGlow, MusicOffGlow, MusicOnGlow1, MusicOffGlow1;
    std::vector<ObjectRef> graphics;            // 0-2 the level labels, 3-5 the level markers
    std::vector<ObjectRef> particles;           // effects switched off below the high level
    engine::Ref<engine::Light> realTimeLights;  // the scene's main light
    engine::Ref<CharctersMaterials> cM;         // the heroes' material switcher
    std::vector<ObjectRef> controls, controlsObj, quality;  // pages of the option cyclers
    engine::Ref<engine::Slider> controlSensitivity;
    ObjectRef LanguageSelectionPanel;
    ImageRef flagbg;
    std::vector<engine::Sprite> flagSprites;  // one flag per language
    ObjectRef privacyPolicy;
    int currentControls = 0;  // page shown by each option cycler (0 to 2)
    int currentGraphics = 0;  // also the applied level
    int currentQuality = 0;
    int seletedQuality = 0;  // what cancelling returns to
    int seletedcontrols = 0;
    int selectedlanguage = 0;
    int selectedSound = 0;  // toggles at the last save in this scene (1 muted, 0 on)
    int selectedMusic = 0;
    float selectedSensitivity = 0.0f;

    // Gun shop -----------------------------------------------------------------------------------
    ObjectRef ShopPanel, GunsAndCamera, GunsInstantiatePosition;
    std::vector<ObjectRef> GunsInShopPanel;  // one display model per gun, in catalogue order
    TextRef GunTypeText, GunPriceText, CashTextShopPanel;
    ImageRef DamageFillBar, AccuracyFillBar, ControlFillBar;
    ObjectRef OwnedText, PriceObject, BuyButton, GunEquipButton, NewGunUnlockedMsg,
        NoCashAvailableMsg, PlayerGunHandler;
    int SelectedGunIndex = 0;         // gun shown, index in the catalogue
    ObjectRef RealGuns;               // the shop's copy of the "Guns" template
    std::vector<ObjectRef> GunsReal;  // its children, one per gun
    ObjectRef PreviousGunToDestroy;   // the gun held when the shop opened in shooting mode

    // Call missions ------------------------------------------------------------------------------
    ObjectRef callMissionPanal;  // the incoming-call panel
    TextRef callMissionText;     // the typed-out task
    ObjectRef completeTaskReward;
    float openWorldTimeCalculator = 0.0f;  // seconds of play since the last offer
    bool callMissionIsActive = false;      // an offer or an accepted call is in progress

    // Tutorial -----------------------------------------------------------------------------------
    ObjectRef UseRopeImage, UseJoystickImage, UseEyeFireImage, UseSnowBtnImage, UseSprintImage,
        UseJumpImage, UseConvertImage, UseAttackImage, UseMapImage, UseCarImage;  // hints
    ObjectRef TutorialPanelForTutorialMode, TutorialDescriptionPanel, carTutorialPanal,
        TutorialCompleteMainPanel, TutorialCompletePanel, RateUsOnTutorialPanel;
    TextRef TutorialDescriptionText;
    engine::Ref<MyArrowLookAt> myArrow;  // the pointer arrow whose target the steps set
    ObjectRef Heli, Car, checkPoint, checkPoint2, carCheckpoint, UsecarCheckpoint2;
    ObjectRef tutorialObj;  // its first child is the hero's start pose
    std::string CarPickTutorialDescription, CarParkingTutorialDescription;
    bool IsRopeUsed = false, IsArrowEnabled = false, IsJoystickDragUsed = false,
         IsEyeFireUsed = false, IsEyeFireUsed2 = false, IsSnowUsed = false, IsSprintUsed = false,
         IsJumpUsed = false, IsConvertToHeroUsed = false, IsAttackUsed = false, IsMapUsed = false,
         IsCarUsed = false, IsCarPickShowed = false, IsCarParkingShowed = false;

    PlayUI();
    ~PlayUI() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fades of a panel's group opacity to 1 or 0 over 1 second.
    void PopUpOnPanel(engine::GameObject* panel);
    void PopUpOffPanel(engine::GameObject* panel);

    // Briefing.
    void SetMissionDescription();
    void DisableDescription();

    // Objective counter.
    void UpdateCheckPointsText();
    void UpdateCarsHitText();
    void UpdateEnemiesHitText();
    void UpdateHelicopterHitText();
    void UpdateCashCollectedText();
    void CheckLevel();

    // Countdown and first-mission help.
    void StartTimeLeft();
    void OnSkipClick();
    void SetTutorial();

    // Rope bar.
    void DecreaseRopeThrowCount();

    // Control panels, vehicles and attacks.
    void GetOnHoverBoard();
    void GetOutHoverBoard();
    void GetOnHoverBike();
    void GetOutHoverBike();
    void GetInHoverCraft();
    void GetOutHoverCraft();
    void EnableCarControls();
    void DisableCarControls();
    void SetActiveFalsePlayerControls();
    void OnHideControlsForCar();
    void OnShowControlsForCar();
    void SetRopeControls();
    void SetShootingControls();
    void DisableControls();
    void ResetControlsPosition();
    void FireSnowBeam();
    void StopSnowBeam();
    void ThrowIceFromHoverBoard();
    void OnThrowSnowButtonClick();
    void EnableEyeFire();
    void DisableEyeFire();
    // These four do nothing; scenes may still wire them.
    void ChectCompleteStatus();
    void GetControlsValue();
    void ShowSnowBtnStart();
    void ShowSnowBtn();

    // Climb lock.
    void GetClimbReff();
    void DisableBtns();
    void EnableBtns();

    // Control layout.
    void SelectControls(int index);
    void SetLeftControls();
    void SetRightControls();

    // End of a mission and results.
    void SetLevelCompleteNow();
    void ShowMissionAccomplished();
    void HideMissionAccomplished();
    void ShowEndAnimation();
    void HideEndAnimation();
    void LevelComplete();
    void SetBlackOff();
    void SetLevelComplete();
    void StopTimer();
    void StartCalculation();
    void StartCalculationFail();
    void SaveGameStatus();
    void MissionCompleteCounter();
    void updateEarningText();
    void SetTimeScale();
    void LevelFailed();
    void SetLevelFailedAfterAnimation();
    void SetLevelFail();
    void TimesUp();
    void SetLevelFailedAfterAnimationTimeUp();
    void SetTimesUp();

    // Offers and rewarded videos.
    void ShowDoubleRewardPanal();
    void WatchVideoDoubleReward();
    void WatchVideo();
    void CloseDoubleRewardPanal();
    void DoubleRewardNotification() override;
    void CloseRewardCompleteNotification();
    void ShowSkiplevel();
    void CallLevelSkipRewardedAdd();
    void CloseSkipLevel();
    void SkipLevelNow() override;

    // Leaving the results.
    void OnNextLevelClick();
    void LoadLevelGamePlay();
    void LoadLevelManiMenu();
    void OnRestartClick();
    void OnHomeClick();
    void OnRateUsButtonClicked();
    // The loading screen's tap and cancel: both channels are muted before the switch.
    void SwitchScene();
    void CancelOperation();

    // Pause.
    void OnPauseClick();
    void OnResumeClick();
    void OnHomeClickFromPause();
    // The pause card's settings button, the settings panel's language button and its
    // sensitivity slider.
    void OnSettingsButtonClicked();
    void OnSettingsPanelChangeLanguageClick();
    void OnControlSensitivityChanged();

    // Settings.
    void OnSoundOnOffButtonClick(int slider);
    void OnMusicOnOffButtonClick(int slider);
    void SetGraphicsHigh();
    void SetGraphicsMedium();
    void SetGraphicsLow();
    void OnClickRightGraphics();
    void OnClickLeftGraphics();
    void OnClickRightControls();
    void OnClickLeftControls();
    void OnClickRightQuality();
    void OnClickLeftQuality();
    void SetSettingsData();
    void SaveSettings();
    void OnSaveSettingsButtonClick();
    void CancelSettings();
    void OnDisableLanguagePanal();
    void OnClickPrivacyPolicy();
    void OnClickBackPrivacyPolicy();
    void OnPrivacyLinkClicked();
    void OnMoreFunButtonClicked();

    // Gun shop.
    void OnShopClick();
    void OnShopBackClick();
    void SetGuns();
    void SetGunDefaults();
    void SetGunProperties();
    void OnLeftArrowButtonClicked();
    void OnRightArrowButtonClicked();
    void UpdateSelectedIndex(int value);
    void HideGun();
    void OnBuyButtonYesClicked();
    void PopUpOnOffPanel(engine::GameObject* panel);
    void HideNotification();
    void OnEquipButtonClick();
    void DestroyGunsClone();

    // Maps.
    void SetMapValue(bool val);

    // Call missions.
    void StartCallMission();
    void setOpenWorldDescription();
    void AccpetCallMission();
    void SetControlsValue();
    void DeclineCallMission();
    void CompleteTaskNow();
    void CloseOpenWorldMission();

    // Tutorial mode.
    void SetControlsForTutorialMode();
    void EnableRopeButton();
    void EnableArrow();
    void EnableEyeFireButton();
    void EnableJoyStick();
    void DisableJoyStickTut();
    void EnableSnowButton();
    void EnableCarTutorial();
    void EnableAllButton();
    void closeCarImage();
    void showCarTutorial();
    void CloseCarTutorial();
    void DisableCarSecondCheckPoint();
    void SetCarParkingTutorial();
    void SetCarPickTutorial();
    void DisableCarTutorialDescription();
    void SetTutorialComplete();
    void EnableSprintButton();
    void EnableJumpButton();
    void EnableConvertButton();
    void EnableAttackButton();
    void EnableMapButton();

    // Timed routines, started by name.
    engine::Routine PlayText();
    engine::Routine TimeLeft();
    engine::Routine Tutorial();
    engine::Routine ResetRopeThrowAmount();
    engine::Routine CountUpToTarget();
    engine::Routine CountUpToTime();
    engine::Routine WaitForFinalCounter();
    engine::Routine waitfortrate();
    engine::Routine WaitForEndCounter();
    engine::Routine PlayTutorialText();

    const char* StateName() const override { return "PlayUI"; }
    void DumpState(engine::DumpWriter& out) const override;

    // The panels behind the operations (for the panels themselves and for tests).
    ObjectiveCounter& counter() { return *counter_; }
    ResultsCountUp& countUp() { return *countUp_; }
    MissionBriefing& briefing() { return *briefing_; }
    OverlayBackKey& backKey() { return *backKey_; }
    const TutorialGuide& tutorial() const { return *tutorial_; }

private:
    std::unique_ptr<MissionBriefing> briefing_;
    std::unique_ptr<ObjectiveCounter> counter_;
    std::unique_ptr<MissionCountdown> countdown_;
    std::unique_ptr<RopeStock> rope_;
    std::unique_ptr<ControlPanels> panels_;
    std::unique_ptr<ControlLayout> layout_;
    std::unique_ptr<MissionResults> results_;
    std::unique_ptr<ResultsCountUp> countUp_;
    std::unique_ptr<RewardOffers> offers_;
    std::unique_ptr<ResultsNavigation> navigation_;
    std::unique_ptr<OverlayClock> clock_;
    std::unique_ptr<PauseMenu> pause_;
    std::unique_ptr<PlaySettings> settings_;
    std::unique_ptr<GunShop> shop_;
    std::unique_ptr<CallMissions> calls_;
    std::unique_ptr<TutorialGuide> tutorial_;
    std::unique_ptr<OverlayBackKey> backKey_;
};

}  // namespace game

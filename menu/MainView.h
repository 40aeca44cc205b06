#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Sprite.h"
#include "services/MenuRewardScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Light;
class Slider;
class Text;
class Transform;
class TweenService;
}  // namespace engine

namespace game {

// The main menu: the hero, mode and mission screens, the settings panel, the privacy text,
// free coins, rating, more games, the quit prompt and the back key. It owns every panel of
// the menu scene; the scene builder wires its fields.
class MainView : public engine::Component, public MenuRewardScreen {
public:
    static MainView* Instance;

    template <class T>
    using Ref = engine::Ref<T>;
    using ObjectRef = engine::Ref<engine::GameObject>;

    // Screens and pop-ups ------------------------------------------------------------------
    ObjectRef DummyPanel, HeroSelectionPanel, ModeSelectionPanel, MissionsPanel;
    ObjectRef Notifications;
    engine::Ease EaseIn = engine::Ease::OutQuad;
    engine::Ease EaseOut = engine::Ease::InQuad;

    // Hero selection -----------------------------------------------------------------------
    std::vector<ObjectRef> Heros;
    std::vector<ObjectRef> HeroButtons, SelectedHeroGlow;
    std::vector<Ref<engine::Image>> SelectedButtonFillLine, SelectedHeroFillLine;
    Ref<engine::Image> HeroBigImage;
    std::vector<engine::Sprite> HeroBigSprites;
    Ref<engine::Image> StaminaFillBar, PowerFillBar, HealthFillBar;
    Ref<engine::Text> StaminaText, PowerText, HealthText;
    ObjectRef HeroPlayButton, HeroBuyButton, LockImageOnHero, OwnedText;
    Ref<engine::Text> HeroPriceText;
    ObjectRef NewHeroUnlockedMsg;
    ObjectRef herosEffect, highEffect, lowEffect;
    Ref<engine::Button> leftBtn, rightBtn;
    int heroCounter = 0;
    int SelectedIndex = 0;
    engine::Vector3 charPosition;
    engine::Quaternion asd;

    // Mode selection ----------------------------------------------------------------------
    ObjectRef TutorialModeGlow, FreeModeGlow, CareerModeGlow;
    engine::Color nomalColor{0.2f, 0.3f, 0.45f, 1.0f};
    engine::Color highlightColor{1.0f, 0.75f, 0.1f, 1.0f};
    std::string tutorialDescription, freeModeDesription, levelDescription;
    std::string story;
    Ref<engine::Text> modeDescriptionText;
    Ref<engine::Button> PlayButtonOnModeSelection;

    // Mission list ------------------------------------------------------------------------
    std::vector<ObjectRef> Missions;
    std::vector<ObjectRef> MissionButtonGlow, MissionButtonLock;
    engine::Sprite normalM, highlighted;
    ObjectRef MissionsGrid;
    ObjectRef HandPng;
    Ref<engine::Text> MissionDescriptionText;
    std::string missionStory;
    Ref<engine::Text> TotalMissionsPlayedText;
    int MaxMissionUnlockedIndex = 0;

    Ref<engine::Text> CashTextHeroSelection, CashTextModePanel, CashTextMissionsPanel,
        CashTextSetting, loadingBestScoreText;
    bool IsHeroSelectionOn = false;
    bool IsModeSelectionOn = false;
    bool IsMissionSelectionOn = false;

    // Settings ----------------------------------------------------------------------------
    ObjectRef SettingsPanel, LanguageSelectionPanel, PrivacyPanel;
    ObjectRef SoundOnGlow, SoundOffGlow, MusicOnGlow, MusicOffGlow;
    std::vector<ObjectRef> graphics;  // markers of the levels 0 high, 1 medium, 2 low
    int currentGraphics = 0;
    std::vector<ObjectRef> controls, controlsObj;
    int currentControls = 0;
    std::vector<Ref<engine::Image>> controlsImages;
    engine::Color normal{0.55f, 0.6f, 0.7f, 1.0f};
    engine::Color highlight{1.0f, 0.75f, 0.1f, 1.0f};
    Ref<engine::Light> realTimeLights;
    // The hero models' material switcher: any component with the operations
    // "SetHighMaterils" and "SetLowMaterils".
    Ref<engine::Component> cM;
    Ref<engine::Slider> CameraFarView, GraphicsSlider, controlSensitivity;
    std::vector<engine::Sprite> flagSprites;
    Ref<engine::Image> flagbg;
    int seletedQuality = 0;
    int seletedcontrols = 0;
    int selectedlanguage = 0;
    int selectedSound = 0;
    int selectedMusic = 0;
    float selectedSensitivity = 0.0f;
    ObjectRef WatchAdPopUp, QuitPopUp, PressAgainMsg, freeCashNotification;
    bool IsSettingsOn = false;
    bool IsLangaugeSelectionOn = false;
    bool IsPrivacyOn = false;
    bool IsQuitOn = false;
    bool IsWatchAdOn = false;
    bool CanQuitGame = false;

    MainView();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Hero selection.
    void SetHeroDefaults();
    void SetHeroProperties();
    void OnHeroButtonClick(int Hero);
    void showHeroEffect();
    void showHeroEffectNow();
    void DisableHeroeffect();
    void showCameraShake();
    void OnClickRight();
    void OnClickLeft();
    void OnBuyButtonYesClicked();
    void OnHeroSelectionPlayButtonClicked();
    void SetMainMenu();
    void SetBicycleSelection();

    // Mode selection.
    void OnCareerModeButtonClicked();
    void OnTutorialModeButtonClicked();
    void OnFreeModeButtonClicked();
    void OnModeSelectionPlayButtonClicked();

    // Mission list and play.
    void SetLevelsData();
    void CheckLevelsStatus();
    void GetMaxLevelUnlockedIndex();
    void OnLevelButtonClick(int level);
    void OnScrollRectClick();
    void OnLevelSelectionPlayClicked();
    void LoadLevel();
    void OnBackClicked(int b);
    void SwitchScene();
    void CancelOperation();

    // Panels shared by the screens and the services.
    void AdjustPanels(engine::GameObject* InPanel, engine::GameObject* OutPanel);
    void PopUpOnPanel(engine::GameObject* InPanel);
    void PopUpOffPanel(engine::GameObject* InPanel);
    void PopUpOnOffPanel(engine::GameObject* InPanel);
    void HideNotification();
    void DisablePanel(engine::GameObject* Panel, float TimeBeforeDisable);

    // Settings.
    void OnSettingsButtonClicked();
    void OnSoundOnOffButtonClick(int slider);
    void OnMusicOnOffButtonClick(int slider);
    void SetGraphicsHigh();
    void SetGraphicsMedium();
    void SetGraphicsLow();
    void OnClickRightGraphics();
    void OnClickLeftGraphics();
    void OnClickRightControls();
    void OnClickLeftControls();
    void SelectControls(int index);
    void OnCameraFarSliderClick();
    void SetSettingsData();
    void SaveSettings();
    void OnSaveSettingsButtonClick();
    void CancelSettings();
    void OnSettingsButtonCloseClick();
    void OnSettingsPanelChangeLanguageClick();
    void OnDisableLanguagePanal();
    void OnLanguageSelectionCloseClick();

    // Privacy, free coins, links, quitting, back key.
    void OnPrivacyPolicyButtonClicked();
    void OnPrivacyLinkClicked();
    void OnAcceptClick();
    void OnFreeCashClicked();
    void OnWatchAdYesClicked();
    void OnWatchAdNoClicked();
    void WatchVideo();
    void ShowRewardedNotification() override;
    void OnRateUsButtonClicked();
    void OnMoreFunButtonClicked();
    void OnExitClick();
    void OnExitYesNoClick(int i);
    void OnHardBackButtonClick();

    const char* StateName() const override { return "MainView"; }
    void DumpState(engine::DumpWriter& out) const override;

private:
    // Menu start, settings part: defaults, sound, music and graphics from the store.
    void ApplyStoredSettings();
    void PlayClick();
    void ShowCoins(bool withLoadingText);
    void ShowHeroBars();
    // The hero sent off by the hero screen's play button comes back on display.
    void ReturnHeroToDisplay();
    void SetModeButtonLook(engine::GameObject* chosen);
    // A mode button: types out its description, marks it chosen, sets the mode flags and
    // lets the play button work.
    void ChooseMode(const std::string& description, engine::GameObject* glow, bool tutorial,
                    bool freeMode);
    void ApplyGraphicsLevel(int level);
    // The languages the settings choose among (the list's, else the flags'), at least one.
    size_t LanguageCount() const;
    void ShowFlag();
    void QuitGame();
    void OpenAddress(const std::string& address);
    // Scales through the tween service; without one the end scale is set at once.
    void ScaleTo(engine::GameObject* target, float scale, float duration, engine::Ease ease);
    engine::TweenService* tweens() const;

    int shownPercent_[3] = {-1, -1, -1};  // the bars' texts as last written

    engine::Routine PlayDescriptionText();
    engine::Routine PlayMissionText();
    engine::Routine TypeOut(Ref<engine::Text> target, std::string text);
    engine::Routine PressBackWait();
    engine::Routine DisablePanelAfter(ObjectRef panel, float seconds);
};

}  // namespace game

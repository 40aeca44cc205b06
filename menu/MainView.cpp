/*
 * Runs the main menu as a chain of panels: hero selection, mode selection, then the mission list
 * or straight into the level. Button handlers switch panels and write the player's choices into
 * GameManager, while Update plays the fill animations and picks up rewards earned by video.
 * SetHeroProperties redraws the hero screen from SelectedIndex, and GetMaxLevelUnlockedIndex
 * preselects a mission after CheckLevelsStatus has opened the unlocked ones. Delayed steps and
 * typed texts are started by their bound names. GameManager, the tween service and the loading
 * screen may be absent, and the methods using them check for that.
 */
#include "menu/MainView.h"
#include "menu/ObjectSwitch.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/StoredIndex.h"
#include "menu/BubbleFast.h"
#include "menu/SelectionPlayer.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AdsLoader.h"
#include "ui/LoadingManager.h"

namespace game {
namespace {

constexpr int kMaxPreselectedMission = 14;  // the fifteenth mission at most
constexpr float kTypingDelay = 0.01f;

// Gives null for a negative index, an index past the end or an empty slot, so callers test one
// pointer instead of the range. The lists filled in the scene need not have equal lengths.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        return nullptr;
    }
    return list[static_cast<size_t>(index)].get();
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->text = value;
    }
}

// The clamp on t keeps a long frame from overshooting: 0.1 s at speed 20 gives t = 2, which lands
// exactly on the target.
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Closes a fraction of the remaining gap on each call, so the bar starts fast and slows near the
// target. At 60 frames a second and speed 20 the fraction is one third: 0, 0.33, 0.56, 0.70.
void MoveFill(engine::Image* image, float target, float fraction) {
    if (image != nullptr) {
        image->SetFillAmount(Lerp(image->fillAmount(), target, fraction));
    }
}

// Writes the text only when the whole percentage changes, so the frame allocates nothing.
void ShowPercent(engine::Text* text, const engine::Image* bar, int& shown) {
    if (text == nullptr || bar == nullptr) {
        return;
    }
    // The cast drops the decimals, so a fill of 0.756 shows 75.
    const int percent = static_cast<int>(bar->fillAmount() * 100.0f);
    // The empty test covers a text that was never written while the remembered number already
    // equals the percentage.
    if (percent != shown || text->text.empty()) {
        text->text = std::to_string(percent);
        shown = percent;
    }
}

// The glow image of a mission button, and the texts it carries as children 0 and 3.
void ShowGlow(engine::GameObject* glow, const engine::Sprite& picture) {
    if (glow != nullptr) {
        if (auto* image = glow->GetComponent<engine::Image>()) {
            image->sprite = picture;
        }
    }
}

// Null stands for a missing object, too few children or a child without a Text; callers skip the
// colouring in all three cases.
engine::Text* ChildText(engine::GameObject* object, int index) {
    if (object == nullptr || index >= object->transform()->childCount()) {
        return nullptr;
    }
    return object->transform()->GetChild(index)->gameObject()->GetComponent<engine::Text>();
}

void SetBubble(engine::GameObject* button, bool on) {
    if (button != nullptr) {
        if (auto* bubble = button->GetComponent<BubbleFast>()) {
            bubble->SetEnabled(on);
        }
    }
}

void SetScale(engine::GameObject* object, float scale) {
    if (object != nullptr) {
        object->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
}

// Where the mission row sits so that the preselected mission is in view.
bool RowPositionFor(int index, float& x) {
    // Missions go in groups of four, with each later group roughly 1386 units lower in x; index 6
    // gives 3842.35. Index 0 and anything above 14 return false with x untouched, and the caller
    // then leaves the row where it is.
    if (index >= 1 && index <= 4) {
        x = 5227.35f;
    } else if (index >= 5 && index <= 8) {
        x = 3842.35f;
    } else if (index >= 9 && index <= 12) {
        x = 2454.35f;
    } else if (index >= 13 && index <= 14) {
        x = 1068.35f;
    } else {
        return false;
    }
    return true;
}

}  // namespace

MainView* MainView::Instance = nullptr;

// The strings matter beyond button wiring: Invoke and StartCoroutine below look up methods such as
// showHeroEffectNow, LoadLevel and PlayMissionText by these names, so renaming one here means
// changing those calls as well.
MainView::MainView() {
    Bind("OnClickRight", &MainView::OnClickRight);
    Bind("OnClickLeft", &MainView::OnClickLeft);
    Bind("OnBuyButtonYesClicked", &MainView::OnBuyButtonYesClicked);
    Bind("OnHeroSelectionPlayButtonClicked", &MainView::OnHeroSelectionPlayButtonClicked);
    Bind("OnCareerModeButtonClicked", &MainView::OnCareerModeButtonClicked);
    Bind("OnTutorialModeButtonClicked", &MainView::OnTutorialModeButtonClicked);
    Bind("OnFreeModeButtonClicked", &MainView::OnFreeModeButtonClicked);
    Bind("OnModeSelectionPlayButtonClicked", &MainView::OnModeSelectionPlayButtonClicked);
    Bind("OnScrollRectClick", &MainView::OnScrollRectClick);
    Bind("OnLevelSelectionPlayClicked", &MainView::OnLevelSelectionPlayClicked);
    Bind("LoadLevel", &MainView::LoadLevel);
    Bind("SwitchScene", &MainView::SwitchScene);
    Bind("CancelOperation", &MainView::CancelOperation);
    Bind("SetMainMenu", &MainView::SetMainMenu);
    Bind("SetBicycleSelection", &MainView::SetBicycleSelection);
    Bind("SetLevelsData", &MainView::SetLevelsData);
    Bind("showHeroEffectNow", &MainView::showHeroEffectNow);
    Bind("DisableHeroeffect", &MainView::DisableHeroeffect);
    Bind("showCameraShake", &MainView::showCameraShake);
    Bind("HideNotification", &MainView::HideNotification);
    Bind("OnSettingsButtonClicked", &MainView::OnSettingsButtonClicked);
    Bind("OnClickRightGraphics", &MainView::OnClickRightGraphics);
    Bind("OnClickLeftGraphics", &MainView::OnClickLeftGraphics);
    Bind("OnClickRightControls", &MainView::OnClickRightControls);
    Bind("OnClickLeftControls", &MainView::OnClickLeftControls);
    Bind("OnCameraFarSliderClick", &MainView::OnCameraFarSliderClick);
    Bind("SaveSettings", &MainView::SaveSettings);
    Bind("OnSaveSettingsButtonClick", &MainView::OnSaveSettingsButtonClick);
    Bind("CancelSettings", &MainView::CancelSettings);
    Bind("OnSettingsButtonCloseClick", &MainView::OnSettingsButtonCloseClick);
    Bind("OnSettingsPanelChangeLanguageClick", &MainView::OnSettingsPanelChangeLanguageClick);
    Bind("OnDisableLanguagePanal", &MainView::OnDisableLanguagePanal);
    Bind("OnLanguageSelectionCloseClick", &MainView::OnLanguageSelectionCloseClick);
    Bind("OnPrivacyPolicyButtonClicked", &MainView::OnPrivacyPolicyButtonClicked);
    Bind("OnPrivacyLinkClicked", &MainView::OnPrivacyLinkClicked);
    Bind("OnAcceptClick", &MainView::OnAcceptClick);
    Bind("OnFreeCashClicked", &MainView::OnFreeCashClicked);
    Bind("OnWatchAdYesClicked", &MainView::OnWatchAdYesClicked);
    Bind("OnWatchAdNoClicked", &MainView::OnWatchAdNoClicked);
    Bind("ShowRewardedNotification", &MainView::ShowRewardedNotification);
    Bind("OnRateUsButtonClicked", &MainView::OnRateUsButtonClicked);
    Bind("OnMoreFunButtonClicked", &MainView::OnMoreFunButtonClicked);
    Bind("OnExitClick", &MainView::OnExitClick);
    Bind("SetGraphicsHigh", &MainView::SetGraphicsHigh);
    Bind("SetGraphicsMedium", &MainView::SetGraphicsMedium);
    Bind("SetGraphicsLow", &MainView::SetGraphicsLow);
    Bind("PlayDescriptionText", &MainView::PlayDescriptionText);
    Bind("PlayMissionText", &MainView::PlayMissionText);
    Bind("PressBackWait", &MainView::PressBackWait);
}

void MainView::Awake() {
    // The view that wakes last is the one other code reaches through Instance.
    Instance = this;
}

void MainView::OnDestroy() {
    // When a new view has already taken over, the old one's destruction must not clear the pointer
    // to it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

engine::TweenService* MainView::tweens() const {
    return runtime().FindService<engine::TweenService>();
}

// Without a tween service the scale is set at once, so the object still ends at the requested size
// and only the movement is lost.
void MainView::ScaleTo(engine::GameObject* target, float scale, float duration, engine::Ease ease) {
    if (target == nullptr) {
        return;
    }
    if (engine::TweenService* service = tweens()) {
        service->DOScale(target->transform(), scale, duration).SetEase(ease);
    } else {
        SetScale(target, scale);
    }
}

void MainView::PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayButtonClickSound();
    }
}

// The loading screen's text is written on request: the menu start leaves it alone, while a
// purchase or a video reward updates it too.
void MainView::ShowCoins(bool withLoadingText) {
    const GameManager* gm = GameManager::Instance();
    if (gm == nullptr) {
        return;
    }
    const std::string coins = std::to_string(gm->Currency);
    SetText(CashTextHeroSelection.get(), coins);
    SetText(CashTextModePanel.get(), coins);
    SetText(CashTextMissionsPanel.get(), coins);
    SetText(CashTextSetting.get(), coins);
    if (withLoadingText) {
        SetText(loadingBestScoreText.get(), coins);
    }
}

// Menu start ------------------------------------------------------------------------------

void MainView::Start() {
    // A hero sent back from the display takes the first model's pose.
    if (!Heros.empty() && Heros.front()) {
        asd = Heros.front()->transform()->rotation();
    }
    // 1. The settings as stored.
    selectedSensitivity = controlSensitivity ? controlSensitivity->value() : 0.0f;
    ApplyStoredSettings();
    // 2.
    runtime().SetTimeScale(1.0f);
    // 3. A layout index the panel does not have reads as the first layout.
    const engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    // The count passed is at least 1, so a panel without layout images still has layout 0 to fall
    // back on.
    const int layout =
        StoredIndex(prefs.GetInt(PrefKeys::UserControls, 0),
                    std::max<size_t>(controlsImages.size(), 1), PrefKeys::UserControls);
    SelectControls(layout);
    seletedcontrols = layout;
    // 4. The results screen's "next" opens the mission list directly.
    GameManager* gm = GameManager::Instance(runtime());
    if (gm != nullptr && gm->IsNextLevelCicked) {
        // Cleared on use, so the next ordinary start of the menu opens hero selection again.
        gm->IsNextLevelCicked = false;
        // CheckLevelsStatus has to run first: it gives the unlocked missions the normal glow, and
        // would wipe out the highlight that GetMaxLevelUnlockedIndex puts on the preselected one.
        CheckLevelsStatus();
        GetMaxLevelUnlockedIndex();
        AdjustPanels(MissionsPanel.get(), DummyPanel.get());
        IsMissionSelectionOn = true;
    } else {
        AdjustPanels(HeroSelectionPanel.get(), DummyPanel.get());
    }
    // 5.
    if (SoundManager* sound = SoundManager::Instance(runtime())) {
        sound->StartMainMenuLoop();
        sound->StopGamePlayLoop();
    }
    // 6.
    SetSettingsData();
    SetHeroDefaults();
    // 7.
    ShowCoins(false);
    // 8.
    if (gm != nullptr && gm->IsGameFirstLoop) {
        // The hand appears on the first menu start alone, as the flag is dropped right after. A
        // tap on the mission scroll area or on a mission hides it.
        SetActive(HandPng.get(), true);
        gm->IsGameFirstLoop = false;
    }
    // 9.
    IsHeroSelectionOn = true;
}

void MainView::Update() {
    if (auto* input = runtime().FindService<engine::Input>();
        input != nullptr && input->GetKeyDown("Escape")) {
        OnHardBackButtonClick();
        PlayClick();
    }
    GameManager* gm = GameManager::Instance();
    if (gm != nullptr && gm->IsVideoRewardEarned) {
        // The flag is polled each frame and lowered before the redraw, so one earned reward
        // refreshes the coin texts once.
        gm->IsVideoRewardEarned = false;
        ShowCoins(true);
    }
    ShowHeroBars();
}

// Plays the fills as a cascade: the button line runs first, the hero line starts once that passes
// 0.75, and the big picture once the hero line passes 0.8. At 60 frames a second the first
// threshold is crossed on the fourth frame (0.33, 0.56, 0.70, 0.80). SetHeroProperties restarts it
// by setting the fills to zero.
void MainView::ShowHeroBars() {
    const float dt = runtime().time().deltaTime;
    engine::Image* buttonLine = At(SelectedButtonFillLine, SelectedIndex);
    MoveFill(buttonLine, 1.0f, dt * 20.0f);
    if (buttonLine != nullptr && buttonLine->fillAmount() > 0.75f) {
        engine::Image* heroLine = At(SelectedHeroFillLine, SelectedIndex);
        MoveFill(heroLine, 1.0f, dt * 5.0f);
        if (heroLine != nullptr && heroLine->fillAmount() > 0.8f) {
            MoveFill(HeroBigImage.get(), 1.0f, dt * 20.0f);
        }
    }
    const GameManager* gm = GameManager::Instance();
    if (gm != nullptr && gm->SelectedHero) {
        // The hero's values are used directly as fill targets, where 1.0 is a full bar. These bars
        // are not reset on a change of hero, so they glide from the old hero's values to the new
        // one's.
        MoveFill(StaminaFillBar.get(), gm->SelectedHero->Stamina, dt * 10.0f);
        MoveFill(PowerFillBar.get(), gm->SelectedHero->Power, dt * 10.0f);
        MoveFill(HealthFillBar.get(), gm->SelectedHero->Health, dt * 10.0f);
    }
    // Read after the bars have moved, so number and bar agree within the frame. Each text has its
    // own remembered percentage.
    ShowPercent(StaminaText.get(), StaminaFillBar.get(), shownPercent_[0]);
    ShowPercent(PowerText.get(), PowerFillBar.get(), shownPercent_[1]);
    ShowPercent(HealthText.get(), HealthFillBar.get(), shownPercent_[2]);
}

// Hero selection --------------------------------------------------------------------------

void MainView::SetHeroDefaults() {
    const GameManager* gm = GameManager::Instance();
    SelectedIndex = gm != nullptr ? gm->UpdatedHeroIndex : 0;
    SetHeroProperties();
    SetActive(At(Heros, SelectedIndex), true);
    Invoke("showHeroEffectNow", 0.75f);
}

// Redraws the whole hero screen from SelectedIndex and makes that hero the manager's SelectedHero.
// It also restarts the fill cascade, so calling it again for the same hero, as after a purchase,
// replays the animation.
void MainView::SetHeroProperties() {
    // 1. Every button back to its plain look, then the chosen one grows a little.
    if (HeroBigImage) {
        HeroBigImage->SetFillAmount(0.0f);
    }
    for (size_t i = 0; i < HeroButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        if (engine::Image* line = At(SelectedButtonFillLine, index)) {
            line->SetFillAmount(0.0f);
        }
        if (engine::Image* line = At(SelectedHeroFillLine, index)) {
            line->SetFillAmount(0.0f);
        }
        ScaleTo(HeroButtons[i].get(), 1.0f, 0.1f, EaseOut);
    }
    // Comes after the loop because the loop sends the chosen button back to 1.0 along with the
    // others.
    ScaleTo(At(HeroButtons, SelectedIndex), 1.1f, 0.1f, engine::Ease::Linear);

    // 2.
    SetActive(At(Heros, SelectedIndex), true);
    GameManager* gm = GameManager::Instance();
    // With no data for the index, the manager keeps its previous SelectedHero, and the price, lock
    // and buttons stay as they were.
    if (gm == nullptr || SelectedIndex < 0 ||
        static_cast<size_t>(SelectedIndex) >= gm->HerosDataList.size()) {
        return;
    }
    // Everything below about price and lock reads SelectedHero, so it has to be switched before
    // that.
    gm->SelectedHero = gm->HerosDataList[static_cast<size_t>(SelectedIndex)];
    if (HeroBigImage && static_cast<size_t>(SelectedIndex) < HeroBigSprites.size()) {
        HeroBigImage->sprite = HeroBigSprites[static_cast<size_t>(SelectedIndex)];
        HeroBigImage->SetNativeSize();
    }
    for (size_t i = 0; i < SelectedHeroGlow.size(); ++i) {
        SetActive(SelectedHeroGlow[i].get(), static_cast<int>(i) == SelectedIndex);
    }

    // 3. Locked: price and buy; owned: play.
    const bool locked = gm->SelectedHero->IsLocked;
    SetActive(OwnedText.get(), !locked);
    SetActive(LockImageOnHero.get(), locked);
    if (HeroPriceText) {
        HeroPriceText->gameObject()->SetActive(locked);
        HeroPriceText->text = std::to_string(gm->SelectedHero->Price);
    }
    SetActive(HeroPlayButton.get(), !locked);
    SetActive(HeroBuyButton.get(), locked);
}

// SelectedIndex is the record of which model is on stage, so the old model is posed and hidden
// before the index changes; afterwards it could no longer be found. Clicking the hero already
// shown hides it and SetHeroProperties shows it again.
void MainView::OnHeroButtonClick(int Hero) {
    SetActive(herosEffect.get(), false);
    PlayClick();
    if (engine::GameObject* shown = At(Heros, SelectedIndex)) {
        shown->transform()->SetPositionAndRotation(charPosition, asd);
        shown->SetActive(false);
    }
    if (Hero < 0 || (!Heros.empty() && static_cast<size_t>(Hero) >= Heros.size())) {
        engine::Log::Warning("MENU", "no hero " + std::to_string(Hero) + " on display");
        // With five models, 7 becomes 4 and -1 becomes 0. The inner max keeps the upper bound at 0
        // when the list is empty, as std::clamp needs a bound no lower than its minimum.
        Hero = std::clamp(Hero, 0, std::max(0, static_cast<int>(Heros.size()) - 1));
    }
    SelectedIndex = Hero;
    SetHeroProperties();
    showHeroEffect();
}

// Both calls share the 0.75 s delay, so the effect, the shake and the vibration come together.
void MainView::showHeroEffect() {
    Invoke("showHeroEffectNow", 0.75f);
    Invoke("showCameraShake", 0.75f);
}

void MainView::showHeroEffectNow() {
    SetActive(herosEffect.get(), true);
    Invoke("DisableHeroeffect", 3.0f);
}

void MainView::DisableHeroeffect() {
    SetActive(herosEffect.get(), false);
}

void MainView::showCameraShake() {
    // The shake needs both a camera and a tween service; the vibration below does not depend on
    // either.
    if (engine::Camera* camera = engine::Camera::main(runtime())) {
        if (engine::TweenService* service = tweens()) {
            service->DOShakePosition(camera->transform(), 0.5f, 1.0f, 20, 90.0f, false, true);
        }
    }
    if (auto* device = runtime().FindService<engine::DeviceServices>()) {
        device->Vibrate();
    }
}

void MainView::OnClickRight() {
    // Drops the calls still waiting from the previous hero, whose effect and shake would otherwise
    // fire on the new one. OnHeroButtonClick hides a running effect itself, so its cancelled
    // DisableHeroeffect is not needed.
    CancelInvoke();
    // The two arrow handlers step heroCounter between 0 and 4, which makes five heroes. At 3 the
    // step to 4 still happens and then greys out the right arrow; at 4 nothing moves.
    if (heroCounter > 3) {
        return;
    }
    ++heroCounter;
    OnHeroButtonClick(heroCounter);
    if (leftBtn) {
        leftBtn->interactable = true;
    }
    if (rightBtn) {
        rightBtn->interactable = heroCounter < 4;
    }
}

void MainView::OnClickLeft() {
    CancelInvoke();
    // The mirror of the right arrow: from 1 the step goes to 0 and greys out the left arrow, while
    // the right one becomes usable again.
    if (heroCounter <= 0) {
        return;
    }
    --heroCounter;
    OnHeroButtonClick(heroCounter);
    if (rightBtn) {
        rightBtn->interactable = true;
    }
    if (leftBtn) {
        leftBtn->interactable = heroCounter > 0;
    }
}

void MainView::OnBuyButtonYesClicked() {
    PlayClick();
    GameManager* gm = GameManager::Instance();
    // Turns away a hero already owned and a price above the balance. Exactly enough passes: 500
    // coins buy a hero costing 500.
    if (gm == nullptr || !gm->SelectedHero || !gm->SelectedHero->IsLocked ||
        gm->Currency < gm->SelectedHero->Price) {
        return;
    }
    // 1., 2. Lock key, chosen hero, save, record, price: in the manager's order.
    if (!gm->TryBuyHero(SelectedIndex)) {
        return;
    }
    // 3.-5.
    ShowCoins(true);
    SetActive(HeroBuyButton.get(), false);
    SetActive(HeroPlayButton.get(), true);
    // The container is switched on before its message grows; HideNotification switches it off
    // again 2 s later.
    SetActive(Notifications.get(), true);
    PopUpOnOffPanel(NewHeroUnlockedMsg.get());
    // Reads the lock again, which brings up the owned label and takes away the lock image and the
    // price.
    SetHeroProperties();
}

void MainView::OnHeroSelectionPlayButtonClicked() {
    PlayClick();
    AdjustPanels(ModeSelectionPanel.get(), HeroSelectionPanel.get());
    IsModeSelectionOn = true;
    IsHeroSelectionOn = false;
    if (AdsLoader::instance != nullptr) {
        AdsLoader::instance->ShowQuorl_Onnly();
    }
    // The chosen hero leaves the stage.
    if (engine::GameObject* shown = At(Heros, SelectedIndex)) {
        if (auto* player = shown->GetComponentInChildren<SelectionPlayer>()) {
            player->FlyUp();
        }
    }
    // Career is the preselected mode, so the mode screen opens with a description, both mode flags
    // cleared and its play button usable.
    OnCareerModeButtonClicked();
}

void MainView::ReturnHeroToDisplay() {
    engine::GameObject* shown = At(Heros, SelectedIndex);
    if (shown == nullptr) {
        return;
    }
    // Shown afresh, so it swings in again whether or not its flight had ended.
    shown->SetActive(false);
    // The pose is set while the hero is hidden, so the jump back from its flight is not seen.
    shown->transform()->SetPositionAndRotation(charPosition, asd);
    shown->SetActive(true);
}

void MainView::SetMainMenu() {
    AdjustPanels(HeroSelectionPanel.get(), DummyPanel.get());
}

void MainView::SetBicycleSelection() {
    AdjustPanels(HeroSelectionPanel.get(), DummyPanel.get());
}

// Mode selection --------------------------------------------------------------------------

void MainView::SetModeButtonLook(engine::GameObject* chosen) {
    // The chosen button is found by comparing pointers, so passing null gives all three the plain
    // look. Child 0 holds the label, white on the highlight and black otherwise.
    for (engine::GameObject* button :
         {CareerModeGlow.get(), TutorialModeGlow.get(), FreeModeGlow.get()}) {
        if (button == nullptr) {
            continue;
        }
        const bool on = button == chosen;
        if (auto* image = button->GetComponent<engine::Image>()) {
            image->color = on ? highlightColor : nomalColor;
        }
        if (engine::Text* text = ChildText(button, 0)) {
            text->color = on ? engine::Color::white() : engine::Color::black();
        }
    }
}

void MainView::ChooseMode(const std::string& description, engine::GameObject* glow, bool tutorial,
                          bool freeMode) {
    // Ends a description still being typed; otherwise two routines would add letters to the same
    // text.
    StopAllCoroutines();
    // The routine is started by name and takes no argument, so its text has to be in story before
    // the start.
    story = description;
    StartCoroutine("PlayDescriptionText");
    PlayClick();
    SetModeButtonLook(glow);
    if (GameManager* gm = GameManager::Instance()) {
        // Both flags are written on each choice, so one mode replaces another; career is the case
        // where both are false.
        gm->IsTutorialMode = tutorial;
        gm->IsFreeMode = freeMode;
    }
    if (PlayButtonOnModeSelection) {
        PlayButtonOnModeSelection->interactable = true;
    }
}

void MainView::OnCareerModeButtonClicked() {
    ChooseMode(levelDescription, CareerModeGlow.get(), false, false);
}

void MainView::OnTutorialModeButtonClicked() {
    ChooseMode(tutorialDescription, TutorialModeGlow.get(), true, false);
}

void MainView::OnFreeModeButtonClicked() {
    ChooseMode(freeModeDesription, FreeModeGlow.get(), false, true);
}

void MainView::OnModeSelectionPlayButtonClicked() {
    GameManager* gm = GameManager::Instance();
    // Free and tutorial mode have no mission to pick and go straight to loading; career goes
    // through the mission list.
    if (gm != nullptr && (gm->IsFreeMode || gm->IsTutorialMode)) {
        Invoke("LoadLevel", 0.1f);
    } else {
        AdjustPanels(MissionsPanel.get(), ModeSelectionPanel.get());
        IsMissionSelectionOn = true;
        IsModeSelectionOn = false;
        CheckLevelsStatus();
        GetMaxLevelUnlockedIndex();
        if (gm != nullptr) {
            gm->UpdateSelectedHeroIndex(SelectedIndex);
        }
    }
    PlayClick();
}

engine::Routine MainView::PlayDescriptionText() {
    // TypeOut takes the target and the text by value, because it goes on running after this call
    // returns. A later change of story does not affect a text already being typed.
    return TypeOut(modeDescriptionText, story);
}

engine::Routine MainView::PlayMissionText() {
    return TypeOut(MissionDescriptionText, missionStory);
}

// One letter at a time; a letter written in several bytes appears whole.
engine::Routine MainView::TypeOut(Ref<engine::Text> target, std::string text) {
    // Clears the old text and reserves the full length, so adding letters does not have to grow
    // the string.
    if (target) {
        target->text.clear();
        target->text.reserve(text.size());
    }
    for (size_t i = 0; i < text.size();) {
        size_t end = i + 1;
        // In UTF-8 the continuation bytes of a letter start with the bits 10. For "é", two bytes
        // long, end moves past the second byte and both are appended in one step, so a half letter
        // is never shown.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        // Tested again on each pass, since the text object may disappear while the routine waits.
        if (target) {
            target->text.append(text, i, end - i);
        }
        i = end;
        co_await engine::Seconds(kTypingDelay);
    }
}

// Mission list ----------------------------------------------------------------------------

void MainView::SetLevelsData() {
    CheckLevelsStatus();
    GetMaxLevelUnlockedIndex();
}

// Only opens missions and never locks one again: the locked look comes from the scene. The loop
// stops at the shorter of the button list and the level data.
void MainView::CheckLevelsStatus() {
    const GameManager* gm = GameManager::Instance();
    if (gm == nullptr) {
        return;
    }
    for (size_t i = 0; i < Missions.size() && i < gm->LevelsDataList.size(); ++i) {
        if (gm->LevelsDataList[i]->IsLocked) {
            continue;  // the scene's locked look stays
        }
        engine::GameObject* button = Missions[i].get();
        if (button == nullptr) {
            continue;
        }
        if (auto* b = button->GetComponent<engine::Button>()) {
            b->interactable = true;
        }
        // Child 3 exists only with four or more children, so buttons built with fewer are left as
        // they are.
        if (button->transform()->childCount() > 3) {
            button->transform()->GetChild(3)->gameObject()->SetActive(false);
        }
        engine::GameObject* glow = At(MissionButtonGlow, static_cast<int>(i));
        ShowGlow(glow, normalM);
        if (engine::Text* text = ChildText(glow, 0)) {
            text->color = engine::Color::yellow();
        }
        if (engine::Text* text = ChildText(glow, 3)) {
            text->color = engine::Color::black();
        }
        SetActive(At(MissionButtonLock, static_cast<int>(i)), false);
    }
}

// Finds the furthest open mission, highlights it and selects it, so the play button works without
// a tap on a mission. The typing of an earlier text is stopped first, since the end of the method
// starts a new one.
void MainView::GetMaxLevelUnlockedIndex() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) {
        return;
    }
    // 1.
    StopAllCoroutines();
    // 2. The walk stops at the first locked mission.
    size_t stop = 0;
    for (; stop < Missions.size(); ++stop) {
        SetScale(Missions[stop].get(), 1.0f);
        // Buttons beyond the level data do not stop the walk; the range check after the clamp
        // deals with them.
        if (stop < gm->LevelsDataList.size() && gm->LevelsDataList[stop]->IsLocked) {
            break;
        }
    }
    // 3.
    const int before = static_cast<int>(stop) - 1;
    // If missions 0 to 4 are open and 5 is locked, the walk stops at 5 and the result is 4. A
    // locked first mission gives -1, raised to 0; twenty open missions give 19, lowered to 14.
    MaxMissionUnlockedIndex = std::clamp(before, 0, kMaxPreselectedMission);
    // Without level data for the index nothing is selected, and the manager keeps its former
    // mission.
    if (static_cast<size_t>(MaxMissionUnlockedIndex) >= gm->LevelsDataList.size()) {
        return;
    }
    // 4.
    ShowGlow(At(MissionButtonGlow, MaxMissionUnlockedIndex), highlighted);
    engine::GameObject* chosen = At(Missions, MaxMissionUnlockedIndex);
    SetScale(chosen, 1.1f);
    SetBubble(chosen, true);
    // 5. The same choice a mission button makes.
    gm->SelectedLevel = gm->LevelsDataList[static_cast<size_t>(MaxMissionUnlockedIndex)];
    gm->selectedMission = MaxMissionUnlockedIndex;
    missionStory = gm->SelectedLevel->Description;
    StartCoroutine("PlayMissionText");
    // 6.
    SetText(TotalMissionsPlayedText.get(),
            std::to_string(MaxMissionUnlockedIndex) + "/" + std::to_string(Missions.size()));
    // 7.
    float x = 0.0f;
    // For the first mission no position is returned, and the row stays where the scene has it.
    if (MissionsGrid && RowPositionFor(MaxMissionUnlockedIndex, x)) {
        MissionsGrid->transform()->SetLocalPosition(engine::Vector3(x, 0.0f, 0.0f));
    }
}

void MainView::OnLevelButtonClick(int level) {
    GameManager* gm = GameManager::Instance();
    // Levels count from 1 and the lists from 0: level 3 selects index 2. Level 0 or one past the
    // data is logged and changes nothing.
    if (gm == nullptr || level < 1 || static_cast<size_t>(level) > gm->LevelsDataList.size()) {
        engine::Log::Warning("MENU", "no mission " + std::to_string(level));
        return;
    }
    const int index = level - 1;
    gm->SelectedLevel = gm->LevelsDataList[static_cast<size_t>(index)];
    gm->selectedMission = index;
    StopAllCoroutines();
    // The former choice is not remembered, so all missions up to the preselected one go back to
    // the normal look. This precedes the highlight below, which would otherwise be undone by the
    // same loop.
    for (int i = 0; i <= MaxMissionUnlockedIndex; ++i) {
        ShowGlow(At(MissionButtonGlow, i), normalM);
        SetScale(At(Missions, i), 1.0f);
        SetBubble(At(Missions, i), false);
    }
    SetActive(HandPng.get(), false);
    ShowGlow(At(MissionButtonGlow, index), highlighted);
    SetScale(At(Missions, index), 1.1f);
    SetBubble(At(Missions, index), true);
    // Set before the routine starts, because PlayMissionText reads its text from here.
    missionStory = gm->SelectedLevel->Description;
    StartCoroutine("PlayMissionText");
    PlayClick();
}

void MainView::OnScrollRectClick() {
    SetActive(HandPng.get(), false);
}

void MainView::OnLevelSelectionPlayClicked() {
    PlayClick();
    Invoke("LoadLevel", 0.1f);
}

void MainView::LoadLevel() {
    // Without a loading screen the request is logged and the menu stays open.
    if (LoadingManager::instance != nullptr) {
        LoadingManager::instance->LoadLevel("GamePlay", "MainMenu");
    } else {
        engine::Log::Warning("MENU", "no loading screen in the menu scene");
    }
}

void MainView::OnBackClicked(int b) {
    PlayClick();
    // The number names the screen being left: 0 is hero selection and leads to the exit, 1 goes
    // from modes to heroes, 2 from missions to modes. Another number plays the click and nothing
    // more. Each step back changes the panels and their flags together.
    switch (b) {
        case 0:
            OnExitClick();
            break;
        case 1:
            AdjustPanels(HeroSelectionPanel.get(), ModeSelectionPanel.get());
            IsModeSelectionOn = false;
            IsHeroSelectionOn = true;
            // The hero flew off when the mode screen opened, so it has to be put back on stage.
            ReturnHeroToDisplay();
            break;
        case 2:
            AdjustPanels(ModeSelectionPanel.get(), MissionsPanel.get());
            IsModeSelectionOn = true;
            IsMissionSelectionOn = false;
            break;
        default:
            break;
    }
}

void MainView::SwitchScene() {
    // The sound is stopped before the scene switch is requested, and also when no loading screen
    // exists.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSoundForLoading();
    }
    if (LoadingManager::instance != nullptr) {
        LoadingManager::instance->SwitchScene();
    }
}

void MainView::CancelOperation() {
    if (LoadingManager::instance != nullptr) {
        LoadingManager::instance->CancelOperation();
    }
}

// Panels ----------------------------------------------------------------------------------

void MainView::AdjustPanels(engine::GameObject* InPanel, engine::GameObject* OutPanel) {
    // Switched on first and off second, so passing the same panel twice leaves it hidden.
    SetActive(InPanel, true);
    SetActive(OutPanel, false);
}

void MainView::PopUpOnPanel(engine::GameObject* InPanel) {
    ScaleTo(InPanel, 1.01f, 0.3f, EaseIn);
}

void MainView::PopUpOffPanel(engine::GameObject* InPanel) {
    // The shrinking takes 0.3 s, but Notifications goes off at once in the next step without
    // waiting for it.
    ScaleTo(InPanel, 0.0f, 0.3f, EaseIn);
    SetActive(Notifications.get(), false);
}

void MainView::PopUpOnOffPanel(engine::GameObject* InPanel) {
    ScaleTo(InPanel, 1.0f, 0.5f, EaseIn);
    // The delayed call takes no argument and shrinks NewHeroUnlockedMsg, whichever panel was
    // passed in here.
    Invoke("HideNotification", 2.0f);
}

void MainView::HideNotification() {
    ScaleTo(NewHeroUnlockedMsg.get(), 0.0f, 0.3f, EaseIn);
    SetActive(Notifications.get(), false);
}

void MainView::DisablePanel(engine::GameObject* Panel, float TimeBeforeDisable) {
    // The raw pointer is wrapped in a reference before the wait, and the routine asks that
    // reference for the panel only when the time is up.
    StartCoroutine(DisablePanelAfter(ObjectRef(Panel), TimeBeforeDisable));
}

engine::Routine MainView::DisablePanelAfter(ObjectRef panel, float seconds) {
    co_await engine::Seconds(seconds);
    SetActive(panel.get(), false);
}

// Writes the panel flags and selected indexes for a state dump and changes nothing; the strings
// are the field names in the output.
void MainView::DumpState(engine::DumpWriter& out) const {
    out.Field("IsHeroSelectionOn", IsHeroSelectionOn);
    out.Field("IsModeSelectionOn", IsModeSelectionOn);
    out.Field("IsMissionSelectionOn", IsMissionSelectionOn);
    out.Field("SelectedIndex", SelectedIndex);
    out.Field("heroCounter", heroCounter);
    out.Field("MaxMissionUnlockedIndex", MaxMissionUnlockedIndex);
    out.Field("currentGraphics", currentGraphics);
    out.Field("currentControls", currentControls);
    out.Field("IsSettingsOn", IsSettingsOn);
    out.Field("IsLangaugeSelectionOn", IsLangaugeSelectionOn);
    out.Field("IsPrivacyOn", IsPrivacyOn);
    out.Field("IsQuitOn", IsQuitOn);
    out.Field("IsWatchAdOn", IsWatchAdOn);
    out.Field("CanQuitGame", CanQuitGame);
}

}  // namespace game

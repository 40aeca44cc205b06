// The settings panel of the main menu: sound, music, graphics level, control layout,
// sensitivity, view distance and language, with save and cancel.
#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameUtils.h"
#include "core/PrefKeys.h"
#include "core/StoredIndex.h"
#include "menu/MainView.h"
#include "menu/ObjectSwitch.h"
#include "menu/SetLanguage.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// Keeps the settings panel, the preferences and the running engine in step. Sound, music, graphics
// and control layout take effect and are stored as soon as they are picked, so cancelling must
// restore old values instead of dropping new ones. The baseline for that lies partly in the Old...
// keys (sound, music, language) and partly in fields such as seletedQuality and
// selectedSensitivity. ApplyStoredSettings sets up the baseline at menu start, SaveSettings renews
// it, and CancelSettings plays it back through the same handlers the buttons use.
constexpr int kHigh = 0;
constexpr int kMedium = 1;
constexpr int kLow = 2;
constexpr int kGraphicsLevels = 3;

// An index outside the list is ignored, so the pagers can step through positions for which the
// scene has no object.
void SetActiveAt(const std::vector<engine::Ref<engine::GameObject>>& list, int index, bool value) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) {
        SetActive(list[static_cast<size_t>(index)], value);
    }
}

// Only a missing key is written, so a choice already stored survives every menu start.
void SetIfAbsent(engine::PlayerPrefs& prefs, const char* key, int value) {
    if (!prefs.HasKey(key)) {
        prefs.SetInt(key, value);
    }
}

// The on and off markers of a toggle from its stored value: 0 on, 1 off, others unchanged.
void ShowToggle(int stored, const engine::Ref<engine::GameObject>& on,
                const engine::Ref<engine::GameObject>& off) {
    if (stored == 0 || stored == 1) {
        SetActive(on, stored == 0);
        SetActive(off, stored == 1);
    }
}

}  // namespace

void MainView::ApplyStoredSettings() {
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    // 1. Defaults, and the toggles as they stood at the last save.
    SetIfAbsent(prefs, PrefKeys::SelectedQuality, kMedium);
    SetIfAbsent(prefs, PrefKeys::SetSound, 0);
    SetIfAbsent(prefs, PrefKeys::OldSound, 0);
    SetIfAbsent(prefs, PrefKeys::SetMusic, 0);
    SetIfAbsent(prefs, PrefKeys::OldMusic, 0);
    // The live values become the baseline here. If SetMusic was left at 1, OldMusic becomes 1 too,
    // and a later cancel returns to muted music.
    prefs.SetInt(PrefKeys::OldMusic, prefs.GetInt(PrefKeys::SetMusic, 0));
    prefs.SetInt(PrefKeys::OldSound, prefs.GetInt(PrefKeys::SetSound, 0));
    // While the old-language key does not exist yet, the default language is taken even if
    // SelectedLanguage holds a value. On later starts the key exists and SelectedLanguage is
    // copied.
    prefs.SetInt(PrefKeys::OldSelectedlang,
                 prefs.HasKey(PrefKeys::OldSelectedlang)
                     ? prefs.GetInt(PrefKeys::SelectedLanguage, PrefKeys::DefaultSelectedLanguage)
                     : PrefKeys::DefaultSelectedLanguage);
    prefs.Save();
    // 2.
    OnSoundOnOffButtonClick(prefs.GetInt(PrefKeys::OldSound, 0));
    // The handler writes SetMusic back from the value just copied out of it, so a stored 0 or 1
    // does not change; the call is there to bring markers and volume in line with it.
    OnMusicOnOffButtonClick(prefs.GetInt(PrefKeys::OldMusic, 0));
    SetIfAbsent(prefs, PrefKeys::RewardIndex, 0);
    // 3. A level the pager does not have reads as medium, the level a new store starts on.
    int quality = prefs.GetInt(PrefKeys::SelectedQuality, kMedium);
    if (quality < 0 || quality >= kGraphicsLevels) {
        engine::Log::Warning("SAVE", "stored SelectedQuality = " + std::to_string(quality) +
                                         " is no graphics level; using medium");
        quality = kMedium;
    }
    // CancelSettings switches on this field, so a cancel before the first save goes back to the
    // level loaded here.
    seletedQuality = quality;
    // This also stores the level, so an invalid value, say 7, is replaced by 1 and does not raise
    // the warning at the next start.
    ApplyGraphicsLevel(quality);
    SetIfAbsent(prefs, PrefKeys::MCloginD, 0);
    prefs.Save();
}

// Only 1 mutes; any other value counts as on. Markers and preference are updated even without a
// sound manager. OldSound is left alone, which is what lets CancelSettings undo the toggle.
void MainView::OnSoundOnOffButtonClick(int slider) {
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    SoundManager* sound = SoundManager::Instance();
    const bool muted = slider == 1;
    SetActive(SoundOnGlow, !muted);
    SetActive(SoundOffGlow, muted);
    if (sound != nullptr) {
        // Turning sound on passes slider 0, which becomes a volume of -1; slider 1 passes
        // SilentDecibels instead.
        sound->ChangeSoundVolume(muted ? SoundManager::SilentDecibels
                                       : static_cast<float>(slider - 1));
    }
    prefs.SetInt(PrefKeys::SetSound, muted ? 1 : 0);
    prefs.Save();
}

void MainView::OnMusicOnOffButtonClick(int slider) {
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    SoundManager* sound = SoundManager::Instance();
    const bool muted = slider == 1;
    SetActive(MusicOnGlow, !muted);
    SetActive(MusicOffGlow, muted);
    if (sound != nullptr) {
        sound->ChangeMusicVolume(muted ? SoundManager::SilentDecibels
                                       : static_cast<float>(slider - 1));
    }
    // Stored with 1 meaning muted, the reverse of the sound manager's own switches, hence the flip
    // in OnSaveSettingsButtonClick.
    prefs.SetInt(PrefKeys::SetMusic, muted ? 1 : 0);
    prefs.Save();
}

// Graphics --------------------------------------------------------------------------------

void MainView::ApplyGraphicsLevel(int level) {
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    // The level is stored at once, but seletedQuality is not touched here, so it still holds the
    // level to return to on cancel.
    prefs.SetInt(PrefKeys::SelectedQuality, level);
    prefs.Save();
    for (size_t i = 0; i < graphics.size(); ++i) {
        // Every marker is set, not just the old and new one, so exactly the chosen level shows
        // whatever was active before.
        SetActive(graphics[i], static_cast<int>(i) == level);
    }
    currentGraphics = level;
    if (realTimeLights) {
        // High gives shadows at half strength, medium at a quarter, and low at zero.
        realTimeLights->shadowStrength = level == kHigh ? 0.5f : level == kMedium ? 0.25f : 0.0f;
    }
    // The engine counts its levels the other way round: 2 is its best.
    engine::QualitySettings::Of(runtime()).SetQualityLevel(kLow - level);
    // The switcher is reached by operation name, so this file needs no knowledge of its type; a
    // component without the operation is skipped. Medium uses the low materials.
    if (engine::Component* materials = cM.get()) {
        const char* operation = level == kHigh ? "SetHighMaterils" : "SetLowMaterils";
        if (materials->HasOperation(operation)) {
            materials->CallOperation(operation);
        }
    }
    // Only the reference changes: high picks highEffect, medium and low both pick lowEffect.
    // Neither object is shown or hidden here.
    herosEffect = level == kHigh ? highEffect : lowEffect;
}

void MainView::SetGraphicsHigh() {
    ApplyGraphicsLevel(kHigh);
}

void MainView::SetGraphicsMedium() {
    ApplyGraphicsLevel(kMedium);
}

void MainView::SetGraphicsLow() {
    ApplyGraphicsLevel(kLow);
}

void MainView::OnClickRightGraphics() {
    // The pager stops at the ends instead of wrapping: from 1 a click moves to 2, and a further
    // click does nothing. The left button stops at 0 in the same way.
    if (currentGraphics > 1) {
        return;
    }
    SetActiveAt(graphics, currentGraphics, false);
    ++currentGraphics;
    SetActiveAt(graphics, currentGraphics, true);
    ApplyGraphicsLevel(currentGraphics);
}

void MainView::OnClickLeftGraphics() {
    if (currentGraphics < 1) {
        return;
    }
    SetActiveAt(graphics, currentGraphics, false);
    --currentGraphics;
    SetActiveAt(graphics, currentGraphics, true);
    ApplyGraphicsLevel(currentGraphics);
}

// Control layout, sensitivity and view distance --------------------------------------------

void MainView::SelectControls(int index) {
    // A bad index is turned away before any colour or preference changes, so the previous layout
    // stays chosen. With no images at all, every index is refused.
    if (index < 0 || static_cast<size_t>(index) >= controlsImages.size()) {
        engine::Log::Warning("MENU", "no control layout " + std::to_string(index));
        return;
    }
    // All images are reset first, so no earlier choice stays highlighted beside the new one.
    for (const auto& image : controlsImages) {
        if (image) {
            image->color = normal;
        }
    }
    if (engine::Image* chosen = controlsImages[static_cast<size_t>(index)].get()) {
        chosen->color = highlight;
    }
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    prefs.SetInt(PrefKeys::UserControls, index);
    prefs.Save();
}

// Paging only changes which layout is on view, within 0 to 2. Nothing is stored; the stored choice
// changes through SelectControls.
void MainView::OnClickRightControls() {
    if (currentControls > 1) {
        return;
    }
    SetActiveAt(controls, currentControls, false);
    SetActiveAt(controlsObj, currentControls, false);
    ++currentControls;
    SetActiveAt(controls, currentControls, true);
    SetActiveAt(controlsObj, currentControls, true);
}

void MainView::OnClickLeftControls() {
    if (currentControls <= 0) {
        return;
    }
    SetActiveAt(controls, currentControls, false);
    SetActiveAt(controlsObj, currentControls, false);
    --currentControls;
    SetActiveAt(controls, currentControls, true);
    SetActiveAt(controlsObj, currentControls, true);
}

void MainView::OnCameraFarSliderClick() {
    // The distance goes straight to the game manager and no preference is written here.
    if (GameManager* gm = GameManager::Instance(); gm != nullptr && CameraFarView) {
        gm->SetCameraFar(CameraFarView->value());
    }
}

// Open, save, cancel, close ----------------------------------------------------------------

size_t MainView::LanguageCount() const {
    const SetLanguage* list =
        LanguageSelectionPanel ? LanguageSelectionPanel->GetComponent<SetLanguage>() : nullptr;
    // A language list takes precedence over the flags even when it is empty: with no languages in
    // it the count is 1, not the number of flags. The minimum keeps StoredIndex from being given
    // an empty range.
    return std::max<size_t>(list != nullptr ? list->Languages.size() : flagSprites.size(), 1);
}

void MainView::SetSettingsData() {
    const engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    selectedlanguage = StoredIndex(prefs.GetInt(PrefKeys::OldSelectedlang, 0), LanguageCount(),
                                   PrefKeys::OldSelectedlang, PrefKeys::DefaultSelectedLanguage);
    // Nothing writes "_Quality"; without it the engine keeps the level of the saved graphics
    // choice instead of falling back to medium each time the panel opens.
    const int quality = prefs.HasKey(GameUtils::QUALITY_LEVEL)
                            ? prefs.GetInt(GameUtils::QUALITY_LEVEL, 1)
                            : engine::QualitySettings::Of(runtime()).GetQualityLevel();
    // A value outside 0 to 2 leaves the engine's level as it is. These are engine levels, where 2
    // is the best, not the panel's.
    if (quality >= 0 && quality <= 2) {
        engine::QualitySettings::Of(runtime()).SetQualityLevel(quality);
    }
    // The markers are drawn from the Old... keys, so opening the panel shows the toggles as of the
    // last baseline.
    ShowToggle(prefs.GetInt(PrefKeys::OldSound, 0), SoundOnGlow, SoundOffGlow);
    ShowToggle(prefs.GetInt(PrefKeys::OldMusic, 0), MusicOnGlow, MusicOffGlow);
}

void MainView::OnSettingsButtonClicked() {
    PlayClick();
    IsSettingsOn = true;
    SetActive(SettingsPanel, true);
    SetSettingsData();
}

void MainView::SaveSettings() {
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    // Graphics and controls were stored when they were picked, so saving reads them back from the
    // preferences into the fields CancelSettings uses.
    seletedQuality = prefs.GetInt(PrefKeys::SelectedQuality, 1);
    seletedcontrols =
        StoredIndex(prefs.GetInt(PrefKeys::UserControls, 0),
                    std::max<size_t>(controlsImages.size(), 1), PrefKeys::UserControls);
    selectedlanguage =
        StoredIndex(prefs.GetInt(PrefKeys::SelectedLanguage, PrefKeys::DefaultSelectedLanguage),
                    LanguageCount(), PrefKeys::SelectedLanguage, PrefKeys::DefaultSelectedLanguage);
    // The checked index is stored, not the raw preference, so the baseline language fits the
    // current list.
    prefs.SetInt(PrefKeys::OldSelectedlang, selectedlanguage);
    // Without a slider the earlier sensitivity is kept.
    selectedSensitivity = controlSensitivity ? controlSensitivity->value() : selectedSensitivity;
    SetActive(SettingsPanel, false);
    // The toggles being saved are remembered before the sound manager stores them, so the
    // saved levels are the ones the player just chose, not those of the previous save.
    selectedSound = prefs.GetInt(PrefKeys::SetSound, 0);
    selectedMusic = prefs.GetInt(PrefKeys::SetMusic, 0);
    OnSaveSettingsButtonClick();
    // The toggles are read again after the sound manager has been called, so the baseline matches
    // what the store holds at that point.
    prefs.SetInt(PrefKeys::OldMusic, prefs.GetInt(PrefKeys::SetMusic, 0));
    prefs.SetInt(PrefKeys::OldSound, prefs.GetInt(PrefKeys::SetSound, 0));
    prefs.Save();
}

// Works from selectedMusic and selectedSound, so SaveSettings has to fill them before calling
// this.
void MainView::OnSaveSettingsButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        // The toggles count 1 as muted; the sound manager's switches count 1 as on.
        if (selectedMusic == 0 || selectedMusic == 1) {
            // Muted music is 1 here and reaches the sound manager as 0, off; any value other than
            // 0 or 1 is not passed on.
            sound->SetMusicPref(1 - selectedMusic);
        }
        if (selectedSound == 0 || selectedSound == 1) {
            sound->SetSoundPref(1 - selectedSound);
        }
    }
    if (GameManager* gm = GameManager::Instance(); gm != nullptr && CameraFarView) {
        gm->SetCameraFar(CameraFarView->value());
    }
    PlayClick();
    SetActive(SettingsPanel, false);
    IsSettingsOn = false;
}

void MainView::ShowFlag() {
    const engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    // With no flags there is no valid index to pick, so the method leaves before asking for one.
    if (!flagbg || flagSprites.empty()) {
        return;
    }
    const int flag = StoredIndex(prefs.GetInt(PrefKeys::SelectedLanguage, 0), flagSprites.size(),
                                 PrefKeys::SelectedLanguage, PrefKeys::DefaultSelectedLanguage);
    flagbg->sprite = flagSprites[static_cast<size_t>(flag)];
}

// Replays the baseline through the ordinary handlers, so screen, engine and store all go back
// together. An unknown seletedQuality leaves the graphics as they are.
void MainView::CancelSettings() {
    switch (seletedQuality) {
        case kLow:
            SetGraphicsLow();
            break;
        case kMedium:
            SetGraphicsMedium();
            break;
        case kHigh:
            SetGraphicsHigh();
            break;
        default:
            break;
    }
    if (controlSensitivity) {
        controlSensitivity->SetValue(selectedSensitivity);
    }
    SelectControls(seletedcontrols);
    SetSettingsData();
    if (LanguageSelectionPanel) {
        if (auto* list = LanguageSelectionPanel->GetComponent<SetLanguage>()) {
            // SetSettingsData has just reloaded selectedlanguage from OldSelectedlang, so the list
            // receives the baseline language. Calling this earlier could pass on an outdated
            // index.
            list->ChangeLanguage(selectedlanguage);
        }
    }
    ShowFlag();
    const engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    // The handlers copy the Old... values back into the live keys. With sound saved as 0 and then
    // toggled to 1, cancelling stores 0 again and restores the volume.
    OnSoundOnOffButtonClick(prefs.GetInt(PrefKeys::OldSound, 0));
    OnMusicOnOffButtonClick(prefs.GetInt(PrefKeys::OldMusic, 0));
    SetActive(SettingsPanel, false);
}

// Unlike CancelSettings, closing does not replay the baseline, so a graphics level or control
// layout picked meanwhile stays in effect and in the store.
void MainView::OnSettingsButtonCloseClick() {
    PlayClick();
    SetActive(SettingsPanel, false);
    IsSettingsOn = false;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetDefaults();
    }
}

// Language --------------------------------------------------------------------------------

void MainView::OnSettingsPanelChangeLanguageClick() {
    PlayClick();
    SetActive(LanguageSelectionPanel, true);
    IsLangaugeSelectionOn = true;
}

void MainView::OnDisableLanguagePanal() {
    PlayClick();
    ShowFlag();
    SetActive(LanguageSelectionPanel, false);
}

void MainView::OnLanguageSelectionCloseClick() {
    PlayClick();
    SetActive(LanguageSelectionPanel, false);
    IsLangaugeSelectionOn = false;
    // A missing key reads as 0, so the privacy text follows the language choice until
    // OnAcceptClick has stored 1.
    if (runtime().Service<engine::PlayerPrefs>().GetInt(PrefKeys::Privacy, 0) == 0) {
        SetActive(PrivacyPanel, true);
    }
}

}  // namespace game

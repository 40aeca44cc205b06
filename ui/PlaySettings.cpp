/*
 * Applies settings changes to the scene as they are made and keeps enough to undo them. Sound,
 * music and language each have two preference keys: a live one (SetSound, SetMusic,
 * SelectedLanguage) and an Old one holding the last saved choice. SaveSettings copies live to Old
 * and notes quality, layout and sensitivity in PlayUI fields; CancelSettings applies the Old keys
 * and those fields again. The markers, indexes and pages live in PlayUI, so this class has no
 * state besides its reference to it.
 */
#include "ui/PlaySettings.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameSettings.h"
#include "core/GameUtils.h"
#include "core/PrefKeys.h"
#include "core/StoredIndex.h"
#include "hero/CharctersMaterials.h"
#include "menu/SetLanguage.h"
#include "missions/LevelManager.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/HudTools.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

using ObjectRef = PlayUI::ObjectRef;

// The look speed of the orbit camera at a sensitivity of 1.
constexpr float kBaseLookSpeed = 3.0f;

// An index outside the list is skipped, so lists of different lengths can share one page index.
void SetActiveAt(const std::vector<ObjectRef>& list, int index, bool value) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) {
        hud::SetActive(list[static_cast<size_t>(index)], value);
    }
}

// One page of a cycler shown instead of the next or the previous one.
void Page(const std::vector<ObjectRef>& pages, const std::vector<ObjectRef>* more, int& current,
          int step) {
    // The old page is hidden before the index moves. No bound is checked here, the callers test it
    // first; from 0 a step of 1 hides page 0 and shows page 1.
    SetActiveAt(pages, current, false);
    if (more != nullptr) {
        SetActiveAt(*more, current, false);
    }
    current += step;
    SetActiveAt(pages, current, true);
    if (more != nullptr) {
        SetActiveAt(*more, current, true);
    }
}

// The on and off markers of a toggle from its stored value: 0 on, 1 off, others unchanged.
void ShowToggle(int stored, const ObjectRef& on, const ObjectRef& off) {
    if (stored == 0 || stored == 1) {
        hud::SetActive(on, stored == 0);
        hud::SetActive(off, stored == 1);
    }
}

int Stored(engine::Runtime& rt, const char* key, int fallback) {
    // Without a preferences service each read gives the fallback, so callers need no null check.
    const engine::PlayerPrefs* prefs = hud::Prefs(rt);
    return prefs != nullptr ? prefs->GetInt(key, fallback) : fallback;
}

void Store(engine::Runtime& rt, const char* key, int value) {
    if (engine::PlayerPrefs* prefs = hud::Prefs(rt)) {
        prefs->SetInt(key, value);
        prefs->Save();
    }
}

void OpenAddress(engine::Runtime& rt, const std::string& address) {
    // Without the device service the press has no effect beyond a log entry.
    if (auto* device = rt.FindService<engine::DeviceServices>()) {
        device->OpenURL(address);
    } else {
        engine::Log::Warning("HUD", "no device services to open " + address);
    }
}

}  // namespace

// Toggles -----------------------------------------------------------------------------------

void PlaySettings::OnSoundOnOffButtonClick(int slider) {
    // Despite its name, slider is a switch: 1 mutes, anything else is on. A 0 passes -1 to the
    // sound manager and stores 0; a 1 passes SilentDecibels and stores 1.
    const bool muted = slider == 1;
    hud::SetActive(ui_.SoundOnGlow, !muted);
    hud::SetActive(ui_.SoundOnGlow1, !muted);
    hud::SetActive(ui_.SoundOffGlow, muted);
    hud::SetActive(ui_.SoundOffGlow1, muted);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->ChangeSoundVolume(muted ? SoundManager::SilentDecibels
                                       : static_cast<float>(slider - 1));
    }
    // Only the live key changes; OldSound waits for SaveSettings, which is what lets
    // CancelSettings bring the former value back.
    Store(ui_.runtime(), PrefKeys::SetSound, muted ? 1 : 0);
}

void PlaySettings::OnMusicOnOffButtonClick(int slider) {
    const bool muted = slider == 1;
    hud::SetActive(ui_.MusicOnGlow, !muted);
    hud::SetActive(ui_.MusicOnGlow1, !muted);
    hud::SetActive(ui_.MusicOffGlow, muted);
    hud::SetActive(ui_.MusicOffGlow1, muted);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->ChangeMusicVolume(muted ? SoundManager::SilentDecibels
                                       : static_cast<float>(slider - 1));
    }
    Store(ui_.runtime(), PrefKeys::SetMusic, muted ? 1 : 0);
}

// Graphics ----------------------------------------------------------------------------------

void PlaySettings::ApplyGraphicsLevel(int level) {
    engine::Runtime& rt = ui_.runtime();
    // The choice is stored at once, before any save. CancelSettings undoes it by calling this
    // method with seletedQuality, which writes the older level over it.
    Store(rt, PrefKeys::SelectedQuality, level);
    ui_.currentGraphics = level;
    // Exactly the level's label (0-2) and its marker (3-5) show.
    for (size_t i = 0; i < ui_.graphics.size(); ++i) {
        // Medium (1) shows entries 1 and 4 and hides the rest, whatever the pager did before.
        const int at = static_cast<int>(i);
        hud::SetActive(ui_.graphics[i], at == level || at == level + 3);
    }
    if (engine::Light* sun = ui_.realTimeLights.get()) {
        sun->shadowStrength = level == High ? 0.5f : level == Medium ? 0.25f : 0.0f;
    }
    // The engine counts its levels the other way round: 2 is its best.
    engine::QualitySettings::Of(rt).SetQualityLevel(Low - level);
    // Below the high level the two effects go; going back up leaves them off.
    if (level != High) {
        for (size_t i = 0; i < ui_.particles.size() && i < 2; ++i) {
            hud::SetActive(ui_.particles[i], false);
        }
    }
    if (CharctersMaterials* materials = ui_.cM.get()) {
        // Two sets of materials serve three levels, so Medium shares the low set with Low.
        if (level == High) {
            materials->SetHighMaterils();
        } else {
            materials->SetLowMaterils();
        }
    }
}

void PlaySettings::OnClickRightGraphics() {
    // The last page is 2: from 1 the step is allowed, at 2 the press does nothing and makes no
    // click.
    if (ui_.currentGraphics > 1) {
        return;
    }
    hud::PlayClick();
    // Page moves currentGraphics by reference, so the call after it applies the new level, not the
    // one left behind.
    Page(ui_.graphics, nullptr, ui_.currentGraphics, 1);
    ApplyGraphicsLevel(ui_.currentGraphics);
}

void PlaySettings::OnClickLeftGraphics() {
    if (ui_.currentGraphics <= 0) {
        return;
    }
    hud::PlayClick();
    Page(ui_.graphics, nullptr, ui_.currentGraphics, -1);
    ApplyGraphicsLevel(ui_.currentGraphics);
}

// The layout and quality pagers only page; a layout is applied by its own button.
void PlaySettings::OnClickRightControls() {
    if (ui_.currentControls > 1) {
        return;
    }
    hud::PlayClick();
    // Both lists follow the one index, so a page and its companion entry in controlsObj change
    // together. Nothing is stored here.
    Page(ui_.controls, &ui_.controlsObj, ui_.currentControls, 1);
}

void PlaySettings::OnClickLeftControls() {
    if (ui_.currentControls <= 0) {
        return;
    }
    hud::PlayClick();
    Page(ui_.controls, &ui_.controlsObj, ui_.currentControls, -1);
}

void PlaySettings::OnClickRightQuality() {
    if (ui_.currentQuality > 1) {
        return;
    }
    hud::PlayClick();
    Page(ui_.quality, nullptr, ui_.currentQuality, 1);
}

void PlaySettings::OnClickLeftQuality() {
    if (ui_.currentQuality <= 0) {
        return;
    }
    hud::PlayClick();
    Page(ui_.quality, nullptr, ui_.currentQuality, -1);
}

// Open, save, cancel ------------------------------------------------------------------------

int PlaySettings::LanguageCount() const {
    const SetLanguage* list = ui_.LanguageSelectionPanel
                                  ? ui_.LanguageSelectionPanel->GetComponent<SetLanguage>()
                                  : nullptr;
    // The flags stand in for the list when the panel or its component is absent, and the floor of
    // 1 keeps an empty count from reaching StoredIndex.
    const size_t count = list != nullptr ? list->Languages.size() : ui_.flagSprites.size();
    return static_cast<int>(std::max<size_t>(count, 1));
}

void PlaySettings::SetSettingsData() {
    engine::Runtime& rt = ui_.runtime();
    // Reads the saved language, not the live one, so CancelSettings can hand the result to the
    // language list.
    ui_.selectedlanguage =
        StoredIndex(Stored(rt, PrefKeys::OldSelectedlang, PrefKeys::DefaultSelectedLanguage),
                    static_cast<size_t>(LanguageCount()), PrefKeys::OldSelectedlang,
                    PrefKeys::DefaultSelectedLanguage);
    // Nothing writes "_Quality"; without it the engine keeps the level of the graphics choice
    // instead of dropping to medium whenever the panel is reset.
    const engine::PlayerPrefs* prefs = hud::Prefs(rt);
    if (prefs != nullptr && prefs->HasKey(GameUtils::QUALITY_LEVEL)) {
        const int quality = prefs->GetInt(GameUtils::QUALITY_LEVEL, 1);
        // This number goes to the engine as it is, without the reversal in ApplyGraphicsLevel,
        // where High (0) becomes 2 - 0 = 2. Values outside 0 to 2 are ignored.
        if (quality >= 0 && quality <= 2) {
            engine::QualitySettings::Of(rt).SetQualityLevel(quality);
        }
    }
    ShowToggle(Stored(rt, PrefKeys::OldSound, 0), ui_.SoundOnGlow, ui_.SoundOffGlow);
    ShowToggle(Stored(rt, PrefKeys::OldMusic, 0), ui_.MusicOnGlow, ui_.MusicOffGlow);
}

void PlaySettings::Open() {
    hud::PlayClick();
    // Must come before the live toggles are shown: it sets the first pair of markers from the Old
    // keys, and the lines after it overwrite them from SetSound and SetMusic.
    SetSettingsData();
    // Both copies of the toggles show what is heard now.
    engine::Runtime& rt = ui_.runtime();
    ShowToggle(Stored(rt, PrefKeys::SetSound, 0), ui_.SoundOnGlow1, ui_.SoundOffGlow1);
    ShowToggle(Stored(rt, PrefKeys::SetMusic, 0), ui_.MusicOnGlow1, ui_.MusicOffGlow1);
    ShowToggle(Stored(rt, PrefKeys::SetSound, 0), ui_.SoundOnGlow, ui_.SoundOffGlow);
    ShowToggle(Stored(rt, PrefKeys::SetMusic, 0), ui_.MusicOnGlow, ui_.MusicOffGlow);
    ShowFlag();
    hud::SetActive(ui_.SettingsPanel, true);
}

void PlaySettings::SaveSettings() {
    engine::Runtime& rt = ui_.runtime();
    // The fields take what the preferences hold, not the pager's currentControls, which may stand
    // on a page that was never applied.
    ui_.seletedQuality = Stored(rt, PrefKeys::SelectedQuality, Medium);
    ui_.seletedcontrols = Stored(rt, PrefKeys::UserControls, 0);
    ui_.selectedlanguage =
        StoredIndex(Stored(rt, PrefKeys::SelectedLanguage, PrefKeys::DefaultSelectedLanguage),
                    static_cast<size_t>(LanguageCount()), PrefKeys::SelectedLanguage,
                    PrefKeys::DefaultSelectedLanguage);
    Store(rt, PrefKeys::OldSelectedlang, ui_.selectedlanguage);
    if (engine::Slider* slider = ui_.controlSensitivity.get()) {
        ui_.selectedSensitivity = slider->value();
    }
    hud::SetActive(ui_.SettingsPanel, false);
    // The toggles being saved are remembered before the sound manager stores them, so the
    // saved levels are the ones just chosen, not those of the save before.
    ui_.selectedSound = Stored(rt, PrefKeys::SetSound, 0);
    ui_.selectedMusic = Stored(rt, PrefKeys::SetMusic, 0);
    OnSaveSettingsButtonClick();
    // The live keys are read afresh, after the sound manager's switches have been set, and become
    // the values Cancel goes back to.
    Store(rt, PrefKeys::OldMusic, Stored(rt, PrefKeys::SetMusic, 0));
    Store(rt, PrefKeys::OldSound, Stored(rt, PrefKeys::SetSound, 0));
}

void PlaySettings::OnSaveSettingsButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        // The toggles count 1 as muted; the sound manager's switches count 1 as on.
        if (ui_.selectedMusic == 0 || ui_.selectedMusic == 1) {
            sound->SetMusicPref(1 - ui_.selectedMusic);
        }
        if (ui_.selectedSound == 0 || ui_.selectedSound == 1) {
            sound->SetSoundPref(1 - ui_.selectedSound);
        }
    }
    hud::PlayClick();
    hud::SetActive(ui_.SettingsPanel, false);
}

void PlaySettings::CancelSettings() {
    // A remembered quality outside the three levels is skipped, so ApplyGraphicsLevel is not given
    // a level without markers.
    switch (ui_.seletedQuality) {
        case Low:
        case Medium:
        case High:
            ApplyGraphicsLevel(ui_.seletedQuality);
            break;
        default:
            break;
    }
    if (engine::Slider* slider = ui_.controlSensitivity.get()) {
        // The slider goes back first because ApplySensitivity reads its value from it.
        slider->SetValue(ui_.selectedSensitivity);
    }
    ApplySensitivity();
    ui_.SelectControls(ui_.seletedcontrols);
    // Has to precede ChangeLanguage, because it reloads selectedlanguage from OldSelectedlang.
    SetSettingsData();
    if (ui_.LanguageSelectionPanel) {
        if (auto* list = ui_.LanguageSelectionPanel->GetComponent<SetLanguage>()) {
            list->ChangeLanguage(ui_.selectedlanguage);
        }
    }
    ShowFlag();
    engine::Runtime& rt = ui_.runtime();
    // Running the click handlers with the Old values resets both copies of the markers, the volume
    // and the live keys in one go.
    OnSoundOnOffButtonClick(Stored(rt, PrefKeys::OldSound, 0));
    OnMusicOnOffButtonClick(Stored(rt, PrefKeys::OldMusic, 0));
    hud::SetActive(ui_.LanguageSelectionPanel, false);
    hud::SetActive(ui_.privacyPolicy, false);
    hud::SetActive(ui_.SettingsPanel, false);
}

void PlaySettings::ApplySensitivity() {
    const engine::Slider* slider = ui_.controlSensitivity.get();
    const LevelManager* director = LevelManager::Instance;
    engine::GameObject* camera = director != nullptr ? director->ThirdPersonCamera.get() : nullptr;
    auto* orbit = camera != nullptr ? camera->GetComponent<engine::ThirdPersonCamera>() : nullptr;
    if (slider != nullptr && orbit != nullptr) {
        // A slider at 0.5 gives 3 * 0.5 = 1.5. Without a slider, level manager or camera component
        // the speed stays as it was.
        orbit->sensitivity = kBaseLookSpeed * slider->value();
    }
}

// Language and privacy ------------------------------------------------------------------------

void PlaySettings::ShowFlag() {
    engine::Image* flag = ui_.flagbg.get();
    if (flag == nullptr || ui_.flagSprites.empty()) {
        return;
    }
    // Checked against the number of flags, not LanguageCount, because the result indexes
    // flagSprites directly.
    const int at =
        StoredIndex(Stored(ui_.runtime(), PrefKeys::SelectedLanguage, 0), ui_.flagSprites.size(),
                    PrefKeys::SelectedLanguage, PrefKeys::DefaultSelectedLanguage);
    flag->sprite = ui_.flagSprites[static_cast<size_t>(at)];
}

void PlaySettings::OpenLanguages() {
    hud::PlayClick();
    hud::SetActive(ui_.LanguageSelectionPanel, true);
}

void PlaySettings::OnDisableLanguagePanal() {
    hud::PlayClick();
    // The stored language may have changed while the list was open, so the flag is refreshed.
    ShowFlag();
    hud::SetActive(ui_.LanguageSelectionPanel, false);
}

void PlaySettings::OnClickPrivacyPolicy() {
    hud::PlayClick();
    hud::SetActive(ui_.privacyPolicy, true);
}

void PlaySettings::OnClickBackPrivacyPolicy() {
    hud::PlayClick();
    hud::SetActive(ui_.privacyPolicy, false);
}

void PlaySettings::OnPrivacyLinkClicked() {
    hud::PlayClick();
    OpenAddress(ui_.runtime(), GameSettings::Of(ui_.runtime()).privacyPolicyUrl);
}

void PlaySettings::OnMoreFunButtonClicked() {
    hud::PlayClick();
    OpenAddress(ui_.runtime(), GameSettings::Of(ui_.runtime()).developerPageUrl);
}

}  // namespace game

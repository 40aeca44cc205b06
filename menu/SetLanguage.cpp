/*
 * Applies an interface language by its index and remembers it in the player prefs. Languages and
 * Ticks are matched by position, so index 2 names the third language and lights the third tick.
 * Awake restores the saved index, while ChangeLanguage handles a new choice and also stores it.
 */
#include "menu/SetLanguage.h"

#include "core/PrefKeys.h"
#include "core/StoredIndex.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Localization.h"

namespace game {

void SetLanguage::Awake() {
    const engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    // ChangeLanguage stores this flag even for the default, so the next start takes the saved path
    // whether or not the player picked anything.
    if (prefs.GetInt(PrefKeys::IsLanguageSelected, PrefKeys::DefaultIsLanguageSelected) != 1) {
        // 1. Nothing chosen yet: the default language, and the list stays up.
        ChangeLanguage(PrefKeys::DefaultSelectedLanguage);
        return;
    }
    // 2. The saved choice; an index the list does not have reads as the default language.
    const int selected = StoredIndex(
        prefs.GetInt(PrefKeys::SelectedLanguage, PrefKeys::DefaultSelectedLanguage),
        Languages.size(), PrefKeys::SelectedLanguage, PrefKeys::DefaultSelectedLanguage);
    // Applied without going through ChangeLanguage, as the prefs need no rewriting.
    ApplyLanguage(selected);
    gameObject()->SetActive(false);
    ShowOnlyTick(selected);
}

void SetLanguage::ChangeLanguage(int LanguageID) {
    // The sign is tested first, because a negative number cast to size_t becomes huge. With 16
    // names, 0 to 15 pass; a refused index changes and saves nothing.
    if (LanguageID < 0 || static_cast<size_t>(LanguageID) >= Languages.size()) {
        engine::Log::Warning("MENU", "no language " + std::to_string(LanguageID) + " among " +
                                         std::to_string(Languages.size()));
        return;
    }
    ApplyLanguage(LanguageID);
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    prefs.SetInt(PrefKeys::IsLanguageSelected, 1);
    prefs.SetInt(PrefKeys::SelectedLanguage, LanguageID);
    prefs.Save();
    ShowOnlyTick(LanguageID);
}

void SetLanguage::ApplyLanguage(int index) {
    if (index < 0 || static_cast<size_t>(index) >= Languages.size()) {
        return;
    }
    if (auto* localization = runtime().FindService<engine::Localization>()) {
        localization->SetCurrentLanguage(Languages[static_cast<size_t>(index)]);
    } else {
        engine::Log::Warning(
            "MENU", "no localization service for " + Languages[static_cast<size_t>(index)]);
    }
}

// Unset ticks are skipped, and an index without a tick turns all the set ones off.
void SetLanguage::ShowOnlyTick(int index) {
    for (size_t i = 0; i < Ticks.size(); ++i) {
        if (Ticks[i]) {
            Ticks[i]->SetActive(static_cast<int>(i) == index);
        }
    }
}

}  // namespace game

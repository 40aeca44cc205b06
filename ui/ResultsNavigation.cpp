/*
 * Carries out the results' exits by updating GameManager's choice of mission and loading a scene.
 * The next-level path goes through a call delayed by 0.1 seconds, while restart and home load
 * their scene at once. When no mission follows, the next-level path hands over to OnHomeClick.
 */
#include "ui/ResultsNavigation.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PrefKeys.h"
#include "missions/LevelsData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "services/AdsLoader.h"
#include "ui/HudTools.h"
#include "ui/LoadingManager.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

void ClickAndStopSuccess() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayButtonClickSound();
        sound->StopSuccess();
    }
}

}  // namespace

void ResultsNavigation::OnNextLevelClick() {
    hud::SetActive(ui_.stars, false);
    GameManager* gm = hud::Game();
    if (gm == nullptr) {
        return;
    }
    // The tutorial is handled before the mission list is looked at, because leaving it goes to the
    // menu and not to a following mission.
    if (gm->IsTutorialMode) {
        ClickAndStopSuccess();
        gm->IsNextLevelCicked = false;
        // Undoes the half speed that SetTutorialComplete leaves behind.
        ui_.runtime().SetTimeScale(1.0f);
        ui_.Invoke("LoadLevelManiMenu", 0.1f);
        return;
    }
    const LevelsData* mission = LevelsData::Instance;
    if (mission != nullptr && mission->levelID == 15) {
        // OnHomeClick plays the click and stops the success sound itself, so this path returns
        // without doing either.
        OnHomeClick();
        return;
    }
    const int next = gm->selectedMission + 1;
    // next must be an index into LevelsDataList: with 10 entries and selectedMission at 9, next is
    // 10 and the player goes home. The sign is tested first so that the cast gets a nonnegative
    // number.
    if (next < 0 || static_cast<size_t>(next) >= gm->LevelsDataList.size()) {
        engine::Log::Info(
            "HUD", "no mission after " +
                       (gm->SelectedLevel ? gm->SelectedLevel->Name : std::string("this one")) +
                       "; back to the menu");
        OnHomeClick();
        return;
    }
    ClickAndStopSuccess();
    // The index and the level object change together, so both name the same mission when the scene
    // loads.
    gm->selectedMission = next;
    gm->SelectedLevel = gm->LevelsDataList[static_cast<size_t>(next)];
    gm->IsNextLevelCicked = true;
    ui_.runtime().SetTimeScale(1.0f);
    ui_.Invoke("LoadLevelGamePlay", 0.1f);
}

void ResultsNavigation::LoadLevelGamePlay() {
    ui_.runtime().SetTimeScale(1.0f);
    // Without a LoadingManager the scene is loaded directly.
    if (LoadingManager* loading = LoadingManager::instance) {
        loading->LoadLevel("GamePlay", "MainMenu");
    } else {
        ui_.runtime().LoadScene("GamePlay");
    }
}

void ResultsNavigation::OnRestartClick() {
    hud::SetActive(ui_.stars, false);
    if (AdsLoader* ads = AdsLoader::instance) {
        ads->GameOver_RestartAds();
    }
    hud::SetActive(ui_.LoadingPanelSimple, true);
    ClickAndStopSuccess();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopGamePlayLoop();
    }
    // selectedMission and SelectedLevel are left as they are, which is what makes this a repeat of
    // the same mission.
    ui_.runtime().LoadScene("GamePlay");
}

void ResultsNavigation::OnHomeClick() {
    hud::SetActive(ui_.stars, false);
    ClickAndStopSuccess();
    if (AdsLoader* ads = AdsLoader::instance) {
        ads->GameOver_HomeAds();
    }
    hud::SetActive(ui_.LoadingPanelSimple, true);
    ui_.runtime().LoadScene("MainMenu");
}

void ResultsNavigation::OnRateUsButtonClicked() {
    engine::Runtime& rt = ui_.runtime();
    if (engine::PlayerPrefs* prefs = hud::Prefs(rt)) {
        // Written whether or not a store page can be opened. The value 1 keeps RateUs::OpenRateUs
        // shut and makes SetTutorialComplete choose its panel without the rating request.
        prefs->SetInt(PrefKeys::RateUs, 1);
        prefs->Save();
    }
    hud::PlayClick();
    if (auto* device = rt.FindService<engine::DeviceServices>()) {
        device->OpenURL(GameSettings::Of(rt).storePageUrl);
    }
}

}  // namespace game

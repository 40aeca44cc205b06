/*
 * Runs the simple main menu: Start restores time, sound and the coin text, Update refreshes the
 * coins after a video reward, and play selects a mission and hero before asking the LoadingManager
 * for the gameplay scene. Choices travel to the next scene through the shared GameManager, so they
 * are written before LoadLevel is called.
 */
#include "content/PlainMenuScreen.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"
#include "ui/LoadingManager.h"

namespace content {

PlainMenuScreen::PlainMenuScreen() {
    Bind("OnPlayClicked", &PlainMenuScreen::OnPlayClicked);
    Bind("SwitchScene", &PlainMenuScreen::SwitchScene);
    Bind("CancelOperation", &PlainMenuScreen::CancelOperation);
}

void PlainMenuScreen::Start() {
    runtime().SetTimeScale(1.0f);
    if (game::SoundManager* sound = game::SoundManager::Instance(runtime())) {
        sound->SetDefaults();  // the loading screen silenced both levels
        sound->StartMainMenuLoop();
        sound->StopGamePlayLoop();
    }
    if (game::GameManager* gm = game::GameManager::Instance(runtime())) {
        gm->IsGameFirstLoop = false;
    }
    ShowCoins();
}

void PlainMenuScreen::Update() {
    game::GameManager* gm = game::GameManager::Instance();
    // The flag works as a one-time signal: clearing it here means the text is rebuilt once per
    // reward and not on each frame.
    if (gm != nullptr && gm->IsVideoRewardEarned) {
        gm->IsVideoRewardEarned = false;
        ShowCoins();
    }
}

// Does nothing when the label or the manager is missing, so both Start and Update can call it
// without checks.
void PlainMenuScreen::ShowCoins() {
    const game::GameManager* gm = game::GameManager::Instance();
    if (CoinsText && gm != nullptr) {
        CoinsText->text = std::to_string(gm->Currency);
    }
}

void PlainMenuScreen::OnPlayClicked() {
    if (game::SoundManager* sound = game::SoundManager::Instance()) {
        sound->PlayButtonClickSound();
    }
    // With no levels the earlier selection stays untouched, yet the loading below still goes
    // ahead.
    if (game::GameManager* gm = game::GameManager::Instance();
        gm != nullptr && !gm->LevelsDataList.empty()) {
        gm->IsTutorialMode = false;
        gm->IsFreeMode = false;
        // Mission 0 and the front of the level list name the same first entry, so change them
        // together.
        gm->selectedMission = 0;
        gm->SelectedLevel = gm->LevelsDataList.front();
        if (!gm->HerosDataList.empty()) {
            gm->SelectedHero = gm->HerosDataList[static_cast<size_t>(gm->UpdatedHeroIndex)];
        }
    }
    if (game::LoadingManager::instance != nullptr) {
        game::LoadingManager::instance->LoadLevel("GamePlay", "MainMenu");
    }
}

void PlainMenuScreen::SwitchScene() {
    if (game::SoundManager* sound = game::SoundManager::Instance()) {
        sound->StopSoundForLoading();
    }
    if (game::LoadingManager::instance != nullptr) {
        game::LoadingManager::instance->SwitchScene();
    }
}

void PlainMenuScreen::CancelOperation() {
    if (game::LoadingManager::instance != nullptr) {
        game::LoadingManager::instance->CancelOperation();
    }
}

}  // namespace content

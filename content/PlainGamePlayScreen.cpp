/*
 * Runs the simple gameplay scene: Start resets time, swaps the menu music for the gameplay loop
 * and shows the balance, and the handlers pass home, switch and cancel requests to the
 * LoadingManager. The sound, game and loading managers are each tested for null, so the screen
 * still works when one is absent.
 */
#include "content/PlainGamePlayScreen.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"
#include "ui/LoadingManager.h"

namespace content {

// Binding gives the handlers the names by which buttons can call them.
PlainGamePlayScreen::PlainGamePlayScreen() {
    Bind("OnHomeClicked", &PlainGamePlayScreen::OnHomeClicked);
    Bind("SwitchScene", &PlainGamePlayScreen::SwitchScene);
    Bind("CancelOperation", &PlainGamePlayScreen::CancelOperation);
}

void PlainGamePlayScreen::Start() {
    // Time scale outlives a scene change, so a value left by an earlier scene is put back to
    // normal speed.
    runtime().SetTimeScale(1.0f);
    if (game::SoundManager* sound = game::SoundManager::Instance(runtime())) {
        sound->SetDefaults();
        sound->StopMainMenuLoop();
        sound->StartGamePlayLoop();
    }
    if (game::GameManager* gm = game::GameManager::Instance(runtime())) {
        gm->IsGameEnded = false;
        if (CoinsText) {
            CoinsText->text = std::to_string(gm->Currency);
        }
    }
}

void PlainGamePlayScreen::OnHomeClicked() {
    if (game::SoundManager* sound = game::SoundManager::Instance()) {
        sound->PlayButtonClickSound();
    }
    if (game::LoadingManager::instance != nullptr) {
        // The destination comes first, then the scene being left.
        game::LoadingManager::instance->LoadLevel("MainMenu", "GamePlay");
    }
}

void PlainGamePlayScreen::SwitchScene() {
    if (game::SoundManager* sound = game::SoundManager::Instance()) {
        // Sound stops before the switch is requested.
        sound->StopSoundForLoading();
    }
    if (game::LoadingManager::instance != nullptr) {
        game::LoadingManager::instance->SwitchScene();
    }
}

void PlainGamePlayScreen::CancelOperation() {
    if (game::LoadingManager::instance != nullptr) {
        game::LoadingManager::instance->CancelOperation();
    }
}

}  // namespace content

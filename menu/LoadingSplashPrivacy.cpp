/*
 * Starts a coroutine that waits out the splash time and then loads the main menu by build index.
 */
#include "menu/LoadingSplashPrivacy.h"

#include "platform/runtime/Runtime.h"

namespace game {

void LoadingSplashPrivacy::Start() {
    StartCoroutine(LoadMainMenu());
}

engine::Routine LoadingSplashPrivacy::LoadMainMenu() {
    co_await engine::Seconds(SplashSeconds);
    runtime().LoadScene(MainMenuBuildIndex);
}

}  // namespace game

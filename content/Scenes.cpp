/*
 * Ties scene names to their builder functions, so RegisterScenes has to run before StartGame can
 * load the boot scene by name.
 */
#include "content/Scenes.h"

#include "platform/runtime/Runtime.h"

namespace content {

void RegisterScenes(engine::Runtime& runtime) {
    runtime.RegisterScene("FirstScene", 0, BuildFirstScene);
    runtime.RegisterScene("MainMenu", 1, BuildMainMenuScene);
    runtime.RegisterScene("GamePlay", 2, BuildGamePlayScene);
    runtime.RegisterScene(kBootScene, -1, BuildBootScene);
}

void StartGame(engine::Runtime& runtime) {
    runtime.LoadScene(kBootScene);
}

}  // namespace content

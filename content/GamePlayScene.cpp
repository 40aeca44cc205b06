/*
 * Builds the gameplay scene by handing the runtime to BuildGamePlay.
 */
#include "content/gameplay/GamePlayScene.h"
#include "content/Scenes.h"

namespace content {

void BuildGamePlayScene(engine::Runtime& runtime) {
    BuildGamePlay(runtime);
}

}  // namespace content

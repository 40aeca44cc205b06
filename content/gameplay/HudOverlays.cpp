#include "content/gameplay/HudOverlays.h"

#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudOverlayIcons.h"
#include "platform/runtime/GameObject.h"
#include "ui/PlayUI.h"

namespace content {

void BuildHudOverlays(GamePlayBuild& b) {
    PaintOverlayIcons(b.runtime);
    BuildHudTutorial(b);
    BuildTutorialCourse(b);
    BuildHudCall(b);
    BuildHudShop(b);
    // The pause card over everything of play, the settings and what they open over it.
    if (engine::GameObject* pause = b.hud->LevelPausePanel.get()) {
        pause->transform()->SetAsLastSibling();
    }
    BuildHudSettings(b);
    BuildHudSettingsLists(b);
}

}  // namespace content

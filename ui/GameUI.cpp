#include "ui/GameUI.h"

#include "platform/runtime/GameObject.h"

namespace game {

GameUI::ObjectRef GameUI::instPlayerIcon;

GameUI::GameUI() {
    Bind("HidePlayerControls", &GameUI::HidePlayerControls);
    Bind("ShowPlayerControls", &GameUI::ShowPlayerControls);
}

// Cleared only while it still names this map's marker.
void GameUI::OnDestroy() {
    if (instPlayerIcon == mapUI.playerIcon) {
        instPlayerIcon = nullptr;
    }
}

// Built with the mission flow.
void GameUI::Start() {}
void GameUI::Update() {}
void GameUI::ShowBigMap(bool /*active*/) {}
void GameUI::MapSize(float /*value*/) {}
void GameUI::MiniMapZoomIn(float /*value*/) {}
void GameUI::MiniMapZoomOut(float /*value*/) {}
void GameUI::HidePlayerControls() {}
void GameUI::ShowPlayerControls() {}

}  // namespace game

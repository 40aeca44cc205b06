// The pause card: the coin balance and the ways on (resume, restart, home).
#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudIcons.h"
#include "content/gameplay/HudLook.h"
#include "content/gameplay/HudPanels.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PlayUI.h"

namespace content {

void BuildHudPause(GamePlayBuild& b) {
    using namespace hud_look;
    UiFactory& ui = b.ui;
    engine::GameObject* panel = Overlay(ui, b.canvas->transform(), "LevelPausePanel", 1.0f);
    engine::Transform* card =
        menu_look::Card(ui, panel->transform(), "Card", {0, 0}, {760.0f, 700.0f})->transform();
    card->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;
    Icon(ui, card, "Icon", {0, 250.0f}, 90.0f, hud_icons::kPause, kAccent);
    engine::Text* title = ui.Label(card, "Title", {0, 165.0f}, {700.0f, 80.0f}, 66, "PAUSED");
    title->fontStyle = engine::FontStyle::Bold;
    b.hud->totalEarningTextOnPause = Row(ui, card, "CoinsRow", {0, 70.0f}, 600.0f, "YOUR COINS",
                                         hud_icons::kCoin, menu_look::kGold);
    IconButton(ui, card, "ResumeButton", {0, -45.0f}, {460.0f, 100.0f}, hud_icons::kPlay, "RESUME",
               menu_look::kAccept)
        ->onClick.AddOperation(b.hud, "OnResumeClick");
    IconButton(ui, card, "RestartButton", {0, -160.0f}, {460.0f, 100.0f}, hud_icons::kRestart,
               "RESTART", UiFactory::kButtonColor)
        ->onClick.AddOperation(b.hud, "OnRestartClick");
    IconButton(ui, card, "HomeButton", {0, -275.0f}, {460.0f, 100.0f}, hud_icons::kHome,
               "MAIN MENU", kNeutral)
        ->onClick.AddOperation(b.hud, "OnHomeClickFromPause");
    b.hud->LevelPausePanel = panel;
}

}  // namespace content

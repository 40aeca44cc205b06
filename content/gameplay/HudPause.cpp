// The pause card: the coin balance and the ways on (resume, restart, settings, home).
#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudIcons.h"
#include "content/gameplay/HudLook.h"
#include "content/gameplay/HudOverlayIcons.h"
#include "content/gameplay/HudOverlayLook.h"
#include "content/gameplay/HudPanels.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"
#include "ui/PlayUI.h"

namespace content {

// Hangs the card under the HUD canvas and leaves two links in PlayUI: the text that shows the
// balance and the panel to show or hide.
void BuildHudPause(GamePlayBuild& b) {
    using namespace overlay_look;
    UiFactory& ui = b.ui;
    engine::Transform* card = Window(ui, b.canvas->transform(), "LevelPausePanel", {760, 860});
    hud_look::Icon(ui, card, "Icon", {0, 330}, 84, hud_icons::kPause, hud_look::kAccent);
    Title(ui, card, "Title", {0, 245}, {700, 80}, 66, "pause", "PAUSED");
    engine::Text* coins = hud_look::Row(ui, card, "CoinsRow", {0, 150}, 600, "YOUR COINS",
                                        hud_icons::kCoin, menu_look::kGold);
    // The row writes its caption as plain text, so the translation is attached afterwards through
    // the child's path. If the row has no child called Label, the caption simply stays in English.
    if (engine::Transform* label = card->Find("CoinsRow/Label")) {
        label->gameObject()->AddComponent<game::LocalizedText>()->Term = "pause_your_coins";
    }
    b.hud->totalEarningTextOnPause = coins;
    const struct {
        const char* name;
        const char* picture;
        const char* term;
        const char* text;
        engine::Color color;
        const char* operation;
    } kButtons[] = {
        {"ResumeButton", hud_icons::kPlay, "resume", "RESUME", menu_look::kAccept, "OnResumeClick"},
        {"RestartButton", hud_icons::kRestart, "restart", "RESTART", UiFactory::kButtonColor,
         "OnRestartClick"},
        {"SettingsButton", overlay_icons::kGear, "settings", "SETTINGS", hud_look::kNeutral,
         "OnSettingsButtonClicked"},
        {"HomeButton", hud_icons::kHome, "main_menu", "MAIN MENU", hud_look::kNeutral,
         "OnHomeClickFromPause"},
    };
    // The button centres fall at 35, -83, -201 and -319. A height of 100 and a step of 118 leave
    // gaps of 18, and the last button ends at -369, inside the card's lower edge at -430.
    float y = 35;
    for (const auto& button : kButtons) {
        IconButton(ui, card, button.name, {0, y}, {480, 100}, button.picture, button.term,
                   button.text, button.color)
            ->onClick.AddOperation(b.hud, button.operation);
        // A fifth button would be centred at -437, past that edge, so it needs a taller card or a
        // smaller step.
        y -= 118;
    }
    // Window returns the inner card, so its parent is stored: hiding the card alone would leave
    // its surroundings on screen.
    b.hud->LevelPausePanel = card->parent()->gameObject();
}

}  // namespace content

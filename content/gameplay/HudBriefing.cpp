// The briefing card the mission's text is typed into, and the first mission's help panel.
#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudIcons.h"
#include "content/gameplay/HudLook.h"
#include "content/gameplay/HudPanels.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using namespace hud_look;
using engine::Vector2;

// Builds the card hidden and hands its panel and its text to the HUD. The text starts empty, to be
// filled when a mission is introduced.
void BuildBriefingCard(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    // Along the bottom of the screen, over the intro's flight.
    engine::GameObject* panel =
        ui.Panel(b.canvas->transform(), "MissionDescriptionPanel", {0, 0}, {0, 0});
    auto* rect = panel->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // The panel has no size of its own, so this is the card's centre: half of its 270 height is
    // 135, which leaves 40 units free below it.
    rect->SetAnchoredPosition({0.0f, 175.0f});
    const Vector2 size{1320.0f, 270.0f};
    // Positions on the card are measured from its centre, so the left edge is at -660 and the top
    // edge at 135.
    engine::Transform* card =
        menu_look::Card(ui, panel->transform(), "Card", {0, 0}, size)->transform();
    // A tab with the card's purpose above its top edge.
    engine::Image* tab = ui.Rectangle(card, "Tab", {-size.x * 0.5f + 190.0f, size.y * 0.5f + 22.0f},
                                      {340.0f, 50.0f}, menu_look::kCardEdge);
    // Decoration takes no touches, so it can't swallow one meant for a control beneath it.
    tab->raycastTarget = false;
    engine::Text* tabText =
        ui.Label(tab->transform(), "Text", {0, 0}, {330.0f, 50.0f}, 28, "INCOMING BRIEFING");
    tabText->fontStyle = engine::FontStyle::Bold;
    tabText->color = {0.03f, 0.08f, 0.16f, 1.0f};
    engine::Image* badge = ui.Rectangle(card, "Badge", {-size.x * 0.5f + 115.0f, 0.0f},
                                        {170.0f, 170.0f}, {0.12f, 0.3f, 0.52f, 1.0f});
    badge->sprite = {"HudDisc", {128, 128}};
    badge->raycastTarget = false;
    Icon(ui, badge->transform(), "Icon", {0, 0}, 100.0f, hud_icons::kBriefing, kIce);
    // The text begins at x = -430, 30 past the badge's right edge at -460, and its width of 1050
    // ends it at 620, 40 short of the card's edge.
    engine::Text* text = Paragraph(ui, card, "MissionDescriptionText",
                                   {-size.x * 0.5f + 230.0f, size.y * 0.5f - 30.0f},
                                   {size.x - 270.0f, size.y - 50.0f}, 42, "");
    text->lineSpacing = 1.1f;
    b.hud->MissionDescriptionText = text;
    panel->SetActive(false);
    b.hud->MissionDescriptionPanel = panel;
}

// One line of the help: an icon in a disc and what it does.
void HelpLine(UiFactory& ui, engine::Transform* card, float y, const char* picture,
              engine::Color tint, const std::string& text) {
    // The disc ends at x = -282 and the text box starts at -270 (70 less half of 680), so a longer
    // text has to fit the 680 width rather than grow to the left.
    engine::Image* disc =
        ui.Rectangle(card, "Hint", {-330.0f, y}, {96.0f, 96.0f}, {0.12f, 0.3f, 0.52f, 1.0f});
    disc->sprite = {"HudDisc", {128, 128}};
    disc->raycastTarget = false;
    Icon(ui, disc->transform(), "Icon", {0, 0}, 60.0f, picture, tint);
    engine::Text* line = ui.Label(card, "Line", {70.0f, y}, {680.0f, 90.0f}, 34, text);
    line->alignment = engine::TextAnchor::MiddleLeft;
}

// Builds the panel hidden in two ways, inactive and with zero alpha. Its button closes the help
// through the HUD's OnSkipClick.
void BuildHelpPanel(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    engine::GameObject* panel =
        ui.Panel(b.canvas->transform(), "TutorialPanel", {0, 40.0f}, {940.0f, 720.0f});
    // Switching the panel on is not enough to see it: whoever shows it must also raise this alpha.
    panel->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    engine::Transform* card =
        menu_look::Card(ui, panel->transform(), "Card", {0, 0}, {940.0f, 720.0f})->transform();
    // The card itself does take touches, so a tap between the lines doesn't reach the controls
    // behind it.
    card->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;
    engine::Text* title = ui.Label(card, "Title", {0, 295.0f}, {860.0f, 80.0f}, 56, "HOW TO PLAY");
    title->fontStyle = engine::FontStyle::Bold;
    // Lines are 110 apart and the discs 96 high, which leaves 14 between them. The last disc ends
    // at y = -198, above the button's top at -230, so a fifth line would not fit without moving
    // something.
    HelpLine(ui, card, 180.0f, hud_icons::kArrowUp, engine::Color::white(),
             "Drag the stick to walk, hold RUN to sprint");
    HelpLine(ui, card, 70.0f, hud_icons::kRope, menu_look::kGold,
             "Tap ROPE to fly up to the rooftop you aim at");
    HelpLine(ui, card, -40.0f, hud_icons::kFlag, {0.35f, 0.9f, 0.55f, 1.0f},
             "Follow the arrow and reach every checkpoint");
    HelpLine(ui, card, -150.0f, hud_icons::kClock, kIce, "Beat the clock at the top of the screen");
    // The handler is bound by its name as a string, so the compiler won't notice if that name
    // changes in PlayUI.
    IconButton(ui, card, "SkipButton", {0, -280.0f}, {380.0f, 100.0f}, hud_icons::kPlay, "GOT IT",
               menu_look::kAccept)
        ->onClick.AddOperation(b.hud, "OnSkipClick");
    panel->SetActive(false);
    b.hud->TutorialPanel = panel;
}

}  // namespace

// Needs b.canvas and b.hud set. The help panel is made second, so as the later sibling it draws
// over the briefing card.
void BuildHudBriefing(GamePlayBuild& b) {
    BuildBriefingCard(b);
    BuildHelpPanel(b);
}

}  // namespace content

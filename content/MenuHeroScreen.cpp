/*
 * Builds the hero selection screen: a see-through panel with a stats card on the left, a status
 * card on the right, five hero buttons along the bottom, and the arrow, buy, play and quit
 * buttons. The panel has to exist first, because the card and row builders attach their widgets to
 * it. The builders share one MainView, reached through the build context, and leave in its fields
 * the widgets it works with later. Clicks go back to that view, either by operation name or
 * through a small lambda when the handler takes a number. The per-hero lists are filled in hero
 * order, so one zero-based index picks the same hero in each of them.
 */
#include <string>

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "menu/MainView.h"
#include "menu/PlayBtnIcon.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"

namespace content {
namespace {

using namespace menu_look;

// Drives both the plate sprites and the button row, which keeps their indexes in step. The row's
// start of -480 and step of 240 are centred for five buttons, so a different count needs a new
// start.
constexpr int kHeroes = 5;

// One row of the stats card: caption, bar in its frame, percentage.
void StatRow(UiFactory& ui, engine::Transform* card, const std::string& caption,
             const std::string& term, float y, engine::Color color, engine::Ref<engine::Image>& bar,
             engine::Ref<engine::Text>& percent) {
    // The row hangs around y: caption 34 above it, bar and percentage 10 below. For y = 80 the
    // caption lands at 114 and the bar at 70.
    engine::Text* label = ui.Label(card, caption + "Caption", {-150.0f, y + 34.0f}, {220.0f, 44.0f},
                                   32, caption, term);
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->color = kMuted;
    // Made before the bar so that it lies behind it. At 420 by 34 around a bar of 412 by 26, it
    // shows as a rim of 4 units.
    ui.Rectangle(card, caption + "Frame", {-20.0f, y - 10.0f}, {420.0f, 34.0f},
                 {0.02f, 0.05f, 0.1f, 1.0f})
        ->raycastTarget = false;
    // The reference parameters are the view's own fields, so these two assignments are what hand
    // the bar and the percentage to it.
    bar = ui.FillBar(card, caption + "Bar", {-20.0f, y - 10.0f}, {412.0f, 26.0f}, color);
    percent = ui.Label(card, caption + "Text", {225.0f, y - 10.0f}, {80.0f, 44.0f}, 34, "0");
}

void BuildStatsCard(MenuBuild& b, engine::Transform* panel) {
    game::MainView& view = *b.view;
    engine::Transform* card =
        Card(b.ui, panel, "StatsCard", {-620.0f, 20.0f}, {560.0f, 520.0f})->transform();
    b.ui.Label(card, "Title", {0.0f, 205.0f}, {500.0f, 60.0f}, 44, "HERO STATS", "hero_stats");
    engine::Image* plate =
        b.ui.FillBar(card, "HeroBigImage", {0.0f, 160.0f}, {480.0f, 10.0f}, kCardEdge);
    view.HeroBigImage = plate;
    for (int i = 0; i < kHeroes; ++i) {
        // The sprite names count from 1 while the list counts from 0: index 0 holds hero_plate_1
        // and index 4 holds hero_plate_5. The size repeats that of the plate above.
        view.HeroBigSprites.push_back({"hero_plate_" + std::to_string(i + 1), {480.0f, 10.0f}});
    }
    // Rows stand 120 units apart, at 80, -40 and -160.
    StatRow(b.ui, card, "STAMINA", "stamina", 80.0f, {0.3f, 0.85f, 0.45f, 1.0f},
            view.StaminaFillBar, view.StaminaText);
    StatRow(b.ui, card, "POWER", "power", -40.0f, {1.0f, 0.55f, 0.2f, 1.0f}, view.PowerFillBar,
            view.PowerText);
    StatRow(b.ui, card, "HEALTH", "health", -160.0f, {0.95f, 0.3f, 0.35f, 1.0f}, view.HealthFillBar,
            view.HealthText);
}

void BuildStatusCard(MenuBuild& b, engine::Transform* panel) {
    game::MainView& view = *b.view;
    engine::Transform* card =
        Card(b.ui, panel, "StatusCard", {620.0f, 90.0f}, {560.0f, 380.0f})->transform();
    engine::Image* lock =
        b.ui.Rectangle(card, "LockImageOnHero", {0.0f, 95.0f}, {300.0f, 80.0f}, kDecline);
    lock->raycastTarget = false;
    // The caption is a child of the lock, so switching the lock's object on or off takes the
    // caption with it.
    b.ui.Label(lock->transform(), "Text", {0.0f, 0.0f}, {300.0f, 80.0f}, 40, "LOCKED", "locked");
    view.LockImageOnHero = lock->gameObject();

    engine::Text* owned =
        b.ui.Label(card, "OwnedText", {0.0f, 40.0f}, {480.0f, 110.0f}, 64, "OWNED", "owned");
    owned->color = kAccept;
    view.OwnedText = owned->gameObject();

    engine::Text* price =
        b.ui.Label(card, "HeroPriceText", {40.0f, -40.0f}, {360.0f, 90.0f}, 60, "0");
    price->color = kGold;
    // A child of the price, so it shows and hides with it. Its position is relative to the price:
    // -150 from a centre at 40 puts it at -110 on the card.
    b.ui.Rectangle(price->transform(), "Coin", {-150.0f, 0.0f}, {44.0f, 44.0f}, kGold)
        ->raycastTarget = false;
    view.HeroPriceText = price;
}

void BuildHeroRow(MenuBuild& b, engine::Transform* panel) {
    game::MainView& view = *b.view;
    const engine::Ref<game::MainView> target(b.view);
    for (int i = 0; i < kHeroes; ++i) {
        // Centres the row on the panel: hero 0 at -480, hero 2 at 0, hero 4 at 480.
        const float x = -480.0f + 240.0f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        // The glow sits behind its button; the two fill lines under it.
        engine::Image* glow =
            b.ui.Rectangle(panel, "HeroGlow" + n, {x, -400.0f}, {224.0f, 144.0f}, kGold);
        // The glow is 12 units larger than the button on every side and must not take touches. It
        // starts hidden, so no hero looks selected until the view turns one on.
        glow->raycastTarget = false;
        glow->gameObject()->SetActive(false);
        view.SelectedHeroGlow.emplace_back(glow->gameObject());

        engine::Button* button =
            Button(b.ui, panel, "HeroButton" + n, {x, -400.0f}, {200.0f, 120.0f}, "hero_number",
                   "HERO " + n, 36, kCardEdge);
        // The buttons share one translated term, and the argument supplies the number that differs
        // between them.
        button->gameObject()->GetComponentInChildren<game::LocalizedText>(true)->Argument = n;
        button->gameObject()->GetComponent<engine::Image>()->color = {0.12f, 0.3f, 0.55f, 1.0f};
        // Captured by value, so each listener keeps its own index. It is zero-based, unlike the
        // label: the button reading HERO 3 calls OnHeroButtonClick(2).
        const int hero = i;
        button->onClick.AddListener("OnHeroButtonClick(" + std::to_string(i) + ")", [target, hero] {
            if (game::MainView* v = target.get()) {
                v->OnHeroButtonClick(hero);
            }
        });
        view.HeroButtons.emplace_back(button->gameObject());
        view.SelectedButtonFillLine.emplace_back(
            b.ui.FillBar(panel, "ButtonLine" + n, {x, -480.0f}, {200.0f, 8.0f}, kCardEdge));
        view.SelectedHeroFillLine.emplace_back(
            b.ui.FillBar(panel, "HeroLine" + n, {x, -494.0f}, {200.0f, 8.0f}, kGold));
    }
}

}  // namespace

void BuildHeroScreen(MenuBuild& b) {
    game::MainView& view = *b.view;
    // No backdrop: the display stage shows through the middle.
    engine::GameObject* panel =
        Cover(b.ui.Panel(b.canvas, "HeroSelectionPanel", {0.0f, 0.0f}, {1920.0f, 1080.0f}));
    engine::Transform* p = panel->transform();
    view.HeroSelectionPanel = panel;
    Pin(b.ui.Label(p, "Title", {0.0f, 380.0f}, {900.0f, 80.0f}, 56, "SELECT YOUR HERO",
                   "select_hero")
            ->gameObject(),
        kTop);

    BuildStatsCard(b, p);
    BuildStatusCard(b, p);
    BuildHeroRow(b, p);

    engine::Button* left = Button(b.ui, p, "LeftButton", {-250.0f, 40.0f}, {100.0f, 130.0f}, "",
                                  "<", 70, UiFactory::kButtonColor);
    left->onClick.AddOperation(b.view, "OnClickLeft");
    left->interactable = false;  // the arrows start at the first hero
    view.leftBtn = left;
    engine::Button* right = Button(b.ui, p, "RightButton", {250.0f, 40.0f}, {100.0f, 130.0f}, "",
                                   ">", 70, UiFactory::kButtonColor);
    right->onClick.AddOperation(b.view, "OnClickRight");
    view.rightBtn = right;

    // Buy and play have the same place and size. The view gets both as whole objects, so it can
    // show one instead of the other; while both are active, play lies on top because it is made
    // later.
    engine::Button* buy =
        Button(b.ui, p, "BuyButton", {620.0f, -200.0f}, {420.0f, 120.0f}, "buy", "BUY", 54, kGold);
    buy->gameObject()->GetComponentInChildren<engine::Text>(true)->color = kOnGold;
    buy->onClick.AddOperation(b.view, "OnBuyButtonYesClicked");
    view.HeroBuyButton = buy->gameObject();
    engine::Button* play = Button(b.ui, p, "PlayButton", {620.0f, -200.0f}, {420.0f, 120.0f},
                                  "play", "PLAY", 54, kAccept);
    play->onClick.AddOperation(b.view, "OnHeroSelectionPlayButtonClicked");
    auto* shake = play->gameObject()->AddComponent<game::PlayBtnIcon>();
    // The component is given the label's object, not the button's.
    shake->text = play->gameObject()->GetComponentInChildren<engine::Text>(true)->gameObject();
    view.HeroPlayButton = play->gameObject();

    engine::Button* quit = Button(b.ui, p, "QuitButton", {-800.0f, -470.0f}, {240.0f, 90.0f},
                                  "quit", "QUIT", 38, kDecline);
    Pin(quit->gameObject(), kBottomLeft);
    // The number tells the shared back handler which screen the click came from: 0 here, 1 on the
    // mode screen and 2 on the mission screen.
    quit->onClick.AddListener("OnBackClicked(0)", [target = engine::Ref<game::MainView>(b.view)] {
        if (game::MainView* v = target.get()) {
            v->OnBackClicked(0);
        }
    });
}

}  // namespace content

/*
 * Lays out the strip along the top of the main menu and wires it to the MainView in b.view.
 * Widgets are created at positions measured from the centre of the 1920 x 1080 layout, where y 495
 * is the middle of the top 90 units, and are then handed to Pin with a top corner. Buttons reach
 * the view through handler names, and the view receives the coin label so that it can update the
 * balance.
 */
#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "menu/MainView.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

using namespace menu_look;

void BuildMenuTopBar(MenuBuild& b) {
    game::MainView& view = *b.view;
    engine::Transform* c = b.canvas;
    // Along the top edge of any window: the title and links from the left corner, the coins
    // and settings from the right one.
    engine::Image* bar =
        b.ui.Rectangle(c, "TopBar", {0.0f, 495.0f}, {1920.0f, 90.0f}, {0.02f, 0.06f, 0.13f, 0.85f});
    // The bar is decoration and lets touches through.
    bar->raycastTarget = false;
    auto* barRect = bar->GetComponent<engine::RectTransform>();
    // Anchored to both top corners, the bar takes its width from the canvas: a size of 0 across
    // adds nothing to it, while 90 is the real height. The offset of -45 is half that height and
    // brings the top of the bar level with the edge.
    barRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    barRect->SetSizeDelta({0.0f, 90.0f});
    barRect->SetAnchoredPosition({0.0f, -45.0f});
    engine::Text* title =
        b.ui.Label(c, "GameTitle", {-795.0f, 495.0f}, {300.0f, 80.0f}, 50, "GLACIVAR");
    title->color = kCardEdge;
    Pin(title->gameObject(), kTopLeft);

    // The links keep gaps of 10 units: -640 to -450, -440 to -230 and -220 to 10. A wider button
    // means shifting its neighbours.
    const engine::Color link{0.16f, 0.4f, 0.66f, 1.0f};
    engine::Button* rate = Button(b.ui, c, "RateUsButton", {-545.0f, 495.0f}, {190.0f, 66.0f},
                                  "rate_us", "RATE US", 28, link);
    // The handler is given as text, so renaming it in the view also means changing it here; the
    // compiler will not notice a mismatch.
    rate->onClick.AddOperation(b.view, "OnRateUsButtonClicked");
    Pin(rate->gameObject(), kTopLeft);
    engine::Button* more = Button(b.ui, c, "MoreGamesButton", {-335.0f, 495.0f}, {210.0f, 66.0f},
                                  "more_games", "MORE GAMES", 28, link);
    more->onClick.AddOperation(b.view, "OnMoreFunButtonClicked");
    Pin(more->gameObject(), kTopLeft);
    engine::Button* privacy = Button(b.ui, c, "PrivacyButton", {-105.0f, 495.0f}, {230.0f, 66.0f},
                                     "privacy_policy", "PRIVACY POLICY", 24, link);
    privacy->onClick.AddOperation(b.view, "OnPrivacyPolicyButtonClicked");
    Pin(privacy->gameObject(), kTopLeft);

    // One coin display for the three screens; the settings and the loading window have
    // their own.
    engine::Image* badge = b.ui.Rectangle(c, "CoinsBadge", {430.0f, 495.0f}, {250.0f, 66.0f},
                                          {0.0f, 0.0f, 0.0f, 0.5f});
    badge->raycastTarget = false;
    Pin(badge->gameObject(), kTopRight);
    engine::Image* icon = b.ui.Rectangle(c, "CoinIcon", {335.0f, 495.0f}, {40.0f, 40.0f}, kGold);
    icon->raycastTarget = false;
    Pin(icon->gameObject(), kTopRight);
    engine::Text* coins = b.ui.Label(c, "CoinsText", {450.0f, 495.0f}, {190.0f, 66.0f}, 40, "0");
    coins->color = kGold;
    Pin(coins->gameObject(), kTopRight);
    // Three fields share one label, so writing the balance through one of them updates what the
    // others show.
    view.CashTextHeroSelection = coins;
    view.CashTextModePanel = coins;
    view.CashTextMissionsPanel = coins;

    engine::Button* free = Button(b.ui, c, "FreeCoinsButton", {655.0f, 495.0f}, {180.0f, 66.0f},
                                  "free_coins", "FREE COINS", 26, kAccept);
    free->onClick.AddOperation(b.view, "OnFreeCashClicked");
    Pin(free->gameObject(), kTopRight);
    engine::Button* settings = Button(b.ui, c, "SettingsButton", {845.0f, 495.0f}, {180.0f, 66.0f},
                                      "settings", "SETTINGS", 28, {0.3f, 0.36f, 0.5f, 1.0f});
    settings->onClick.AddOperation(b.view, "OnSettingsButtonClicked");
    Pin(settings->gameObject(), kTopRight);
}

}  // namespace content

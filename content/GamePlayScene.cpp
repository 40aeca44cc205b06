#include <string>

#include "content/ContentServices.h"
#include "content/LoadingScreen.h"
#include "content/MainMenuParts.h"
#include "content/PlainGamePlayScreen.h"
#include "content/Scenes.h"
#include "content/UiFactory.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using namespace menu_look;

constexpr engine::Color kNight{0.03f, 0.07f, 0.14f, 1.0f};
}  // namespace

void BuildGamePlayScene(engine::Runtime& runtime) {
    EnsureServices(runtime);
    runtime.CreateObject("World");

    UiFactory ui(runtime);
    engine::GameObject* canvas = ui.Canvas("Canvas");
    engine::Transform* c = canvas->transform();
    ui.Backdrop(c, "Background", kNight);
    Skyline(ui, c, 1.0f);

    ui.Label(c, "Title", {0.0f, 250.0f}, {1200.0f, 140.0f}, 96, "GAMEPLAY", "gameplay")->color =
        kCardEdge;
    ui.Label(c, "Subtitle", {0.0f, 150.0f}, {1200.0f, 70.0f}, 44, "THE CITY IS COMING SOON")
        ->color = kMuted;

    ui.Rectangle(c, "CoinsBadge", {770.0f, 470.0f}, {300.0f, 76.0f}, {0.0f, 0.0f, 0.0f, 0.5f})
        ->raycastTarget = false;
    ui.Rectangle(c, "CoinIcon", {655.0f, 470.0f}, {40.0f, 40.0f}, kGold)->raycastTarget = false;
    engine::Text* caption =
        ui.Label(c, "CoinsCaption", {770.0f, 405.0f}, {300.0f, 50.0f}, 30, "COINS", "coins");
    caption->color = kMuted;
    engine::Text* coins = ui.Label(c, "CoinsText", {790.0f, 470.0f}, {220.0f, 76.0f}, 44, "0");
    coins->color = kGold;

    auto* screen = canvas->AddComponent<PlainGamePlayScreen>();
    screen->CoinsText = coins;
    engine::Button* home = Button(ui, c, "HomeButton", {0.0f, -20.0f}, {420.0f, 120.0f}, "home",
                                  "HOME", 52, UiFactory::kButtonColor);
    home->onClick.AddOperation(screen, "OnHomeClicked");

    BuildLoadingScreen(ui, c, screen);
}

}  // namespace content

#include "content/ContentServices.h"
#include "content/LoadingScreen.h"
#include "content/PlainMenuScreen.h"
#include "content/Scenes.h"
#include "content/UiFactory.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace content {

void BuildMainMenuScene(engine::Runtime& runtime) {
    EnsureServices(runtime);
    UiFactory ui(runtime);
    engine::GameObject* canvas = ui.Canvas("Canvas");
    engine::Transform* c = canvas->transform();
    ui.Backdrop(c, "Background", {0.05f, 0.14f, 0.28f, 1.0f});
    ui.Label(c, "Title", {0.0f, 330.0f}, {1600.0f, 160.0f}, 120, "GLACIVAR");
    ui.Label(c, "MenuTitle", {0.0f, 200.0f}, {1000.0f, 90.0f}, 56, "MAIN MENU", "main_menu");
    ui.Label(c, "CoinsCaption", {700.0f, 470.0f}, {300.0f, 70.0f}, 40, "COINS", "coins");
    engine::Text* coins = ui.Label(c, "CoinsText", {700.0f, 410.0f}, {300.0f, 70.0f}, 52, "0");

    auto* screen = canvas->AddComponent<PlainMenuScreen>();
    screen->CoinsText = coins;
    engine::Button* play =
        ui.Button(c, "PlayButton", {0.0f, -120.0f}, {520.0f, 150.0f}, "play", "PLAY");
    play->onClick.AddOperation(screen, "OnPlayClicked");

    BuildLoadingScreen(ui, c, screen);
}

}  // namespace content

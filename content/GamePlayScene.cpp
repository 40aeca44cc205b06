#include "content/ContentServices.h"
#include "content/LoadingScreen.h"
#include "content/PlainGamePlayScreen.h"
#include "content/Scenes.h"
#include "content/UiFactory.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace content {

void BuildGamePlayScene(engine::Runtime& runtime) {
    EnsureServices(runtime);
    runtime.CreateObject("World");

    UiFactory ui(runtime);
    engine::GameObject* canvas = ui.Canvas("Canvas");
    engine::Transform* c = canvas->transform();
    ui.Backdrop(c, "Background", {0.1f, 0.12f, 0.16f, 1.0f});
    ui.Label(c, "Title", {0.0f, 250.0f}, {1200.0f, 140.0f}, 96, "GAMEPLAY", "gameplay");
    ui.Label(c, "CoinsCaption", {700.0f, 470.0f}, {300.0f, 70.0f}, 40, "COINS", "coins");
    engine::Text* coins = ui.Label(c, "CoinsText", {700.0f, 410.0f}, {300.0f, 70.0f}, 52, "0");

    auto* screen = canvas->AddComponent<PlainGamePlayScreen>();
    screen->CoinsText = coins;
    engine::Button* home =
        ui.Button(c, "HomeButton", {0.0f, -120.0f}, {520.0f, 150.0f}, "home", "HOME");
    home->onClick.AddOperation(screen, "OnHomeClicked");

    BuildLoadingScreen(ui, c, screen);
}

}  // namespace content

/*
 * Builds a full-screen loading window, hidden at first, and fills in the fields of the
 * LoadingManager that runs it. The window's own button and the cancel button do not call the
 * manager but send named operations to `screen`. Parts are created from back to front, then handed
 * to the manager, and hidden last.
 */
#include "content/LoadingScreen.h"

#include "content/ContentTables.h"
#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LoadingManager.h"

namespace content {

game::LoadingManager* BuildLoadingScreen(UiFactory& ui, engine::Transform* canvas,
                                         engine::Component* screen) {
    // The manager's object is a sibling of the window, not a child, so hiding the window does not
    // deactivate the manager.
    engine::GameObject* holder = ui.Panel(canvas, "LoadingManager", {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* manager = holder->AddComponent<game::LoadingManager>();

    engine::Image* window = ui.Backdrop(canvas, "LoadingWindow", {0.02f, 0.04f, 0.08f, 1.0f});
    engine::Transform* w = window->transform();
    auto* tap = window->gameObject()->AddComponent<engine::Button>();
    tap->interactable = false;  // until the load holds at 90 %
    // The whole window is the button: it must not take the faded look of a refused button
    // while the load runs, or the screen below would show through.
    tap->transition = engine::Transition::None;
    tap->onClick.AddOperation(screen, "SwitchScene");

    ui.Label(w, "Title", {0.0f, 230.0f}, {1200.0f, 120.0f}, 80, "LOADING...", "loading")->color =
        menu_look::kCardEdge;
    ui.Rectangle(w, "LoadingBarFrame", {0.0f, 40.0f}, {1200.0f, 60.0f}, menu_look::kCardEdge)
        ->raycastTarget = false;
    ui.Rectangle(w, "LoadingBarTrack", {0.0f, 40.0f}, {1192.0f, 52.0f}, {0.04f, 0.08f, 0.15f, 1.0f})
        ->raycastTarget = false;
    // Frame, track and bar share one centre and shrink in turn: 1200 x 60, 1192 x 52, 1180 x 40.
    // That leaves a 4 unit edge and a 6 unit margin around the fill, so a change of size has to be
    // made to all three.
    engine::Image* bar =
        ui.FillBar(w, "LoadingBar", {0.0f, 40.0f}, {1180.0f, 40.0f}, {0.35f, 0.8f, 1.0f, 1.0f});
    engine::Text* tip = ui.Label(w, "TipText", {0.0f, -110.0f}, {1300.0f, 130.0f}, 40, "");
    tip->color = menu_look::kMuted;
    engine::Text* prompt = ui.Label(w, "TapToStart", {0.0f, -300.0f}, {1000.0f, 100.0f}, 64,
                                    "TAP TO START", "tap_to_start");
    prompt->color = menu_look::kGold;
    // Takes exactly the place of the "TapToStart" prompt, so the two must not be active together.
    engine::Text* busy =
        ui.Label(w, "LoadingObj", {0.0f, -300.0f}, {1000.0f, 100.0f}, 64, "LOADING...", "loading");
    engine::Button* cancel =
        menu_look::Button(ui, w, "CancelButton", {790.0f, 460.0f}, {260.0f, 90.0f}, "cancel",
                          "CANCEL", 38, menu_look::kDecline);
    cancel->onClick.AddOperation(screen, "CancelOperation");
    // Becomes an offset of (-170, -80) from the top right corner, which keeps the button 40 units
    // from the side and 35 from the top on other window shapes.
    menu_look::Pin(cancel->gameObject(), menu_look::kTopRight);

    manager->LoadingWindow = window->gameObject();
    manager->loadingBar = bar;
    manager->LoadButton = tap;
    manager->TipText = tip;
    manager->TipStrings = LoadingTips();
    manager->tapToStart = prompt->gameObject();
    manager->loadingObj = busy->gameObject();
    // The prompt and the busy label are switched off themselves, not just through their parent, so
    // activating the window alone shows neither.
    prompt->gameObject()->SetActive(false);
    busy->gameObject()->SetActive(false);
    window->gameObject()->SetActive(false);
    return manager;
}

}  // namespace content

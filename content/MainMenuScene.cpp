#include <string>

#include "content/ContentServices.h"
#include "content/LoadingScreen.h"
#include "content/MainMenuParts.h"
#include "content/Scenes.h"
#include "content/UiFactory.h"
#include "core/GameManager.h"
#include "menu/MainView.h"
#include "menu/MenuKeyboard.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LoadingManager.h"
#if __has_include("content/DailyRewardPanel.h")
#include "content/DailyRewardPanel.h"
#define GLACIVAR_MENU_HAS_DAILY_REWARD 1
#endif

namespace content {

void BuildMainMenuScene(engine::Runtime& runtime) {
    EnsureServices(runtime);
    UiFactory ui(runtime);
    engine::GameObject* canvas = ui.Canvas("Canvas");
    engine::Transform* c = canvas->transform();
    // The menu component first, so every builder below can wire its fields and buttons.
    auto* view = canvas->AddComponent<game::MainView>();
    MenuBuild build{runtime, ui, c, view};
    canvas->AddComponent<game::MenuKeyboard>()->Shortcuts = game::MenuKeyboard::MenuDefaults();

    BuildMenuStage(build);
    // Drawn in this order: the screens, the top strip, then everything that pops up over
    // them, and the loading window over all.
    view->DummyPanel =
        menu_look::Cover(ui.Panel(c, "DummyPanel", {0.0f, 0.0f}, {1920.0f, 1080.0f}));
    BuildHeroScreen(build);
    BuildModeScreen(build);
    BuildMissionScreen(build);
    view->HeroSelectionPanel->SetActive(false);
    view->ModeSelectionPanel->SetActive(false);
    view->MissionsPanel->SetActive(false);
    BuildMenuTopBar(build);
    BuildSettingsPanel(build);
    BuildMenuPopups(build);

    game::LoadingManager* loading = BuildLoadingScreen(ui, c, view);
    engine::Transform* window = loading->LoadingWindow->transform();
    // The balance sits in the window's top-left corner, clear of the cancel button.
    engine::Image* badge = ui.Rectangle(window, "CoinsBadge", {-790.0f, 460.0f}, {260.0f, 70.0f},
                                        {0.0f, 0.0f, 0.0f, 0.5f});
    badge->raycastTarget = false;
    menu_look::Pin(badge->gameObject(), menu_look::kTopLeft);
    engine::Image* icon =
        ui.Rectangle(window, "CoinIcon", {-885.0f, 460.0f}, {40.0f, 40.0f}, menu_look::kGold);
    icon->raycastTarget = false;
    menu_look::Pin(icon->gameObject(), menu_look::kTopLeft);
    engine::Text* coins =
        ui.Label(window, "CoinsText", {-770.0f, 460.0f}, {190.0f, 70.0f}, 40, "0");
    coins->color = menu_look::kGold;
    menu_look::Pin(coins->gameObject(), menu_look::kTopLeft);
    view->loadingBestScoreText = coins;
    if (const game::GameManager* gm = game::GameManager::Instance()) {
        coins->text = std::to_string(gm->Currency);
    }

    // The daily reward panel goes over the whole menu, when the game has one.
#ifdef GLACIVAR_MENU_HAS_DAILY_REWARD
    BuildDailyRewardPanel(runtime, c);
    // Its button belongs with the top strip, under the settings and the pop-ups.
    if (engine::Transform* button = c->Find("DailyRewardButton")) {
        if (engine::Transform* strip = c->Find("SettingsButton")) {
            button->SetSiblingIndex(strip->GetSiblingIndex() + 1);
        }
        // Under the top strip's left corner on any window.
        menu_look::Pin(button->gameObject(), menu_look::kTopLeft);
    }
#endif
}

}  // namespace content

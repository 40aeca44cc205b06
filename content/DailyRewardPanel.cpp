#include "content/DailyRewardPanel.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/UiFactory.h"
#include "menu/DailyRewardUI.h"
#include "menu/DailyRewards.h"
#include "menu/DailyRewardsInterface.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

constexpr int kDayRewards[] = {100, 200, 300, 500, 750, 1000, 2000};
constexpr float kEntryWidth = 150.0f;
constexpr float kEntryGap = 14.0f;

engine::GameObject* BuildDayEntry(UiFactory& ui, engine::Transform* list, int day, float x) {
    engine::Image* back =
        ui.Rectangle(list, "Day" + std::to_string(day), {x, 0.0f}, {kEntryWidth, 230.0f},
                     game::DailyRewardUI::UnavailableColor);
    engine::Transform* e = back->transform();
    ui.Label(e, "DayText", {0.0f, 80.0f}, {kEntryWidth, 50.0f}, 32, "DAY " + std::to_string(day));
    engine::Text* amount = ui.Label(e, "RewardText", {0.0f, 0.0f}, {kEntryWidth, 60.0f}, 44, "0");
    ui.Label(e, "Unit", {0.0f, -50.0f}, {kEntryWidth, 40.0f}, 26, "COINS", "coins");
    engine::Image* check =
        ui.Rectangle(e, "CheckIn", {0.0f, -92.0f}, {50.0f, 30.0f}, {0.3f, 1.0f, 0.4f, 1.0f});
    check->raycastTarget = false;
    engine::Image* lock =
        ui.Rectangle(e, "Lock", {0.0f, -92.0f}, {34.0f, 34.0f}, {0.05f, 0.08f, 0.14f, 0.9f});
    lock->raycastTarget = false;

    auto* entry = back->gameObject()->AddComponent<game::DailyRewardUI>();
    entry->day = day;
    entry->checkIn = check->gameObject();
    entry->claimImageBG = back;
    entry->claimStatusImages = lock->gameObject();
    entry->dailyRewardText = amount;
    check->gameObject()->SetActive(false);
    return back->gameObject();
}

}  // namespace

game::DailyRewardsInterface* BuildDailyRewardPanel(engine::Runtime& runtime,
                                                   engine::Transform* canvas) {
    UiFactory ui(runtime);

    // The rule.
    engine::GameObject* ruleObject = runtime.CreateObject("DailyRewards", canvas);
    auto* rule = ruleObject->AddComponent<game::DailyRewards>();
    rule->keepOpen = false;
    for (int amount : kDayRewards) {
        rule->rewards.push_back({"Coins", amount, {"coin", {128.0f, 128.0f}}});
    }

    engine::Button* open = ui.Button(canvas, "DailyRewardButton", {-760.0f, 400.0f},
                                     {300.0f, 100.0f}, "daily_reward", "DAILY REWARD");

    // The panel.
    engine::Image* panel = ui.Rectangle(canvas, "RewardPanel", {0.0f, 0.0f}, {1300.0f, 820.0f},
                                        UiFactory::kPanelColor);
    engine::Transform* p = panel->transform();
    ui.Label(p, "Title", {0.0f, 340.0f}, {1100.0f, 90.0f}, 60, "DAILY REWARD", "daily_reward");

    engine::GameObject* list = ui.Panel(p, "RewardList", {0.0f, 90.0f}, {1200.0f, 240.0f});
    std::vector<engine::Ref<engine::GameObject>> entries;
    const int days = static_cast<int>(std::size(kDayRewards));
    const float first = -0.5f * static_cast<float>(days - 1) * (kEntryWidth + kEntryGap);
    for (int d = 1; d <= days; ++d) {
        entries.push_back(
            BuildDayEntry(ui, list->transform(), d,
                          first + static_cast<float>(d - 1) * (kEntryWidth + kEntryGap)));
    }

    // The list's scroll position (the list fits on screen; the bar shows the current day).
    engine::Image* bar = ui.Rectangle(p, "RewardScrollbar", {0.0f, -55.0f}, {1100.0f, 16.0f},
                                      {0.1f, 0.2f, 0.35f, 1.0f});
    bar->raycastTarget = false;
    auto* scrollbar = bar->gameObject()->AddComponent<engine::Slider>();
    scrollbar->interactable = false;

    engine::Text* due = ui.Label(p, "TextTimeDue", {0.0f, -130.0f}, {1200.0f, 70.0f}, 40, "");
    engine::Button* claim =
        ui.Button(p, "ButtonClaim", {-220.0f, -300.0f}, {380.0f, 120.0f}, "claim", "CLAIM");
    engine::Button* close =
        ui.Button(p, "CloseButton", {220.0f, -300.0f}, {380.0f, 120.0f}, "close", "CLOSE");

    // The pop-up of the reward received.
    engine::Image* popup = ui.Rectangle(p, "PanelReward", {0.0f, 0.0f}, {900.0f, 520.0f},
                                        {0.04f, 0.09f, 0.18f, 0.98f});
    engine::Transform* pr = popup->transform();
    engine::Text* got = ui.Label(pr, "TextReward", {0.0f, 140.0f}, {820.0f, 100.0f}, 56, "");
    engine::Button* twice = ui.Button(pr, "DoubleButton", {0.0f, -20.0f}, {600.0f, 110.0f},
                                      "double_reward", "WATCH VIDEO: DOUBLE IT");
    engine::Button* closeReward =
        ui.Button(pr, "ButtonCloseReward", {0.0f, -170.0f}, {380.0f, 110.0f}, "close", "CLOSE");

    // The test block, shown only with isDebug.
    engine::GameObject* debug = ui.Panel(p, "PanelDebug", {0.0f, -400.0f}, {1300.0f, 80.0f});
    engine::Transform* d = debug->transform();
    engine::Button* advanceDay =
        ui.Button(d, "ButtonAdvanceDay", {-480.0f, 0.0f}, {300.0f, 70.0f}, "", "+1 DAY");
    engine::Button* advanceHour =
        ui.Button(d, "ButtonAdvanceHour", {-160.0f, 0.0f}, {300.0f, 70.0f}, "", "+1 HOUR");
    engine::Button* reset =
        ui.Button(d, "ButtonReset", {160.0f, 0.0f}, {300.0f, 70.0f}, "", "RESET");
    engine::Button* reload =
        ui.Button(d, "ButtonReloadScene", {480.0f, 0.0f}, {300.0f, 70.0f}, "", "RELOAD");

    // The panel's component sits on the rule's object, which stays active while the panel
    // is hidden, so the countdown runs and the panel opens itself when a day comes due.
    auto* panelUi = ruleObject->AddComponent<game::DailyRewardsInterface>();
    panelUi->rewardPanel = panel->gameObject();
    panelUi->panelReward = popup->gameObject();
    panelUi->textReward = got;
    panelUi->buttonClaim = claim;
    panelUi->buttonCloseReward = closeReward;
    panelUi->textTimeDue = due;
    panelUi->dailyRewardsListButtons = entries;
    panelUi->RewardScrollbar = scrollbar;
    panelUi->dailyRewards = rule;
    panelUi->panelDebug = debug;
    panelUi->buttonAdvanceDay = advanceDay;
    panelUi->buttonAdvanceHour = advanceHour;
    panelUi->buttonReset = reset;
    panelUi->buttonReloadScene = reload;
    twice->onClick.AddOperation(panelUi, "DoubleReward");
    close->onClick.AddOperation(panelUi, "CloseReward");
    open->onClick.AddOperation(panelUi, "OpenPanel");

    popup->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(false);
    return panelUi;
}

}  // namespace content

#include "content/DailyRewardPanel.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "menu/DailyRewardUI.h"
#include "menu/DailyRewards.h"
#include "menu/DailyRewardsInterface.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"

namespace content {
namespace {

using namespace menu_look;

constexpr int kDayRewards[] = {100, 200, 300, 500, 750, 1000, 2000};
constexpr float kEntryWidth = 150.0f;
constexpr float kEntryHeight = 230.0f;
constexpr float kEntryGap = 14.0f;
// The coloured rim of a day entry that tells its state; the texts sit on a dark face
// inside it, so they read the same on every state colour.
constexpr float kEntryRim = 10.0f;
constexpr engine::Color kEntryFace{0.05f, 0.11f, 0.21f, 1.0f};

engine::GameObject* BuildDayEntry(UiFactory& ui, engine::Transform* list, int day, float x) {
    engine::Image* back =
        ui.Rectangle(list, "Day" + std::to_string(day), {x, 0.0f}, {kEntryWidth, kEntryHeight},
                     game::DailyRewardUI::UnavailableColor);
    back->raycastTarget = false;
    engine::Transform* e = back->transform();
    ui.Rectangle(e, "Face", {0.0f, 0.0f},
                 {kEntryWidth - 2.0f * kEntryRim, kEntryHeight - 2.0f * kEntryRim}, kEntryFace)
        ->raycastTarget = false;
    engine::Text* dayText = ui.Label(e, "DayText", {0.0f, 78.0f}, {kEntryWidth - 24.0f, 44.0f}, 30,
                                     "DAY " + std::to_string(day), "day_number");
    dayText->color = kMuted;
    dayText->GetComponent<game::LocalizedText>()->Argument = std::to_string(day);
    engine::Text* amount =
        ui.Label(e, "RewardText", {0.0f, 10.0f}, {kEntryWidth - 24.0f, 60.0f}, 44, "0");
    amount->color = kGold;
    ui.Label(e, "Unit", {0.0f, -38.0f}, {kEntryWidth - 24.0f, 36.0f}, 24, "COINS", "coins");
    engine::Image* check =
        ui.Rectangle(e, "CheckIn", {0.0f, -82.0f}, {56.0f, 30.0f}, {0.3f, 1.0f, 0.4f, 1.0f});
    check->raycastTarget = false;
    engine::Image* lock =
        ui.Rectangle(e, "Lock", {0.0f, -82.0f}, {30.0f, 30.0f}, {0.2f, 0.3f, 0.45f, 1.0f});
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

// A layer over the whole screen that dims what is below and takes its touches, with the
// window card as its first child so everything added after it is drawn on the card.
engine::Image* DimmedWindow(UiFactory& ui, engine::Transform* parent, const std::string& name,
                            engine::Vector2 size) {
    engine::Image* dim = ui.Backdrop(parent, name, kDim);
    Card(ui, dim->transform(), "Window", {0.0f, 0.0f}, size);
    return dim;
}

engine::Slider* DayMarker(UiFactory& ui, engine::Transform* panel) {
    // The handle's travel runs from the first day's centre to the last one's, so it sits
    // under the current day.
    const float travel = static_cast<float>(std::size(kDayRewards) - 1) * (kEntryWidth + kEntryGap);
    engine::Image* track = ui.Rectangle(panel, "RewardScrollbar", {0.0f, -35.0f}, {travel, 10.0f},
                                        {0.1f, 0.2f, 0.35f, 1.0f});
    track->raycastTarget = false;
    engine::Image* handle =
        ui.Rectangle(track->transform(), "Handle", {0.0f, 0.0f}, {0.0f, 0.0f}, kCardEdge);
    handle->raycastTarget = false;
    auto* handleRect = handle->gameObject()->GetComponent<engine::RectTransform>();
    handleRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    handleRect->SetSizeDelta({kEntryWidth, 0.0f});
    handleRect->SetAnchoredPosition({0.0f, 0.0f});
    auto* scrollbar = track->gameObject()->AddComponent<engine::Slider>();
    scrollbar->handleRect = handleRect;
    scrollbar->interactable = false;
    return scrollbar;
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

    // Under the top strip, at the left edge of the screens below it.
    engine::Button* open = Button(ui, canvas, "DailyRewardButton", {-775.0f, 395.0f},
                                  {310.0f, 76.0f}, "daily_reward", "DAILY REWARD", 32, kGold);
    open->gameObject()->GetComponentInChildren<engine::Text>(true)->color = kOnGold;

    // The panel: a dimmed screen with the window on it.
    engine::Image* panel = DimmedWindow(ui, canvas, "RewardPanel", {1300.0f, 820.0f});
    engine::Transform* p = panel->transform();
    ui.Label(p, "Title", {0.0f, 335.0f}, {1000.0f, 90.0f}, 60, "DAILY REWARD", "daily_reward")
        ->color = kGold;

    engine::GameObject* list = ui.Panel(p, "RewardList", {0.0f, 110.0f}, {1200.0f, 240.0f});
    std::vector<engine::Ref<engine::GameObject>> entries;
    const int days = static_cast<int>(std::size(kDayRewards));
    const float first = -0.5f * static_cast<float>(days - 1) * (kEntryWidth + kEntryGap);
    for (int d = 1; d <= days; ++d) {
        entries.push_back(
            BuildDayEntry(ui, list->transform(), d,
                          first + static_cast<float>(d - 1) * (kEntryWidth + kEntryGap)));
    }

    // The list fits on screen, so its scroll bar marks the current day under the list.
    engine::Slider* scrollbar = DayMarker(ui, p);

    engine::Text* due = ui.Label(p, "TextTimeDue", {0.0f, -150.0f}, {1040.0f, 110.0f}, 40, "");
    engine::Button* claim = Button(ui, p, "ButtonClaim", {0.0f, -300.0f}, {420.0f, 120.0f}, "claim",
                                   "CLAIM", 52, kAccept);
    engine::Button* close =
        Button(ui, p, "CloseButton", {590.0f, 350.0f}, {80.0f, 80.0f}, "", "X", 44, kDecline);

    // The pop-up of the reward received, over the panel.
    engine::Image* popup = DimmedWindow(ui, p, "PanelReward", {900.0f, 520.0f});
    engine::Transform* pr = popup->transform();
    engine::Text* got = ui.Label(pr, "TextReward", {0.0f, 150.0f}, {820.0f, 100.0f}, 56, "");
    got->color = kGold;
    engine::Button* twice = Button(ui, pr, "DoubleButton", {0.0f, -10.0f}, {600.0f, 110.0f},
                                   "double_reward", "DOUBLE REWARD", 44, kGold);
    twice->gameObject()->GetComponentInChildren<engine::Text>(true)->color = kOnGold;
    engine::Button* closeReward = Button(ui, pr, "ButtonCloseReward", {0.0f, -165.0f},
                                         {320.0f, 100.0f}, "ok", "OK", 44, UiFactory::kButtonColor);

    // The test block, shown only with isDebug.
    engine::GameObject* debug = ui.Panel(p, "PanelDebug", {0.0f, -460.0f}, {1300.0f, 80.0f});
    engine::Transform* d = debug->transform();
    const engine::Color tool{0.3f, 0.36f, 0.5f, 1.0f};
    engine::Button* advanceDay =
        Button(ui, d, "ButtonAdvanceDay", {-480.0f, 0.0f}, {300.0f, 70.0f}, "", "+1 DAY", 30, tool);
    engine::Button* advanceHour = Button(ui, d, "ButtonAdvanceHour", {-160.0f, 0.0f},
                                         {300.0f, 70.0f}, "", "+1 HOUR", 30, tool);
    engine::Button* reset =
        Button(ui, d, "ButtonReset", {160.0f, 0.0f}, {300.0f, 70.0f}, "", "RESET", 30, tool);
    engine::Button* reload =
        Button(ui, d, "ButtonReloadScene", {480.0f, 0.0f}, {300.0f, 70.0f}, "", "RELOAD", 30, tool);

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

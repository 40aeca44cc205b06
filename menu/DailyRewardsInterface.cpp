/*
 * Shows the daily rewards and keeps them in step with the DailyRewards rule object, which decides
 * what can be claimed while the code here draws it. Start fills the day entries, wires the buttons
 * and hands the rule two callbacks; a successful initialisation answer sets running_, and from
 * then on Update counts down to the next claim. UpdateUI is the common redraw after a claim, a
 * debug step, a reset or an expired countdown. readyToClaim links the two halves: while it is true
 * the countdown rests, and UpdateUI sets it from the rule's answer.
 */
#include "menu/DailyRewardsInterface.h"

#include <algorithm>
#include <cstdio>

#include "menu/DailyRewardUI.h"
#include "menu/DailyRewards.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/AdsLoader.h"

namespace game {

DailyRewardsInterface::DailyRewardsInterface() {
    // The strings are the operation names that Listen attaches to buttons in Start, so a rename
    // has to be made in both places.
    Bind("ClaimButton", &DailyRewardsInterface::ClaimButton);
    Bind("CloseReward", &DailyRewardsInterface::CloseReward);
    Bind("DoubleReward", &DailyRewardsInterface::DoubleReward);
    Bind("OpenPanel", &DailyRewardsInterface::OpenPanel);
    Bind("AdvanceDay", &DailyRewardsInterface::AdvanceDay);
    Bind("AdvanceHour", &DailyRewardsInterface::AdvanceHour);
    Bind("ResetRewards", &DailyRewardsInterface::ResetRewards);
    Bind("ReloadScene", &DailyRewardsInterface::ReloadScene);
}

void DailyRewardsInterface::Listen(engine::Button* button, const char* operation) {
    // The label test keeps an operation from being added twice, for instance when the button
    // already carries it; a doubled ClaimButton would run the claim twice per click.
    if (button != nullptr && !button->onClick.HasLabel(operation)) {
        button->onClick.AddOperation(this, operation);
    }
}

void DailyRewardsInterface::Start() {
    // A rule already assigned is kept; the scene search is the fallback. With neither, Start ends
    // before a button is wired or a callback set, and running_ stays false.
    if (!dailyRewards) {
        dailyRewards = runtime().FindObjectOfType<DailyRewards>();
    }
    DailyRewards* rule = dailyRewards.get();
    if (rule == nullptr) {
        engine::Log::Error("REWARD", "the reward panel has no DailyRewards");
        return;
    }
    // 4. One entry per reward, from the scene's list of day objects.
    dailyRewardsUI.clear();
    // The shorter of the two lists sets the number of entries, so surplus rewards or surplus day
    // objects are ignored.
    for (size_t i = 0; i < rule->rewards.size() && i < dailyRewardsListButtons.size(); ++i) {
        engine::GameObject* entry = dailyRewardsListButtons[i].get();
        DailyRewardUI* ui = entry != nullptr ? entry->GetComponent<DailyRewardUI>() : nullptr;
        if (ui == nullptr) {
            continue;
        }
        // The day comes from the list position, not from the count of entries made: if the second
        // of three objects has no DailyRewardUI, the entries are days 1 and 3 and still match the
        // rule's numbering.
        ui->day = static_cast<int>(i) + 1;
        ui->reward = rule->rewards[i];
        if (ui->dailyRewardText) {
            ui->dailyRewardText->text = std::to_string(ui->reward.reward);
        }
        dailyRewardsUI.push_back(ui);
    }
    if (panelDebug) {
        panelDebug->SetActive(isDebug);
    }
    Listen(buttonClaim.get(), "ClaimButton");
    Listen(buttonCloseReward.get(), "CloseReward");
    Listen(buttonAdvanceDay.get(), "AdvanceDay");
    Listen(buttonAdvanceHour.get(), "AdvanceHour");
    Listen(buttonReset.get(), "ResetRewards");
    Listen(buttonReloadScene.get(), "ReloadScene");
    // Nothing can be claimed before the clock has answered.
    if (buttonClaim) {
        buttonClaim->interactable = false;
    }

    engine::Ref<DailyRewardsInterface> self(this);
    // The rule keeps these callbacks, so they hold a Ref that is tested on each call instead of a
    // bare this. Both are in place before initialised() is read below, so an answer is taken
    // either there or through the callback.
    rule->onClaimPrize = [self](int day) {
        if (self) {
            self->OnClaimPrize(day);
        }
    };
    rule->onInitialize = [self](bool error, const std::string& message) {
        if (self) {
            self->OnInitialize(error, message);
        }
    };
    // The rule may have started first and answered already.
    if (rule->initialised()) {
        OnInitialize(rule->initialisationFailed(), rule->initialisationError());
    }
}

void DailyRewardsInterface::Update() {
    if (running_) {
        CheckTimeDifference();
    }
}

void DailyRewardsInterface::ClaimButton() {
    if (DailyRewards* rule = dailyRewards.get()) {
        rule->ClaimPrize();
    }
    // Cleared before the redraw; UpdateUI sets it again if the rule still offers a reward.
    readyToClaim = false;
    UpdateUI();
}

void DailyRewardsInterface::CloseReward() {
    if (panelReward) {
        panelReward->SetActive(false);
    }
    const DailyRewards* rule = dailyRewards.get();
    // Without a rule nothing can ask for the panel to stay, so it closes along with the pop-up.
    if (rewardPanel && (rule == nullptr || !rule->keepOpen)) {
        rewardPanel->SetActive(false);
    }
}

void DailyRewardsInterface::DoubleReward() {
    if (AdsLoader* ads = AdsLoader::instance) {
        ads->DoubleDailyReward();
    } else {
        engine::Log::Warning("REWARD", "no AdsLoader to double the daily reward");
    }
}

void DailyRewardsInterface::OpenPanel() {
    if (rewardPanel) {
        rewardPanel->SetActive(true);
    }
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards* rule = dailyRewards.get();
    if (rule == nullptr) {
        return;
    }
    // Has to come before the loop, which compares the days with the availableReward and lastReward
    // the rule holds after this check.
    rule->CheckRewards();
    bool isRewardAvailableNow = false;
    for (const engine::Ref<DailyRewardUI>& ref : dailyRewardsUI) {
        DailyRewardUI* ui = ref.get();
        if (ui == nullptr) {
            continue;
        }
        // With lastReward 3 and availableReward 4, days 1 to 3 read as claimed, day 4 as available
        // and day 5 onward as unavailable. An availableReward of 0 matches no entry, since days
        // start at 1. The available test comes first because day 4 is also greater than
        // lastReward.
        if (ui->day == rule->availableReward) {
            ui->state = DailyRewardState::UNCLAIMED_AVAILABLE;
            isRewardAvailableNow = true;
        } else if (ui->day > rule->lastReward) {
            ui->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
        } else {
            ui->state = DailyRewardState::CLAIMED;
        }
        ui->Refresh();
    }
    if (isRewardAvailableNow) {
        SnapToReward();
        if (textTimeDue) {
            textTimeDue->text = "You can claim your reward!";
            // The countdown cannot produce -1, so its next text is written even if the seconds
            // equal those shown before this message.
            shownSeconds_ = -1;
        }
        if (buttonClaim) {
            buttonClaim->interactable = true;
        }
        readyToClaim = true;
    } else {
        if (buttonClaim) {
            buttonClaim->interactable = false;
        }
        // Lets CheckTimeDifference count again; the status text is left to it.
        readyToClaim = false;
    }
}

void DailyRewardsInterface::CheckTimeDifference() {
    const DailyRewards* rule = dailyRewards.get();
    if (readyToClaim || rule == nullptr) {
        return;
    }
    // Debug time counts as time passed since the last claim: 20 hours elapsed plus 1 debug hour
    // leaves 3 hours, shown as 03:00:00.
    const engine::TimeSpan remaining =
        engine::TimeSpan::FromHours(24) - ((rule->now - rule->lastRewardTime) + rule->debugTime);
    if (remaining.ticks <= 0) {
        // UpdateUI has the last word on this flag: if the rule offers no reward after all, it goes
        // back to false and the check runs again next frame.
        readyToClaim = true;
        UpdateUI();
        SnapToReward();
        return;
    }
    // The text changes once a second; it is rebuilt only then.
    const int64_t shownSeconds = remaining.ticks / engine::TimeSpan::TicksPerSecond;
    if (textTimeDue && shownSeconds != shownSeconds_) {
        shownSeconds_ = shownSeconds;
        char clock[48];
        std::snprintf(clock, sizeof clock, "%02lld:%02d:%02d",
                      static_cast<long long>(remaining.Hours()), remaining.Minutes(),
                      remaining.Seconds());
        textTimeDue->text = std::string("Come back in ") + clock + " for your next reward";
    }
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    if (panelReward) {
        panelReward->SetActive(true);
    }
    const DailyRewards* rule = dailyRewards.get();
    if (textReward && rule != nullptr) {
        const Reward& r = rule->GetReward(day);
        // A reward of 50 without a unit reads "You got 50!"; with the unit "coins" it reads "You
        // got 50 coins!".
        textReward->text = r.unit.empty()
                               ? "You got " + std::to_string(r.reward) + "!"
                               : "You got " + std::to_string(r.reward) + " " + r.unit + "!";
    }
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string& errorMessage) {
    if (error) {
        // The panel stays as the scene has it; it only says why nothing can be claimed.
        engine::Log::Info("REWARD", "daily reward unavailable: " + errorMessage);
        if (textTimeDue) {
            textTimeDue->text = NeedsConnectionText;
            shownSeconds_ = -1;
        }
        if (buttonClaim) {
            buttonClaim->interactable = false;
        }
        readyToClaim = false;
        return;
    }
    // Runs first because it makes the rule check its rewards, and the decision to open the panel
    // reads the result.
    UpdateUI();
    const DailyRewards* rule = dailyRewards.get();
    if (rewardPanel && rule != nullptr && (rule->keepOpen || rule->availableReward > 0)) {
        rewardPanel->SetActive(true);
    }
    SnapToReward();
    CheckTimeDifference();
    // Set on the success path alone, so until then Update leaves the connection message in place.
    running_ = true;
}

void DailyRewardsInterface::SnapToReward() {
    const DailyRewards* rule = dailyRewards.get();
    if (!RewardScrollbar || rule == nullptr || dailyRewardsUI.size() < 2) {
        return;
    }
    // With nothing to claim the view goes to the last claimed day. For 7 entries and day 4 the
    // index is 3 and the slider value 3/6 = 0.5; day 0 clamps to the first entry. The size check
    // above keeps last at 1 or more, so the division never meets zero.
    const int day = rule->availableReward > 0 ? rule->availableReward : rule->lastReward;
    const int last = static_cast<int>(dailyRewardsUI.size()) - 1;
    const int index = std::clamp(day - 1, 0, last);
    RewardScrollbar->SetValue(static_cast<float>(index) / static_cast<float>(last));
}

void DailyRewardsInterface::AdvanceDay() {
    if (DailyRewards* rule = dailyRewards.get()) {
        rule->AddDebugTime(engine::TimeSpan::FromDays(1));
        // Redrawn here because CheckTimeDifference returns early while a reward is ready, so the
        // countdown alone would not refresh the entries.
        UpdateUI();
    }
}

void DailyRewardsInterface::AdvanceHour() {
    if (DailyRewards* rule = dailyRewards.get()) {
        rule->AddDebugTime(engine::TimeSpan::FromHours(1));
        UpdateUI();
    }
}

void DailyRewardsInterface::ResetRewards() {
    if (DailyRewards* rule = dailyRewards.get()) {
        rule->ResetRewards();
        UpdateUI();
    }
}

void DailyRewardsInterface::ReloadScene() {
    if (const engine::Scene* scene = runtime().activeScene()) {
        runtime().LoadScene(scene->name);
    }
}

}  // namespace game

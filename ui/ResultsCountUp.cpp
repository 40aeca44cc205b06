/*
 * Plays the results' counters as a chain of coroutines that share PlayUI's fields. Each one steps
 * its value until the target is reached, then starts the next by name on ui_, so the strings must
 * match names PlayUI knows. The time counter is left out when TimeReward is not above zero.
 * Outside free mode the chain halts at the offers, and closing an offer in RewardOffers starts the
 * balance count.
 */
#include "ui/ResultsCountUp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"
#include "ui/HudTools.h"
#include "ui/PlayUI.h"

namespace game {

int ResultsCountUp::Shown(float value) {
    // nearbyint follows the current rounding mode, by default to nearest: 2.5 shows 2 and 3.5
    // shows 4.
    return static_cast<int>(std::nearbyint(value));
}

bool ResultsCountUp::Won() const {
    const engine::PlayerPrefs* prefs = hud::Prefs(ui_.runtime());
    return prefs != nullptr && prefs->GetInt(PrefKeys::Won, 0) == 1;
}

bool ResultsCountUp::Step(float& value, float target, engine::Text* won, engine::Text* failed) {
    // The min keeps the last step from passing the target: at 95 of 100, a step of 10 gives 105,
    // which is cut to 100.
    value = std::min(value + ui_.runtime().time().deltaTime * ui_.counterSpeed, target);
    // A missing text does not hold the counter up: the value has already moved, so the loop still
    // ends.
    if (engine::Text* text = Won() ? won : failed) {
        text->text = std::to_string(Shown(value));
    }
    return value >= target;
}

engine::Routine ResultsCountUp::CountUpToTarget() {
    // A target already reached ends the whole chain here, so neither the total nor the offers
    // follow from this call.
    if (ui_.currentDisplayScore >= ui_.counterCoin) {
        co_return;
    }
    while (!Step(ui_.currentDisplayScore, ui_.counterCoin, ui_.rewardTxt.get(),
                 ui_.failrewardTxt.get())) {
        co_await engine::NextFrame();
    }
    ui_.StartCoroutine(ui_.TimeReward > 0.0f ? "CountUpToTime" : "WaitForFinalCounter");
}

engine::Routine ResultsCountUp::CountUpToTime() {
    while (
        !Step(ui_.currentDisplayTime, ui_.TimeReward, ui_.timeTxt.get(), ui_.failtimeTxt.get())) {
        co_await engine::NextFrame();
    }
    ui_.StartCoroutine("WaitForFinalCounter");
}

engine::Routine ResultsCountUp::WaitForFinalCounter() {
    while (!Step(ui_.TotalEarningInLevel, ui_.TotalEarnCalculate, ui_.totalRewards.get(),
                 ui_.failtotalRewards.get())) {
        co_await engine::NextFrame();
    }
    // The reward and the time went into the total.
    for (const PlayUI::TextRef* text :
         {&ui_.timeTxt, &ui_.failtimeTxt, &ui_.rewardTxt, &ui_.failrewardTxt}) {
        hud::SetText(*text, "0");
    }
    ui_.StartCoroutine("waitfortrate");
}

engine::Routine ResultsCountUp::waitfortrate() {
    // Real time, so a changed time scale does not stretch or shorten the pause.
    co_await engine::RealSeconds(0.5);
    ui_.ShowDoubleRewardPanal();
    if (hud::FreeMode()) {
        ui_.StartCoroutine("WaitForEndCounter");
    } else {
        ui_.ShowSkiplevel();
    }
}

engine::Routine ResultsCountUp::WaitForEndCounter() {
    // Set before the first wait, so that CloseRewardCompleteNotification sees the count as started
    // and does not start a second one.
    endCounterStarted_ = true;
    // With nothing to add, the coins and the counting are skipped but MissionCompleteCounter still
    // runs. EndEarnNew is read again at each step, so an amount added by DoubleRewardNotification
    // during the count is counted too.
    if (ui_.EndEarnLast < ui_.EndEarnNew) {
        for (const PlayUI::ObjectRef* coin :
             {&ui_.coinPrefab1, &ui_.coinPrefab2, &ui_.coinPrefab3}) {
            hud::SetActive(*coin, true);
        }
        // The balance counts up on either card.
        while (!Step(ui_.EndEarnLast, ui_.EndEarnNew, ui_.totalEarnings.get(),
                     ui_.failtotalEarnings.get())) {
            co_await engine::NextFrame();
        }
        for (const PlayUI::ObjectRef* coin :
             {&ui_.coinPrefab1, &ui_.coinPrefab2, &ui_.coinPrefab3}) {
            hud::SetActive(*coin, false);
        }
        hud::SetText(ui_.totalRewards, "0");
        co_await engine::NextFrame();
    }
    ui_.MissionCompleteCounter();
}

}  // namespace game

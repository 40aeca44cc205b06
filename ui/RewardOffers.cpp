/*
 * Shows the results' offers and applies what they pay. An offer asks RewardedVideo for a video,
 * with index 1 for the doubled reward and 3 for the skipped mission. Closing an offer instead
 * starts the balance's count-up. DoubleRewardNotification pays the amount and raises EndEarnNew,
 * the target of that count-up, and closing its notice starts the count if nothing has done so yet.
 */
#include "ui/RewardOffers.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"
#include "ui/HudTools.h"
#include "ui/PlayUI.h"
#include "ui/ResultsCountUp.h"
#include "ui/RewardedVideo.h"

namespace game {
namespace {

// The message of an offer: the text on the first child of its first child.
void SetMessage(const PlayUI::ObjectRef& panel, const std::string& text) {
    // The label is found by position, so the order of children in the panel matters. If a level is
    // missing, the panel keeps the text it has.
    const engine::GameObject* o = panel.get();
    if (o == nullptr || o->transform()->childCount() == 0) {
        return;
    }
    const engine::Transform* window = o->transform()->GetChild(0);
    if (window->childCount() == 0) {
        return;
    }
    if (auto* label = window->GetChild(0)->gameObject()->GetComponent<engine::Text>()) {
        label->text = text;
    }
}

}  // namespace

int RewardOffers::DoubleAmount() {
    if (hud::TutorialMode()) {
        return 2000;
    }
    const GameManager* gm = hud::Game();
    // With no game or no selected level the amount is 0, and the messages then name 0 coins.
    return gm != nullptr && gm->SelectedLevel ? gm->SelectedLevel->MaxReward : 0;
}

std::string RewardOffers::OfferText(int amount) {
    return "You Have Earned " + std::to_string(amount) +
           " Coins. Watch Video and double your Reward";
}

std::string RewardOffers::PaidText(int amount) {
    return "You Have Earned Extra " + std::to_string(amount) + " Coins";
}

void RewardOffers::ShowDoubleRewardPanal() {
    hud::SetActive(ui_.doubleRewardPanal, true);
    SetMessage(ui_.doubleRewardPanal, OfferText(DoubleAmount()));
}

void RewardOffers::WatchVideoDoubleReward() {
    hud::PlayClick();
    if (engine::PlayerPrefs* prefs = hud::Prefs(ui_.runtime())) {
        prefs->SetInt(PrefKeys::TotalEarning, 100);
        prefs->Save();
    }
    // The panel goes only when a video is on screen; after a refused request it stays, so the
    // player can try again or close it.
    if (RewardedVideo::Request(ui_.runtime(), 1)) {
        hud::SetActive(ui_.doubleRewardPanal, false);
    }
}

void RewardOffers::WatchVideo() {
    RewardedVideo::Request(ui_.runtime(), 1);
}

void RewardOffers::CloseDoubleRewardPanal() {
    hud::PlayClick();
    hud::SetActive(ui_.doubleRewardPanal, false);
    ui_.StartCoroutine("WaitForEndCounter");
}

void RewardOffers::DoubleRewardNotification() {
    // Read once, so the message, the currency and the count-up target all use the same amount.
    const int amount = DoubleAmount();
    hud::SetActive(ui_.doubleRewardNotification, true);
    SetMessage(ui_.doubleRewardNotification, PaidText(amount));
    if (GameManager* gm = hud::Game()) {
        gm->UpdateCurrencyStatus(amount);
    }
    // The balance the results count up to includes the doubled part.
    ui_.EndEarnNew += static_cast<float>(amount);
}

void RewardOffers::CloseRewardCompleteNotification() {
    hud::PlayClick();
    hud::SetActive(ui_.doubleRewardNotification, false);
    ui_.StartCalculation();
    // Watching took the place of closing the offer, which is what counts the balance up.
    if (!ui_.countUp().endCounterStarted()) {
        // WaitForEndCounter sets the flag itself, so a count that is running or finished is not
        // started again.
        ui_.StartCoroutine("WaitForEndCounter");
    }
}

void RewardOffers::ShowSkiplevel() {
    hud::SetActive(ui_.skipLevelPanal, true);
}

void RewardOffers::CallLevelSkipRewardedAdd() {
    hud::PlayClick();
    // As with the double offer, a request that shows no video leaves the panel up.
    if (RewardedVideo::Request(ui_.runtime(), 3)) {
        hud::SetActive(ui_.skipLevelPanal, false);
    }
}

void RewardOffers::CloseSkipLevel() {
    hud::PlayClick();
    hud::SetActive(ui_.skipLevelPanal, false);
    ui_.StartCoroutine("WaitForEndCounter");
}

void RewardOffers::SkipLevelNow() {
    hud::SetText(ui_.failedHeaderTxt1, "Level Skipped");
    hud::SetText(ui_.failedHeaderTxt2, "Level Skipped");
    // Comes before the next button is shown, so the player cannot move on until this call has
    // returned.
    ui_.SaveGameStatus();
    // The failure card can now go on to the mission that was unlocked.
    hud::SetActive(ui_.failNextButton, true);
}

}  // namespace game

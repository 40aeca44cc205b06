#pragma once

#include <string>

namespace game {

class PlayUI;

// The offers of the results: a video that doubles a won mission's reward, a video that skips
// a failed mission, and the notice that the doubled reward was paid. The double offer sits
// on the success card and the skip offer on the failure card, so the results show the one
// that fits the outcome.
class RewardOffers {
public:
    explicit RewardOffers(PlayUI& ui) : ui_(ui) {}

    // The amount a doubled reward pays: the tutorial's 2000, or the mission's reward.
    static int DoubleAmount();
    static std::string OfferText(int amount);
    static std::string PaidText(int amount);

    void ShowDoubleRewardPanal();
    void WatchVideoDoubleReward();
    void WatchVideo();
    void CloseDoubleRewardPanal();
    void DoubleRewardNotification();
    void CloseRewardCompleteNotification();
    void ShowSkiplevel();
    void CallLevelSkipRewardedAdd();
    void CloseSkipLevel();
    void SkipLevelNow();

private:
    PlayUI& ui_;
};

}  // namespace game

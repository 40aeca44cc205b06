#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class DailyRewardUI;
class DailyRewards;

// The daily reward panel: one entry per day, the claim button, the status line that counts
// down to the next claim, the pop-up naming the reward just received (with the offer to
// double it by a rewarded video) and, with isDebug, a test block that moves the clock.
class DailyRewardsInterface : public engine::Component {
public:
    static constexpr const char* NeedsConnectionText =
        "The daily reward needs an internet connection. Come back when you are online!";

    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::GameObject> panelReward;
    engine::Ref<engine::Text> textReward;
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::Button> buttonCloseReward;
    engine::Ref<engine::Text> textTimeDue;
    std::vector<engine::Ref<engine::GameObject>> dailyRewardsListButtons;
    engine::Ref<engine::Slider> RewardScrollbar;
    bool readyToClaim = false;
    std::vector<engine::Ref<DailyRewardUI>> dailyRewardsUI;
    engine::Ref<DailyRewards> dailyRewards;

    bool isDebug = false;
    engine::Ref<engine::GameObject> panelDebug;
    engine::Ref<engine::Button> buttonAdvanceDay;
    engine::Ref<engine::Button> buttonAdvanceHour;
    engine::Ref<engine::Button> buttonReset;
    engine::Ref<engine::Button> buttonReloadScene;

    DailyRewardsInterface();

    void Start() override;
    void Update() override;

    // Buttons.
    void ClaimButton();
    void CloseReward();
    void DoubleReward();
    void OpenPanel();
    void AdvanceDay();
    void AdvanceHour();
    void ResetRewards();
    void ReloadScene();

    void UpdateUI();
    void CheckTimeDifference();
    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& errorMessage);
    void SnapToReward();

    // Whether the clock started and the countdown runs each frame.
    bool running() const { return running_; }

private:
    void Listen(engine::Button* button, const char* operation);

    bool running_ = false;
    int64_t shownSeconds_ = -1;  // the countdown's seconds on screen
};

}  // namespace game

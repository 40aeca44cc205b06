#pragma once

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace game {
class DailyRewardsInterface;
}

namespace content {

// The daily reward of the main menu under `canvas`: the rule "DailyRewards" with the seven
// day rewards, a "DailyRewardButton" that opens the panel, and the panel "RewardPanel"
// (hidden until a day can be claimed or the button opens it) with one entry per day, the
// status line, the claim and close buttons, the pop-up "PanelReward" naming the reward
// with the offer to double it, and the hidden test block.
game::DailyRewardsInterface* BuildDailyRewardPanel(engine::Runtime& runtime,
                                                   engine::Transform* canvas);

}  // namespace content

#pragma once

#include "menu/Reward.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

// One day's entry in the reward panel's list.
class DailyRewardUI : public engine::Component {
public:
    static constexpr engine::Color AvailableColor{0.98f, 0.78f, 0.18f, 1.0f};
    static constexpr engine::Color UnavailableColor{0.16f, 0.3f, 0.5f, 1.0f};
    static constexpr engine::Color ClaimedColor{0.2f, 0.45f, 0.3f, 1.0f};

    int day = 0;
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    engine::Ref<engine::GameObject> checkIn;            // check mark of a claimed day
    engine::Ref<engine::Image> claimImageBG;            // tinted by the state
    engine::Ref<engine::GameObject> claimStatusImages;  // lock of a day still to come
    engine::Ref<engine::Text> dailyRewardText;

    void Refresh();
};

}  // namespace game

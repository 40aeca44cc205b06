#pragma once

#include <string>

#include "platform/ui/Sprite.h"

namespace game {

// One day of the daily reward: coins, their unit ("" for none) and the day's picture.
struct Reward {
    std::string unit;
    int reward = 0;
    engine::Sprite sprite;
};

}  // namespace game

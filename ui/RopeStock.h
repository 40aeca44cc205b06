#pragma once

#include "platform/runtime/Routine.h"

namespace game {

class PlayUI;

// The rope's stock and its bar: every throw spends a fifth of it, and every throw starts a
// refill of its own that adds a little every two seconds of real time until the bar is full
// again, so the bar fills faster after a burst of throws.
class RopeStock {
public:
    static constexpr float ThrowCost = 0.2f;
    static constexpr float RefillStep = 0.005f;
    static constexpr float RefillSeconds = 2.0f;

    explicit RopeStock(PlayUI& ui) : ui_(ui) {}

    void Spend();  // DecreaseRopeThrowCount
    engine::Routine Refill();

private:
    float Fill() const;
    void SetFill(float value);

    PlayUI& ui_;
};

}  // namespace game

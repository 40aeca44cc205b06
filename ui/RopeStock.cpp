/*
 * Keeps RopeThrowAmount and the rope bar in step: Spend lowers both and Refill raises both.
 */
#include "ui/RopeStock.h"

#include "platform/ui/Image.h"
#include "ui/PlayUI.h"

namespace game {

float RopeStock::Fill() const {
    const engine::Image* bar = ui_.RopeFillBar.get();
    return bar != nullptr ? bar->fillAmount() : ui_.RopeThrowAmount;
}

void RopeStock::SetFill(float value) {
    if (engine::Image* bar = ui_.RopeFillBar.get()) {
        bar->SetFillAmount(value);
    }
}

void RopeStock::Spend() {
    ui_.RopeThrowAmount -= ThrowCost;
    SetFill(ui_.RopeThrowAmount);
    ui_.StartCoroutine("ResetRopeThrowAmount");
}

engine::Routine RopeStock::Refill() {
    // One throw from a full bar leaves 0.8, which takes about 40 steps of 0.005, or 80 seconds, to
    // refill.
    while (Fill() < 1.0f) {
        co_await engine::RealSeconds(RefillSeconds);
        SetFill(Fill() + RefillStep);
        ui_.RopeThrowAmount += RefillStep;
    }
}

}  // namespace game

#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Mathf.h"

namespace engine {
namespace {

float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
float InOutQuad(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

// The shape of one swing of a flash ease.
float SwingShape(Ease ease, float u) {
    switch (ease) {
        case Ease::InFlash:
            return InQuad(u);
        case Ease::OutFlash:
            return OutQuad(u);
        case Ease::InOutFlash:
            return InOutQuad(u);
        default:
            return u;
    }
}

// Swings alternate 0 -> 1 -> 0 ...; the period pulls the swings towards the straight line
// from 0 to the final value, more so late in the tween (period > 0) or early (< 0), so the
// start and the final value stay exact.
float FlashEase(Ease ease, float t, float overshoot, float period) {
    const int swings = overshoot > 0.0f ? std::max(1, Mathf::RoundToInt(overshoot)) : 1;
    const float scaled = t * static_cast<float>(swings);
    const int index = std::min(static_cast<int>(std::floor(scaled)), swings - 1);
    const float u = scaled - static_cast<float>(index);
    const float from = index % 2 == 0 ? 0.0f : 1.0f;
    const float swing = std::lerp(from, 1.0f - from, SwingShape(ease, u));

    const float finalValue = swings % 2 == 1 ? 1.0f : 0.0f;
    const float line = finalValue * t;
    const float p = Mathf::Clamp(period, -1.0f, 1.0f);
    const float strength = p >= 0.0f ? 1.0f - p * t : 1.0f + p * (1.0f - t);
    return line + (swing - line) * strength;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t);
        case Ease::Unset:
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashEase(ease, t, overshoot, period);
    }
    return t;
}

}  // namespace engine

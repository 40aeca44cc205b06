#pragma once

#include "platform/tween/Ease.h"

namespace engine {

// Ease curves over normalised time: 0 at t = 0; 1 at t = 1, except a flash ease with an even
// number of swings, which ends back at 0.
struct Easing {
    static constexpr Ease kDefault = Ease::OutQuad;

    // overshoot <= 0 means "not given": a flash ease then makes one swing.
    static float Evaluate(Ease ease, float t, float overshoot = 0.0f, float period = 0.0f);
    static bool IsFlash(Ease ease) {
        return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
               ease == Ease::InOutFlash;
    }
};

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// The curves a tween can follow. Unset picks the service's default (out-quadratic).
enum class Ease : uint8_t {
    Unset,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    // Flash eases swing between the start and the end value; the overshoot counts the
    // swings and the period (-1..1) weakens the later (> 0) or earlier (< 0) ones.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

}  // namespace engine

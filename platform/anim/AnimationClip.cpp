/*
 * Adds up the root's travel between two unwrapped clip times, from a steady velocity and an
 * optional offset curve. For a clip that does not loop, only the curve's share is clamped to the
 * clip's length.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 AnimationClip::RootDelta(float from, float to, bool loop) const {
    Vector3 delta = rootVelocity * (to - from);
    if (!rootOffset || length <= 0.0f) {
        return delta;
    }
    if (!loop) {
        const float a = std::clamp(from, 0.0f, length);
        const float b = std::clamp(to, 0.0f, length);
        return delta + (rootOffset(b) - rootOffset(a));
    }
    // A looping offset curve carries on from where each pass ended.
    const Vector3 perPass = rootOffset(length) - rootOffset(0.0f);
    const auto At = [&](float t) {
        const float passes = std::floor(t / length);
        // With length 2, t = 5 gives two whole passes plus the offset at 1 second, so crossing the
        // seam causes no jump back.
        return perPass * passes + rootOffset(t - passes * length);
    };
    return delta + (At(to) - At(from));
}

}  // namespace engine

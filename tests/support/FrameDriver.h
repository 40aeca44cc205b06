#pragma once

#include "platform/runtime/Runtime.h"

namespace engine::testing {

// Runs frames of `step` until done() comes true or `seconds` are up; returns whether it did.
template <class Done>
bool RunUntil(Runtime& runtime, float step, Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / step); ++i) {
        runtime.Frame(step);
        if (done()) {
            return true;
        }
    }
    return false;
}

// Runs `frames` frames of `step`.
inline void RunFrameSteps(Runtime& runtime, int frames, float step) {
    for (int i = 0; i < frames; ++i) {
        runtime.Frame(step);
    }
}

// Runs `seconds` of frames of `step`, rounded to the nearest frame.
inline void RunSeconds(Runtime& runtime, double seconds, float step) {
    RunFrameSteps(runtime, static_cast<int>(seconds / step + 0.5), step);
}

}  // namespace engine::testing

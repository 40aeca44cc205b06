#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Game time is real time scaled by the time scale; inside a fixed step,
// deltaTime is the fixed step.
struct Clock {
    double time = 0.0;               // game seconds at this frame
    double unscaledTime = 0.0;       // real seconds of the loop at this frame
    double fixedTime = 0.0;          // game seconds of the last fixed step
    float deltaTime = 0.0f;          // game step of this frame (or the fixed step)
    float unscaledDeltaTime = 0.0f;  // real step of this frame
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;       // what the game set; applies from the next frame
    float frameTimeScale = 1.0f;  // the scale this frame runs with
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>

#include "app/ScriptDriver.h"

namespace engine {
class Runtime;
}

namespace app {

// The fixed-step loop: every frame advances real time by exactly kFrameStep, so a run is
// reproducible to the bit. Used by --headless and, with a renderer, by --screenshot.
struct LoopSettings {
    static constexpr float kFrameStep = 1.0f / 60.0f;
    double seconds = -1.0;             // stop after this much real time (< 0: no limit)
    ScriptDriver* script = nullptr;    // optional
    std::function<void()> afterFrame;  // e.g. present a rendered frame
};

struct LoopOutcome {
    int exitCode = 0;
    std::string message;  // why it stopped with an error
};

LoopOutcome RunFixedLoop(engine::Runtime& runtime, const LoopSettings& settings);

}  // namespace app

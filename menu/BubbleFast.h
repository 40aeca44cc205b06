#pragma once

#include "platform/runtime/Component.h"

namespace game {

// The slow pulse of the highlighted mission button: every BubbleSpeed seconds it shrinks to
// 0.95 of its scale and swells back by 1.05, in real time so it keeps going while paused.
class BubbleFast : public engine::Component {
public:
    float BubbleSpeed = 1.2f;  // seconds per pulse

    BubbleFast();

    void OnEnable() override { StartBubbleEffect(); }
    void OnDisable() override { StopBubbleEffect(); }

    void StartBubbleEffect();
    void StopBubbleEffect();
    void RepeatMethod();
    void popingEffect();
};

}  // namespace game

#pragma once

#include "platform/runtime/Component.h"

namespace engine {

class CanvasGroup;

// A full-screen picture that flashes in and fades out by itself: the red of a hit, the white
// of a blast. Flash() shows it at once at `peak` opacity (a new flash never lowers one
// already showing) and fades it out over `duration` seconds of real time, so it also fades
// while the game is paused; faded out, its object switches itself off. It needs a
// CanvasGroup on its object, which it drives.
class ScreenFlash : public Component {
public:
    float peak = 0.6f;
    float duration = 0.6f;

    void Flash() { Flash(peak, duration); }
    void Flash(float peakAlpha, float seconds);
    float opacity() const { return alpha_; }

    FramePhase framePhase() const override { return FramePhase::Interface; }
    void Update() override;

private:
    void Apply();

    float alpha_ = 0.0f;
    float fadeRate_ = 1.0f;  // opacity lost per second
};

}  // namespace engine

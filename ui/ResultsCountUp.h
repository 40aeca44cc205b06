#pragma once

#include "platform/runtime/Routine.h"

namespace engine {
class Text;
}

namespace game {

class PlayUI;

// The results' counting display, one routine after another: the reward, the time figure and
// their total count up, the offers come, and the coin balance counts up to its new value.
// Each counter moves once a frame by the frame's game time times counterSpeed. The shown
// values are never reset, so counting a second time in the same scene ends at once.
class ResultsCountUp {
public:
    explicit ResultsCountUp(PlayUI& ui) : ui_(ui) {}

    engine::Routine CountUpToTarget();
    engine::Routine CountUpToTime();
    engine::Routine WaitForFinalCounter();
    engine::Routine waitfortrate();
    engine::Routine WaitForEndCounter();

    // Whether the balance's count-up has been started in this scene.
    bool endCounterStarted() const { return endCounterStarted_; }

    // The whole number a counter shows (halves to even).
    static int Shown(float value);

private:
    // One frame's step of `value` towards `target`, written into the won or failed text.
    // True once it is there.
    bool Step(float& value, float target, engine::Text* won, engine::Text* failed);
    bool Won() const;

    PlayUI& ui_;
    bool endCounterStarted_ = false;
};

}  // namespace game

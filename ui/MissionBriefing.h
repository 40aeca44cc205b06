#pragma once

#include <cstddef>

#include "platform/runtime/Routine.h"

namespace game {

class PlayUI;

// The mission briefing: a card with the mission's text typed out letter by letter, shown for
// 7 seconds while the hero's or the vehicle's controls step aside; its end brings in the
// objective counter. In free roaming the same typewriter writes the call's message without
// its "MISSION NN" heading.
class MissionBriefing {
public:
    // The heading every briefing starts with: MISSION, a blank and two digits.
    static constexpr size_t HeadingLength = 10;

    explicit MissionBriefing(PlayUI& ui) : ui_(ui) {}

    void Show();  // SetMissionDescription
    void Hide();  // DisableDescription
    // Hides whichever control panel is fully shown and remembers it for Hide().
    void StepControlsAside();
    engine::Routine PlayText();

private:
    PlayUI& ui_;
};

}  // namespace game

#pragma once

#include <string>

#include "platform/runtime/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace game {

class PlayUI;

// The mission's countdown in the top bar: whole seconds of real time, so pausing does not
// stop it (the pause overlays stop and restart the routine by name). From 10 seconds left it
// turns red and shakes; at 0 it runs out the mission. Also the first mission's help panel,
// which comes with the first countdown of a run.
class MissionCountdown {
public:
    static constexpr int WarningSeconds = 10;

    explicit MissionCountdown(PlayUI& ui) : ui_(ui) {}

    // Minutes and seconds, two digits each: 150 reads "02:30". Below 0 reads as 0.
    static std::string Format(int seconds);

    void Start();  // StartTimeLeft
    void Skip();   // OnSkipClick: closes the help panel, the clock keeps ticking
    engine::Routine TimeLeft();
    engine::Routine Tutorial();

private:
    void ShowTime();
    // Restarts the one countdown routine.
    void Restart();

    PlayUI& ui_;
    engine::TweenHandle shake_;  // the warning's shake of the time text
};

}  // namespace game

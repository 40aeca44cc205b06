#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "autopilot/Eyes.h"
#include "autopilot/Hands.h"
#include "autopilot/Task.h"

namespace engine {
class Runtime;
}

namespace autopilot {

// The autopilot's seat in front of the game: its hands on the controls, its eyes on the
// screen, the clocks it reads, and its notes (the log's "AUTOPILOT" lines, which say what it
// tried and why it gave up). Every skill takes it by reference.
class Pilot {
public:
    explicit Pilot(engine::Runtime& runtime);

    engine::Runtime& runtime;
    Hands hands;
    Eyes eyes;

    // Game seconds (they stop while the game is paused) and real seconds of the loop.
    double Time() const;
    double RealTime() const;

    // Writes one line to the log, and to `progress` when it is set (autoplay --verbose).
    void Note(const std::string& line) const;
    std::ostream* progress = nullptr;
};

// Lets `seconds` of game time pass.
Task Wait(Pilot& p, double seconds);
// Lets `seconds` of real time pass (screens whose game time runs slow or stands still).
Task WaitReal(Pilot& p, double seconds);
// Taps a game action's control: down for a frame, then up (a click).
Task Tap(Pilot& p, std::string action);
// Waits until `done` holds, for at most `seconds` of real time; false when it never did.
Task WaitUntil(Pilot& p, std::function<bool()> done, double seconds);

}  // namespace autopilot

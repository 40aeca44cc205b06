/*
 * Supplies the clocks, the notes and the small waiting tasks, each of which checks its condition
 * once a frame and yields in between.
 */
#include "autopilot/Pilot.h"

#include <cstdio>
#include <ostream>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace autopilot {

Pilot::Pilot(engine::Runtime& rt) : runtime(rt), hands(rt), eyes(rt) {}

double Pilot::Time() const {
    return runtime.time().time;
}

double Pilot::RealTime() const {
    return runtime.time().unscaledTime;
}

void Pilot::Note(const std::string& line) const {
    engine::Log::Info("AUTOPILOT", line);
    if (progress != nullptr) {
        char stamp[32];
        // At 12.34 game seconds the stamp is "[   12.3] "; the fixed width keeps the lines
        // aligned.
        std::snprintf(stamp, sizeof stamp, "[%7.1f] ", Time());
        *progress << stamp << line << std::endl;
    }
}

Task Wait(Pilot& p, double seconds) {
    const double until = p.Time() + seconds;
    // Stands still while the game is paused; WaitReal is the one to use there.
    while (p.Time() < until) {
        co_await NextFrame();
    }
    co_return true;
}

Task WaitReal(Pilot& p, double seconds) {
    const double until = p.RealTime() + seconds;
    while (p.RealTime() < until) {
        co_await NextFrame();
    }
    co_return true;
}

// The action is taken by value because the task outlives the calling expression and needs the name
// again after the frame.
Task Tap(Pilot& p, std::string action) {
    p.hands.Hold(action);
    co_await NextFrame();
    p.hands.Let(action);
    co_return true;
}

Task WaitUntil(Pilot& p, std::function<bool()> done, double seconds) {
    const double until = p.RealTime() + seconds;
    // The condition is tested before the clock, so it is checked at least once even with zero
    // seconds.
    while (!done()) {
        if (p.RealTime() >= until) {
            co_return false;
        }
        co_await NextFrame();
    }
    co_return true;
}

}  // namespace autopilot

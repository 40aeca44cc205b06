// Steps the plans of missions 2 to 15 share: stopping the target car from the vehicle the
// mission starts in, dealing with each person or fire in turn, and seeing a mission through
// to its clock.
#include <string>
#include <vector>

#include "autopilot/Attacks.h"
#include "autopilot/Pilot.h"
#include "autopilot/Ride.h"
#include "autopilot/Watch.h"
#include "autopilot/plans/Plans.h"
#include "platform/runtime/GameObject.h"

namespace autopilot {
namespace {

// The first of the mission's pieces with this name still standing, nearest first.
Target Standing(MissionWatch& watch, const std::string& name) {
    for (engine::GameObject* o : watch.InPlay(name)) {
        if (!Done(o)) {
            return Target(o);
        }
    }
    return Target();
}

}  // namespace

Task FreezeCarRiding(Pilot& p, MissionWatch& watch, std::string name) {
    // The car comes with the playing set-up, a moment after the player has control.
    co_await WaitUntil(
        p, [&] { return Standing(watch, name) || watch.State() != MissionState::Playing; }, 20.0);
    while (watch.State() == MissionState::Playing) {
        const Target car = Standing(watch, name);
        if (!car) {
            co_await Wait(p, 1.0);
            continue;
        }
        // Close behind it the frost beam freezes it in a second; the rams wear it down too.
        p.hands.Hold("EyeBeam");
        co_await RamCar(p, car, 30.0);
        p.hands.Let("EyeBeam");
        co_await NextFrame();
    }
    co_return true;
}

Task IceEach(Pilot& p, MissionWatch& watch, std::string name, bool punch) {
    while (watch.State() == MissionState::Playing) {
        const Target next = Standing(watch, name);
        if (!next) {
            co_await Wait(p, 1.0);
            continue;
        }
        if (!co_await IceThrowAt(p, next, 20.0) && punch && !Done(next)) {
            co_await PunchOut(p, next, 25.0);
        }
        co_await NextFrame();
    }
    co_return true;
}

Task WaitForTheEnd(Pilot& p, MissionWatch& watch) {
    while (watch.State() == MissionState::Playing) {
        co_await Wait(p, 1.0);
    }
    co_return true;
}

}  // namespace autopilot

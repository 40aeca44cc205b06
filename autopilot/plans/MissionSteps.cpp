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

// Whether an object is one of the pieces called `name`: that name, or it with a number
// ("FireSpot3"), but not the waypoints a maker made for it ("GangsterCarRoute1").
bool Called(const engine::GameObject& o, const std::string& name) {
    if (o.name.compare(0, name.size(), name) != 0) {
        return false;
    }
    for (size_t k = name.size(); k < o.name.size(); ++k) {
        if (o.name[k] < '0' || o.name[k] > '9') {
            return false;
        }
    }
    return true;
}

// The nearest of the mission's pieces with this name still standing.
Target Standing(MissionWatch& watch, const std::string& name) {
    for (engine::GameObject* o : watch.InPlay(name)) {
        if (Called(*o, name) && !Done(o)) {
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
        const bool frozen = co_await IceThrowAt(p, next, 20.0);
        if (!frozen && punch && !Done(next)) {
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

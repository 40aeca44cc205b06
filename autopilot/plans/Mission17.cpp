// Missions 17 and 21: the criminal cars and the loaded truck count only when blown up. The ice
// would freeze and shatter them for nothing, so each is beamed from close by, nearest first.
#include <algorithm>
#include <vector>

#include "autopilot/Attacks.h"
#include "autopilot/Pilot.h"
#include "autopilot/Travel.h"
#include "autopilot/Watch.h"
#include "autopilot/plans/Plans.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace autopilot {
namespace {

// The target cars still standing, nearest to the hero first.
std::vector<Target> CarsLeft(Pilot& p, MissionWatch& watch) {
    std::vector<Target> cars;
    for (engine::GameObject* o : watch.InPlay("GangsterCar")) {
        if (o->name == "GangsterCar" && !Done(o)) {
            cars.emplace_back(o);
        }
    }
    const engine::Vector3 hero = p.eyes.PlayerPosition();
    std::sort(cars.begin(), cars.end(), [&hero](const Target& a, const Target& b) {
        return (a->transform()->position() - hero).sqrMagnitude() <
               (b->transform()->position() - hero).sqrMagnitude();
    });
    return cars;
}

}  // namespace

Task BeamTargetCars(Pilot& p, MissionWatch& watch) {
    for (int round = 0; round < 24 && watch.State() == MissionState::Playing; ++round) {
        const std::vector<Target> cars = CarsLeft(p, watch);
        if (cars.empty()) {
            break;
        }
        const Target car = cars.front();
        ReachOptions close;
        close.arrive = 14.0f;
        close.seconds = 60.0;
        co_await Reach(p, car->transform()->position(), close);
        co_await BeamAt(p, car, 10.0);
    }
    co_return watch.State() != MissionState::Playing;
}

Task PlayMission17(Pilot& p, MissionWatch& watch) {
    co_return co_await BeamTargetCars(p, watch);
}

}  // namespace autopilot

// Missions 16, 18 and 26 start in the hover car (their calls have one waiting at the kerb): it
// rams the target car (the van, the kidnappers' car, the robbers' car) until the mission is won.
#include <string>
#include <vector>

#include "autopilot/Attacks.h"
#include "autopilot/Pilot.h"
#include "autopilot/Ride.h"
#include "autopilot/Watch.h"
#include "autopilot/plans/Plans.h"
#include "platform/runtime/GameObject.h"

namespace autopilot {

Task RamTargetCar(Pilot& p, MissionWatch& watch, std::string name) {
    // On foot (a call brings the hero to the mission's start walking): the hover car waiting
    // nearest first.
    if (p.eyes.Ridden() == nullptr) {
        const std::vector<engine::GameObject*> cars = ParkedVehicles(p, "HoverCar");
        if (!cars.empty()) {
            co_await GetOn(p, cars.front(), 40.0);
        }
    }
    for (int round = 0; round < 6 && watch.State() == MissionState::Playing; ++round) {
        Target car;
        for (engine::GameObject* o : watch.InPlay(name)) {
            if (o->name == name && !Done(o)) {
                car = o;
            }
        }
        if (!car) {
            break;
        }
        co_await RamCar(p, car, 140.0);
    }
    co_return watch.State() != MissionState::Playing;
}

Task PlayMission18(Pilot& p, MissionWatch& watch) {
    co_return co_await RamTargetCar(p, watch, "KidnapperCar");
}

}  // namespace autopilot

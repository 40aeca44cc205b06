// Mission 23: up onto the burning roof to pick up one of the two people waiting there, then
// down and across to the hospital's door, the checkpoint that wins at once.
#include "autopilot/Pilot.h"
#include "autopilot/Travel.h"
#include "autopilot/Watch.h"
#include "autopilot/plans/Plans.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace autopilot {

Task PlayMission23(Pilot& p, MissionWatch& watch) {
    for (engine::GameObject* person : watch.InPlay("Man")) {
        if (person->name == "Man") {
            ReachOptions pickUp;
            pickUp.arrive = 0.6f;
            pickUp.seconds = 60.0;
            co_await Reach(p, person->transform()->position(), pickUp);
            break;
        }
    }
    for (engine::GameObject* door : watch.InPlay("CheckPoint212")) {
        ReachOptions reach;
        reach.arrive = 0.8f;
        reach.seconds = 110.0;
        co_await Reach(p, door->transform()->position(), reach);
        break;
    }
    co_return watch.State() != MissionState::Playing;
}

}  // namespace autopilot

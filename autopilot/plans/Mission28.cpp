// Mission 28: the helicopter lifts off the tower and flies low up and down the street in front
// of its door. The hero waits on that street's sidewalk and throws the ice each time it comes
// within reach, instead of running after it round the block.
#include "autopilot/Attacks.h"
#include "autopilot/Pilot.h"
#include "autopilot/Watch.h"
#include "autopilot/plans/Plans.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace autopilot {
namespace {

constexpr float kWithin = 38.0f;  // metres from the hero: the ice reaches it from here

}  // namespace

Task PlayMission28(Pilot& p, MissionWatch& watch) {
    Target helicopter;
    for (engine::GameObject* o : watch.InPlay("Helicopter")) {
        if (o->name == "Helicopter") {
            helicopter = o;
        }
    }
    while (helicopter && !Done(helicopter) && watch.State() == MissionState::Playing) {
        co_await WaitUntil(
            p,
            [&] {
                return !helicopter ||
                       (MiddleOf(*helicopter) - p.eyes.PlayerPosition()).magnitude() < kWithin;
            },
            30.0);
        if (helicopter && watch.State() == MissionState::Playing) {
            co_await IceThrowAt(p, helicopter, 4.0);
        }
    }
    co_return watch.State() != MissionState::Playing;
}

}  // namespace autopilot

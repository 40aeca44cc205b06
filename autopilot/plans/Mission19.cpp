// Missions 19 and 29: the coins count only when a vehicle takes them. Mission 19 rides the
// board waiting beside the hero east along the street of coins behind the start; mission 29
// takes the car waiting by the hero west down the street north of the middle square and on
// south down the next street (the fastest of the three takes them all), then the bike and last
// the board round the square's ramps while the sum is not made.
#include <string>
#include <vector>

#include "autopilot/Pilot.h"
#include "autopilot/Ride.h"
#include "autopilot/Watch.h"
#include "autopilot/plans/Plans.h"
#include "platform/runtime/GameObject.h"

namespace autopilot {
namespace {

// A run of coins down a street, from its first coin ("NorthCoin1" ...) on, in the vehicle
// ridden: there first, then coin after coin while the next one is near.
Task CoinRun(Pilot& p, MissionWatch& watch, std::string name) {
    for (engine::GameObject* coin : watch.InPlay(name)) {
        if (coin->name != name + "1" || watch.State() != MissionState::Playing) {
            continue;
        }
        DriveOptions there;
        there.arrive = 3.0f;
        there.brakeAtEnd = false;
        there.seconds = 40.0;
        co_await DriveTo(p, coin->transform()->position(), there);
        break;
    }
    if (watch.State() == MissionState::Playing) {
        co_await CollectCoinsRiding(p, 30.0f, 40.0);
    }
    co_return true;
}

// Gets on the nearest vehicle of a kind and rides the coin runs named, then whatever coins
// are left round it.
Task Ride(Pilot& p, MissionWatch& watch, std::string kind, std::vector<std::string> runs) {
    const std::vector<engine::GameObject*> vehicles = ParkedVehicles(p, kind);
    if (vehicles.empty() || watch.State() != MissionState::Playing ||
        !co_await GetOn(p, vehicles.front(), 40.0)) {
        co_return false;
    }
    for (const std::string& run : runs) {
        co_await CoinRun(p, watch, run);
    }
    if (watch.State() == MissionState::Playing) {
        co_await CollectCoinsRiding(p, 60.0f, 30.0);
    }
    if (watch.State() == MissionState::Playing) {
        co_await GetOff(p);
    }
    co_return true;
}

}  // namespace

using Runs = std::vector<std::string>;

Task PlayMission19(Pilot& p, MissionWatch& watch) {
    const Runs runs = {"SouthCoin", "FarSouthCoin"};
    co_await Ride(p, watch, "HoverBoard", runs);
    co_return watch.State() != MissionState::Playing;
}

Task PlayMission29(Pilot& p, MissionWatch& watch) {
    const Runs car = {"NorthWestCoin", "FarNorthWestCoin", "SouthCoin", "FarSouthCoin",
                      "FarthestSouthCoin"};
    co_await Ride(p, watch, "HoverCar", car);
    co_await Ride(p, watch, "HoverBike", Runs());
    co_await Ride(p, watch, "HoverBoard", Runs());
    co_return watch.State() != MissionState::Playing;
}

}  // namespace autopilot

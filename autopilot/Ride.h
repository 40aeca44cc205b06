#pragma once

#include <string>
#include <vector>

#include "autopilot/Attacks.h"
#include "autopilot/Task.h"
#include "platform/runtime/Vector3.h"

namespace autopilot {

class Pilot;

// The parked vehicles of a kind in play ("HoverBoard", "HoverBike", "HoverCar"), nearest to
// the player first.
std::vector<engine::GameObject*> ParkedVehicles(Pilot& p, const std::string& kind);

// Walks into a parked vehicle's boarding zone, taps the get-on button that shows there and
// waits until the vehicle's panel is in the player's hands.
Task GetOn(Pilot& p, Target vehicle, double seconds = 40.0);
// Taps the get-off button of the vehicle ridden and waits until the hero stands with the
// hero's controls back.
Task GetOff(Pilot& p, double seconds = 10.0);

struct DriveOptions {
    float arrive = 4.0f;     // done within this distance on the ground
    float lookAhead = 9.0f;  // metres along the way the steering aims at
    double seconds = 90.0;
    bool brakeAtEnd = true;  // come to a stop at the end
};

// Drives the vehicle ridden along the streets (the navigation mesh) to a point: the movement
// stick holds the panel's buttons, steering at a point ahead on the way, easing off and
// braking before sharp corners, backing out when it runs into something.
Task DriveTo(Pilot& p, engine::Vector3 to, DriveOptions options = {});
// Drives through the points in turn (a route of the city, a line of coins), braking only at
// the last when `options.brakeAtEnd`; `options.seconds` is for the whole way. False when a
// point was not reached in time.
Task DriveAlong(Pilot& p, std::vector<engine::Vector3> points, DriveOptions options = {});

// Drives into a moving car until it is stopped (done) or `seconds` are up: steers at where the
// car will be, at full speed, and backs off to ram it again.
Task RamCar(Pilot& p, Target car, double seconds = 120.0);

// Collects the coins in play (tag "Coin") riding: drives through the nearest one, then the
// next, until none is left within `radius`.
Task CollectCoinsRiding(Pilot& p, float radius = 250.0f, double seconds = 300.0);

}  // namespace autopilot

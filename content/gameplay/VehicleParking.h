#pragma once

#include <string>
#include <vector>

#include "content/gameplay/VehicleRigs.h"
#include "platform/runtime/Vector3.h"

namespace content {

struct CityLayout;
struct GamePlayBuild;

// One vehicle waiting in the city: its kind, the ground point it stands on and its heading.
struct ParkedSpot {
    HoverKind kind = HoverKind::Board;
    engine::Vector3 ground;
    float heading = 0.0f;
};

// Where content/data/vehicles.json puts the parked vehicles in this city: one of each kind
// at the parking spots nearest the start, more spread over the city's parking spots (each
// new one as far from the others as it can be), and those at named places. Bad entries are
// logged and skipped; unknown places too. The same data and city give the same spots.
std::vector<ParkedSpot> PlanParkedVehicles(const CityLayout& city, std::string_view json);

// Builds them: "Vehicles/Parked/ParkedHoverBoard1" ..., and the mission board
// ("Vehicles/MissionHoverBoard", its vehicle inactive until the director places it). Sets the
// director's HoverBoard (the mission board), HoverBike and HoverCar (the first parked ones),
// and points the director's default vehicle cameras at them.
void BuildParkedVehicles(GamePlayBuild& b);

}  // namespace content

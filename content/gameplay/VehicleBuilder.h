#pragma once

namespace content {

struct GamePlayBuild;

// The hover vehicles of the gameplay scene, after the heroes, the director's objects and the
// missions: the parked boards, bikes and cars of the city with their zones and cameras
// (VehicleParking.h, from content/data/vehicles.json), the mission board, the riders of each
// hero (VehicleRiders.h), the vehicles a mission starts in (VehicleReady.h) and the
// kidnapper chase's health bar (VehicleChase.h). Mission data places more parked vehicles
// with PlaceParkedVehicle or the "ParkedHover..." templates (VehicleRigs.h).
void BuildVehicles(GamePlayBuild& b);

}  // namespace content

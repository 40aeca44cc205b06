#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The boarding zones of parked vehicles (tags "HoverCar", "HoverBoard", "HoverBike") as the
// hero on foot walks in and out of them. A zone's object carries the vehicle's hover
// controller and its data component (HoverCar, HoverBoardHelper, HoverBikeHelper); the first
// child of the zone's parent is the vehicle's own camera.
//
// Entering offers the boarding button, makes the vehicle answer the controls, hands the
// vehicle and its camera to the director and copies the vehicle's parts into the selected
// hero's rider. Leaving takes the button and the control back. Each returns whether `zone`
// was a vehicle zone.
bool EnterVehicleZone(engine::GameObject& zone);
bool LeaveVehicleZone(engine::GameObject& zone);

}  // namespace game

#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
class HoverControlButton;
class HoverVehicle;
class Rigidbody;
class Runtime;
class Transform;
class VehicleFollowCamera;
}  // namespace engine

namespace content {

enum class HoverKind { Board, Bike, Car };
inline constexpr HoverKind kHoverKinds[] = {HoverKind::Board, HoverKind::Bike, HoverKind::Car};

// A parked hover vehicle as the hero meets it in the city. Its group stands where the
// vehicle waits, facing its heading, and holds:
//   child 0  "<Kind>Camera"  the vehicle's camera (engine::VehicleFollowCamera), inactive
//   child 1  "HoverBoard" / "HoverBike" / "HoverCar"  the vehicle, tagged the same: its model
//            (content/models/HoverModels.h), a Rigidbody, the tuned engine::HoverVehicle, the
//            boarding zone (a trigger the hero walks into) and the parts it lends its rider
//            (HoverBoardHelper, HoverBikeHelper or HoverCar). Layer "Ignore Raycast", so the
//            rays of the powers, the cameras and the other vehicles pass it by.
// The snow beams carry a game::FrostBeam. The hold buttons are lent to the vehicle by its
// rider when the hero gets on.

// "HoverBoard", "HoverBike", "HoverCar": the vehicle's name and its zone's tag.
std::string_view HoverVehicleName(HoverKind kind);
// "ParkedHoverBoard", "ParkedHoverBike", "ParkedHoverCar": the templates mission data may
// copy through engine::Resources (a copy is "<name>(Clone)").
std::string_view ParkedTemplateName(HoverKind kind);
void RegisterVehicleTemplates(engine::Runtime& runtime);

// Fills an empty group with a parked vehicle of that kind.
void FillParkedVehicle(engine::GameObject& group, HoverKind kind);
// The same with or without the boarding zone (a vehicle the hero starts in needs none).
void FillHoverVehicle(engine::GameObject& group, HoverKind kind, bool boardingZone);
// Places a parked vehicle at a point on the ground, facing `heading` (degrees about y, 0 north).
// The call mission data makes for the vehicles a mission needs.
engine::GameObject* PlaceParkedVehicle(engine::Runtime& runtime, HoverKind kind,
                                       const engine::Vector3& ground, float heading,
                                       engine::Transform* parent, const std::string& name);
// The vehicle of a parked group (its child 1), or null.
engine::GameObject* VehicleOf(engine::GameObject& group);

// The feel of each kind: hover spring, thrust, top speed, steering, grip, brake, water glide.
void TuneHover(engine::HoverVehicle& hover, engine::Rigidbody& body, HoverKind kind);
// How high the pivot of that kind floats over the ground.
float HoverHeightOf(HoverKind kind);
// The four hold buttons of the HUD's vehicle panel ("Gas", "Reverse", "leftControlsCar/Left",
// "leftControlsCar/Right" under CarControls); unset when the panel lacks them.
struct HoverControls {
    engine::Ref<engine::HoverControlButton> gas, reverse, left, right;
};
HoverControls FindHoverControls(engine::GameObject* carControls);
void LendControls(engine::HoverVehicle& hover, const HoverControls& controls);

// Points a vehicle camera at `vehicle` with the distances of its kind.
void TuneVehicleCamera(engine::VehicleFollowCamera& follow, engine::GameObject& vehicle,
                       HoverKind kind);
// Adds the vehicle's camera (child 0 of the group it goes under), following `vehicle`.
engine::GameObject* AddVehicleCamera(engine::Runtime& runtime, engine::Transform& group,
                                     engine::GameObject& vehicle, HoverKind kind);

}  // namespace content

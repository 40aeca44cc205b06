#pragma once

#include <string>

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace content {

// The road vehicles of the city. Every one faces +z with its pivot on the ground under the
// middle of the body, is tagged and layered the way the rope and the ice ray look for it
// ("Car" on layer Car; the gangster car "GangsterCar"), and carries a BoxCollider over the
// body and an engine::WheelSpin that rolls its wheels as it moves. No body, agent or
// driver: the traffic builder adds what drives it.
//
// Named children of every road vehicle:
//   Body         the painted shell (a truck's cab), a MeshRenderer: the carMesh of CarIce
//   Glass        windows (the cabin of cars; panels on vans and trucks)
//   Trim         bumpers, grille, mirrors and other dark or chrome bits
//   HeadLights   two bright lamps at the front; TailLights two red ones at the back
//   WheelFrontLeft, WheelFrontRight, WheelRearLeft, WheelRearRight (and WheelMiddleLeft,
//                WheelMiddleRight on trucks): pivots that turn about x, each with a "Tyre"
//   Boosters     a glow under the car, active: the traffic behaviour hides it when yanked
//                or frozen
// Extras by kind: RoofSign (taxi), LightBar (police), Spoiler (sports car, in Trim),
// Stripe (police, taxi), Livery (vans), BombCrate (bomb van), Cargo (trucks).
// Every renderer of the model is under the root, so GetComponentsInChildren<MeshRenderer>
// gives the childMeshes the ice paints.
enum class CarKind {
    Sedan,
    Hatchback,
    Suv,
    Taxi,
    SportsCar,
    PoliceCar,
    GangsterCar,   // a muscle car, black or dark red, tinted glass
    KidnapperCar,  // a dark SUV with tinted glass, named "KidnapperCar"
    Van,           // a white delivery van with a coloured stripe
    BombVan,       // the van with a bomb crate strapped to its roof
    Truck,         // a box truck
    LoadedTruck,   // a flatbed with barrels of explosives behind hazard-striped boards
};

// The template name of a kind: "Sedan", "Hatchback", "SUV", "Taxi", "SportsCar",
// "PoliceCar", "GangsterCar", "KidnapperCar", "Van", "BombVan", "Truck", "LoadedTruck".
const char* CarTemplateName(CarKind kind);

// Builds a vehicle of that kind with the paint of that index (0..kPaintCount-1; the
// taxi, the police car, the gangster car and the kidnapper car keep their own colours, and
// for the gangster car the paint index only picks black or dark red).
void FillCar(engine::GameObject& root, CarKind kind, int paint);
engine::GameObject* BuildCar(engine::Runtime& runtime, engine::Transform* parent, CarKind kind,
                             int paint, const std::string& name);
// Gives a built vehicle another paint: a van's Livery, any other vehicle's Body.
void RepaintCar(engine::GameObject& car, int paint);

}  // namespace content

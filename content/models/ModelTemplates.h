#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace content {

// Registers every model as a template of engine::Resources, so missions and components
// copy them by name (a copy is named "<name>(Clone)"). The models, their pivots and the
// named children others wire to are described in the headers that build them:
//
//   CarModels.h          Sedan, Hatchback, SUV, Taxi, SportsCar, PoliceCar, GangsterCar,
//                        KidnapperCar, Van, BombVan, Truck, LoadedTruck, and TrafficCar
//                        (each copy a sedan, hatchback, SUV, taxi or sports car in one of
//                        the paints, drawn from the run's seeded generator)
//   HelicopterModels.h   PoliceHelicopter, MissionHelicopter
//   HoverModels.h        HoverBoard, HoverBike, HoverCar
//   WreckModels.h        CarWreck, HelicopterWreck, VanWreck, TruckWreck, Debris
//   GunModels.h          ShotGun, Sniper, Rifle, Guns
//   PickupModels.h       Coin, CheckPoint, FinalCheckPoint, GuidanceArrow, ParkingBay,
//                        FireSpot, Bomb
//   EffectModels.h       IceBurst, FreezeFX, ShatterFX, RedFlare, BeamSparks, Explosion,
//                        SpeedEffect, MuzzleFlash, SnowBeam
//
// Safe to call again: the templates are registered anew under the same names.
void RegisterModelTemplates(engine::Runtime& runtime);

// Builds the model of that template name under `parent` as an object called `name` (no
// "(Clone)": a scene builder placing it by hand) and returns its root; null, with a log
// line, for a name that is not a model.
engine::GameObject* BuildModel(engine::Runtime& runtime, engine::Transform* parent,
                               std::string_view templateName, const std::string& name);

// Every name RegisterModelTemplates registers, in the order above.
const std::vector<std::string_view>& ModelTemplateNames();

}  // namespace content

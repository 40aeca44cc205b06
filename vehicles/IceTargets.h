#pragma once

namespace engine {
class GameObject;
}

namespace game {

class CarIce;

// What the ice from a vehicle does to what it hits, by the hit object's tag: people
// ("Enemy"), street props ("Props"), signboards ("BigBoards") and traffic cars ("Car")
// freeze through their freezable component; the snow beam also wears down gangster cars.
// Helicopters are never frozen from a vehicle.
class IceTargets {
public:
    // Freezes a person, prop, signboard or traffic car; false for anything else.
    static bool Freeze(engine::GameObject& hit);
    // The same without cars: the beam drains a car's health instead of freezing it outright.
    static bool FreezeNotCar(engine::GameObject& hit);
    // The car a snow beam wears down: a traffic or gangster car that can still freeze.
    static CarIce* SnowTarget(engine::GameObject& hit);
};

}  // namespace game

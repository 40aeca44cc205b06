#pragma once

#include <array>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class HoverVehicle;
class ParticleSystem;
}  // namespace engine

namespace game {

class CarIce;

// What the snow beam of a hover bike or hover car does while it is switched on: each fixed
// step a fan of rays along the beam finds what it touches. People, props and signboards
// freeze at once; a traffic or gangster car is worn down by the snow (its health drains
// while the beam stays on it, CarIce's hitBySnow) and freezes when its health runs out.
// Helicopters are out of its reach. Lives on the beam's object.
class FrostBeam : public engine::Component {
public:
    float reach = 6.0f;    // metres along the beam (+z)
    float spread = 12.0f;  // degrees from the middle ray to the outer ones
    engine::LayerMask mask = engine::Physics::DefaultRaycastLayers;

    // The snow blown through it (a child "Snow"), and how fast it leaves the nozzle: the
    // vehicle's own speed is added, so the snow stays ahead of a vehicle going flat out.
    engine::Ref<engine::ParticleSystem> snow;
    float snowSpeed = 11.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // The cars the beam wore down in the last step.
    int touchedCars() const { return touchedCount_; }

    static constexpr int kRays = 5;

private:
    // Lets go of the cars not in `now`; the rest stay touched.
    void Release(const std::array<engine::Ref<CarIce>, kRays>& now, int count);

    engine::HoverVehicle* vehicle_ = nullptr;
    std::array<engine::Ref<CarIce>, kRays> touched_{};
    int touchedCount_ = 0;
};

}  // namespace game

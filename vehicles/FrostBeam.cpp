/*
 * Casts a fan of rays each physics step, marks the cars they meet as hit by snow and passes other
 * targets to IceTargets to freeze. The cars of the previous step are remembered, so that one
 * missing from the new list can have its mark cleared. Separately, the frame update ties the
 * particles' start speed to the vehicle found in Start.
 */
#include "vehicles/FrostBeam.h"

#include <algorithm>

#include "freezing/CarIce.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "vehicles/IceTargets.h"

namespace game {
namespace {

// Looks only at the first `count` slots; the ones after them are unfilled.
bool Holds(const std::array<engine::Ref<CarIce>, FrostBeam::kRays>& cars, int count,
           const CarIce* car) {
    for (int i = 0; i < count; ++i) {
        if (cars[static_cast<size_t>(i)].get() == car) {
            return true;
        }
    }
    return false;
}

}  // namespace

void FrostBeam::Start() {
    vehicle_ = gameObject()->GetComponentInParent<engine::HoverVehicle>();
}

void FrostBeam::Update() {
    engine::ParticleSystem* flakes = snow.get();
    if (flakes != nullptr && vehicle_ != nullptr) {
        // Reversing adds nothing: with snowSpeed 11, a forward speed of 20 gives 31, and -5 still
        // gives 11.
        flakes->startSpeed = snowSpeed + std::max(0.0f, vehicle_->forwardSpeed());
    }
}

void FrostBeam::FixedUpdate() {
    const engine::Transform* beam = transform();
    const engine::Vector3 from = beam->position();
    // The middle ray and four around it, tilted by `spread` up, down, left and right.
    const engine::Vector3 tilts[kRays] = {
        {0, 0, 0}, {spread, 0, 0}, {-spread, 0, 0}, {0, spread, 0}, {0, -spread, 0}};
    std::array<engine::Ref<CarIce>, kRays> now{};
    int count = 0;
    for (const engine::Vector3& tilt : tilts) {
        // The tilt applies in the beam's own frame, before its rotation, so the fan turns with the
        // beam. At 12 degrees and a reach of 6, an outer ray ends about 1.25 m off the middle
        // line.
        const engine::Vector3 way =
            beam->rotation() * (engine::Quaternion::Euler(tilt) * engine::Vector3::forward());
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(runtime(), from, way, hit, reach, mask,
                                      engine::QueryTriggerInteraction::Ignore)) {
            continue;
        }
        engine::GameObject* target = hit.gameObject();
        if (target == nullptr) {
            continue;
        }
        if (CarIce* car = IceTargets::SnowTarget(*target)) {
            // Several rays can meet the same car; it is listed once.
            if (!Holds(now, count, car)) {
                car->hitBySnow = true;
                car->decreaseHealth = true;
                now[static_cast<size_t>(count++)] = car;
            }
        } else {
            IceTargets::FreezeNotCar(*target);
        }
    }
    // Must run before touched_ is overwritten, since it compares the old list with the new one.
    Release(now, count);
    touched_ = now;
    touchedCount_ = count;
}

// No fixed step follows to release the cars, so an empty list lets go of them all here.
void FrostBeam::OnDisable() {
    Release({}, 0);
    touched_ = {};
    touchedCount_ = 0;
}

void FrostBeam::Release(const std::array<engine::Ref<CarIce>, kRays>& now, int count) {
    for (int i = 0; i < touchedCount_; ++i) {
        CarIce* car = touched_[static_cast<size_t>(i)].get();
        if (car != nullptr && !Holds(now, count, car)) {
            car->hitBySnow = false;  // out of the beam: the drain stops where it is
        }
    }
}

}  // namespace game

#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class AudioSource;
class HoverVehicle;
}  // namespace engine

namespace game {

// The engine sound of a hover vehicle: its looping hum plays while the vehicle is under
// way or throttled, and rises in pitch and loudness with its speed. Silent when parked.
class VehicleHum : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;  // with the looping clip
    engine::Ref<engine::HoverVehicle> vehicle;
    float idlePitch = 0.8f;
    float topPitch = 1.5f;

    void Update() override;
};

}  // namespace game

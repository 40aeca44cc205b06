/*
 * Starts or stops the hum as the vehicle's speed and throttle demand, then sets its pitch and
 * volume from the speed.
 */
#include "vehicles/VehicleHum.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/runtime/Mathf.h"

namespace game {

void VehicleHum::Update() {
    engine::AudioSource* speaker = source.get();
    const engine::HoverVehicle* hover = vehicle.get();
    if (speaker == nullptr || hover == nullptr) {
        return;
    }
    const float speed = std::fabs(hover->forwardSpeed());
    const bool running = hover->canControl && (speed > 0.3f || hover->throttle() != 0.0f);
    // Acting only on a change keeps a playing hum from restarting each frame.
    if (running != speaker->isPlaying()) {
        if (running) {
            speaker->Play();
        } else {
            speaker->Stop();
        }
    }
    if (running) {
        // Half of maxSpeed gives share 0.5: pitch 1.15 by default, volume 0.575.
        const float share =
            hover->maxSpeed > 0.0f ? engine::Mathf::Clamp01(speed / hover->maxSpeed) : 0.0f;
        speaker->pitch = engine::Mathf::Lerp(idlePitch, topPitch, share);
        speaker->volume = 0.35f + 0.45f * share;
    }
}

}  // namespace game

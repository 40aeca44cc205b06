/*
 * Turns the aiming camera through the pilot's look input, a frame at a time, instead of setting
 * its rotation. Directions become yaw and pitch, the error against the camera's present forward is
 * scaled and capped, and the result is divided by the camera's sensitivity before it reaches the
 * hands. Aim repeats this until the error stays small, while AimError and WithinTilt only measure.
 * Without an aiming camera the measures give their failing value, 180 degrees or false.
 */
#include "autopilot/Aim.h"

#include <algorithm>
#include <cmath>

#include "autopilot/Pilot.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Transform.h"

namespace autopilot {
namespace {

using engine::Vector3;

// Share of the error turned in one frame: the view orbits its pivot, so turning it also moves
// it; a little under the whole error keeps the loop from overshooting.
constexpr float kGain = 0.85f;

// The result is used as a divisor, so a sensitivity near zero or below is replaced by 1.
float SensitivityOf(const engine::ThirdPersonCamera& camera) {
    return camera.sensitivity > 1e-3f ? camera.sensitivity : 1.0f;
}

}  // namespace

// East (1, 0, 0) gives yaw 90 and pitch 0; (0, -1, 1) gives yaw 0 and pitch 45, looking down. The
// clamp keeps a rounding error past 1 from making asin return NaN.
ViewAngles AnglesOf(const Vector3& direction) {
    const Vector3 d = direction.normalized();
    return {std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg,
            -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg};
}

float YawDelta(float from, float to) {
    // From 350 to 10 the raw difference is -340, which becomes 20; from 10 to 350 it is 340, which
    // becomes -20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

float AimError(const Pilot& p, const Vector3& point) {
    const engine::ThirdPersonCamera* camera = p.eyes.AimCamera();
    if (camera == nullptr) {
        return 180.0f;
    }
    const engine::Transform* view = camera->transform();
    const Vector3 to = point - view->position();
    // A point on the camera itself has no direction, so it counts as already aimed at.
    if (to.sqrMagnitude() < 1e-6f) {
        return 0.0f;
    }
    return Vector3::Angle(view->forward(), to);
}

void TurnToYaw(Pilot& p, float yaw, float pitch, float maxStep) {
    const engine::ThirdPersonCamera* camera = p.eyes.AimCamera();
    if (camera == nullptr) {
        return;
    }
    const ViewAngles have = AnglesOf(camera->transform()->forward());
    const float sensitivity = SensitivityOf(*camera);
    // With a maxStep of 15, an error of 10 degrees turns 8.5, while one of 40 would turn 34 and is
    // held to 15.
    const float turn = std::clamp(YawDelta(have.yaw, yaw) * kGain, -maxStep, maxStep);
    // A pitch outside the camera's limits is brought to the nearest limit, so the tilt does not
    // keep pushing against it.
    const float wanted = std::clamp(pitch, camera->minPitch, camera->maxPitch);
    const float tilt = std::clamp((wanted - have.pitch) * kGain, -maxStep, maxStep);
    // The camera adds x to its yaw and takes y from its pitch.
    p.hands.Look(turn / sensitivity, -tilt / sensitivity);
}

float TurnTowards(Pilot& p, const Vector3& point, float maxStep) {
    const engine::ThirdPersonCamera* camera = p.eyes.AimCamera();
    if (camera == nullptr) {
        return 180.0f;
    }
    const Vector3 to = point - camera->transform()->position();
    const ViewAngles want = AnglesOf(to);
    TurnToYaw(p, want.yaw, want.pitch, maxStep);
    return Vector3::Angle(camera->transform()->forward(), to);
}

bool WithinTilt(const Pilot& p, const Vector3& point) {
    const engine::ThirdPersonCamera* camera = p.eyes.AimCamera();
    if (camera == nullptr) {
        return false;
    }
    const float pitch = AnglesOf(point - camera->transform()->position()).pitch;
    // The one-degree margin rejects points at the very edge of the tilt range.
    return pitch > camera->minPitch + 1.0f && pitch < camera->maxPitch - 1.0f;
}

Task Aim(Pilot& p, Vector3 point, float tolerance, double seconds) {
    const double until = p.Time() + seconds;
    int steady = 0;
    while (p.Time() < until) {
        const float error = TurnTowards(p, point);
        // One good frame may just be the view swinging past the point, so two in a row are
        // required and a miss starts the count again.
        steady = error <= tolerance ? steady + 1 : 0;
        if (steady >= 2) {
            p.hands.Look(0.0f, 0.0f);
            co_return true;
        }
        co_await NextFrame();
    }
    co_return false;
}

}  // namespace autopilot

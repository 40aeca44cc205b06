#pragma once

#include "autopilot/Task.h"
#include "platform/runtime/Vector3.h"

namespace autopilot {

class Pilot;

// A direction as the view's turn about the vertical (yaw, degrees, 0 north, 90 east) and its
// tilt (pitch, degrees, positive looking down), as the orbit camera counts them.
struct ViewAngles {
    float yaw = 0.0f;
    float pitch = 0.0f;
};
ViewAngles AnglesOf(const engine::Vector3& direction);
// The shortest turn from one yaw to another, -180..180.
float YawDelta(float from, float to);

// The angle (degrees) between the middle of the aiming view (the crosshair) and the point;
// 180 when there is no aiming view.
float AimError(const Pilot& p, const engine::Vector3& point);

// One frame of the look axes turning the aiming view towards the point, by at most `maxStep`
// degrees each way. Returns the angle left before this frame's turn.
float TurnTowards(Pilot& p, const engine::Vector3& point, float maxStep = 15.0f);
// The same, turning only about the vertical and tilting towards `pitch`.
void TurnToYaw(Pilot& p, float yaw, float pitch, float maxStep);

// Whether the aiming view can tilt far enough to look at the point from where it is.
bool WithinTilt(const Pilot& p, const engine::Vector3& point);

// Aim: turns the view until the point sits under the crosshair (within `tolerance` degrees)
// and holds it there for a frame; false when it cannot in `seconds` (the point lies beyond the
// view's tilt, or there is no aiming view).
Task Aim(Pilot& p, engine::Vector3 point, float tolerance = 0.35f, double seconds = 2.5);

}  // namespace autopilot

#pragma once

#include <string>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class GameObject;

// The orbiting camera behind the hero on foot. After every frame tick it turns by the look
// axes the controls feed ("Mouse X", "Mouse Y": the mouse while its right button is held or
// once captured, the right stick, the drag-to-look area, a script; never the movement stick's
// drag), keeps `distance` behind the point `pivotHeight` above its target and looks at it.
// Walls between that point and the camera pull it in, so it never looks out of a building:
// a few rays from the pivot (the centre and the corners of a small box around the view) find
// the nearest obstacle, and the camera stays `wallMargin` in front of it.
class ThirdPersonCamera : public Component {
public:
    Ref<GameObject> target;
    float pivotHeight = 1.6f;
    float distance = 5.5f;
    float minDistance = 0.6f;
    float sideOffset = 0.45f;  // over the right shoulder, so the aim point is not the hero
    float sensitivity = 3.0f;  // degrees per unit of the look axes
    float minPitch = -35.0f;   // looking up
    float maxPitch = 70.0f;    // looking down
    bool invertY = false;
    bool lockInput = false;
    float followDamping = 20.0f;  // per second; how fast the pivot catches up with the target
    float wallMargin = 0.25f;
    LayerMask obstacleMask = Physics::DefaultRaycastLayers;
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // Points the camera that way at once (a rope landing, a cut-scene handing over).
    void SetAngles(float yawDegrees, float pitchDegrees);
    // Puts the camera straight behind its target's facing.
    void SnapBehindTarget();
    // The distance the camera is at after walls pulled it in.
    float currentDistance() const { return currentDistance_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place(float dt, bool snap);
    float ClearDistance(const Vector3& pivot, const Vector3& back, const Vector3& right,
                        const Vector3& up) const;

    float yaw_ = 0.0f;
    float pitch_ = 12.0f;
    float currentDistance_ = 0.0f;
    Vector3 pivot_;
    bool placed_ = false;
};

}  // namespace engine

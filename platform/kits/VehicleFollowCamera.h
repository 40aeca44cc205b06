#pragma once

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class Camera;
class GameObject;

// The camera of one vehicle: after every frame tick it swings towards a point `distance`
// behind and `height` above its target (by the target's heading) and looks at the point
// `lookHeight` above the target, `lookAhead` in front of it. It starts behind the target
// when it is enabled. Walls between the look point and the camera pull it in at once, the
// way the third-person camera does: a few rays from the look point (the centre and the
// corners of a small box around the view) find the nearest obstacle and the camera stays
// `wallMargin` in front of it; it eases back out once they are gone.
//
// Speed shows: with followDamping the look point trails the vehicle a little (the camera
// falls back as it speeds up and closes in as it brakes), the view widens by up to
// `speedFov` degrees at `topSpeed`, and `speedEffect` (streaks past the lens) shows above
// `speedEffectFrom` of it.
class VehicleFollowCamera : public Component {
public:
    Ref<GameObject> target;
    float distance = 6.0f;
    float height = 2.5f;
    float lookHeight = 1.0f;
    float lookAhead = 0.0f;
    float damping = 5.0f;  // per second, how fast it swings behind; 0 snaps every frame
    float minDistance = 0.8f;
    float wallMargin = 0.3f;
    LayerMask obstacleMask = Physics::DefaultRaycastLayers;
    float followDamping = 0.0f;  // per second; 0 keeps the look point on the vehicle
    float topSpeed = 25.0f;
    float speedFov = 0.0f;
    Ref<GameObject> speedEffect;
    float speedEffectFrom = 0.6f;

    // How far from the look point the camera is, after walls pulled it in.
    float currentDistance() const { return currentDistance_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow(float dt, bool snap);
    // Widens the view and shows the streaks by the vehicle's speed.
    void ShowSpeed(float speed, bool snap);
    float ClearDistance(const Vector3& pivot, const Vector3& back, float length) const;

    Vector3 offset_;  // from the look point to the camera, eased
    Vector3 pivot_;   // the look point, trailing the vehicle
    float currentDistance_ = 0.0f;
    float baseFov_ = -1.0f;  // the camera's own field of view, taken when first enabled
    float speed_ = 0.0f;     // the vehicle's speed, eased
};

}  // namespace engine

#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class EnemyBrain;
class GameObject;

// Turns a person's head towards what it is watching, on top of the animation: the target
// of the EnemyBrain on its object while it is alert or engaged (or lookTarget when set). The
// turn is held within maxYaw and maxPitch of the body's forward and eases in and out at
// blendSpeed, so the head never snaps or twists round. It runs after the animator has posed
// the joints.
class HeadTracking : public Component {
public:
    Ref<GameObject> head;
    Ref<GameObject> lookTarget;  // overrides the brain's target
    float maxYaw = 70.0f;        // degrees
    float maxPitch = 35.0f;
    float blendSpeed = 5.0f;  // weight per second
    float lookHeight = 1.6f;  // the point on the target looked at

    float weight() const { return weight_; }

    void Awake() override;
    void LateUpdate() override;

private:
    EnemyBrain* brain_ = nullptr;
    float weight_ = 0.0f;
    // What the head had from the animator and what this wrote over it: a head that the
    // animator did not pose again since is given its own turn back first.
    Quaternion posed_;
    Quaternion written_;
    bool wrote_ = false;
};

}  // namespace engine

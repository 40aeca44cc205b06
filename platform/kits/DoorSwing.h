#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class Animator;
class GameObject;

// Opens a door while a bool of an animator is on and shuts it when it is off: the door
// turns about its local hinge axis towards openAngle (or back to its resting rotation) at
// `speed` degrees a second of game time.
class DoorSwing : public Component {
public:
    Ref<Animator> animator;  // the object's own when unset
    std::string parameter = "Driving";
    Ref<GameObject> door;
    Vector3 hingeAxis = Vector3::forward();
    float openAngle = 60.0f;
    float speed = 120.0f;

    float openness() const { return openAngle != 0.0f ? angle_ / openAngle : 0.0f; }

    void Start() override;
    void Update() override;

private:
    Quaternion rest_;
    float angle_ = 0.0f;
};

}  // namespace engine

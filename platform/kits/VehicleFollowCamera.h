#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

class GameObject;

// The camera of one vehicle: after every frame tick it eases towards a point behind and
// above its target and looks at the target. It starts at that point when it is enabled.
class VehicleFollowCamera : public Component {
public:
    Ref<GameObject> target;
    float distance = 6.0f;
    float height = 2.5f;
    float lookHeight = 1.0f;
    float damping = 5.0f;  // per second; 0 snaps every frame

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow(float t);
};

}  // namespace engine

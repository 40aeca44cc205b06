#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class Animator;

// Feeds an animator float with how fast its object moves over the ground, as a fraction of
// fullSpeed, for figures that something else moves (a walker on a navigation agent, a
// guard on a route): their idle, walk and run blend then follows the motion and the feet
// keep pace. The animator is the first one on the object or below it.
class AnimatorSpeedDriver : public Component {
public:
    std::string parameter = "InputMagnitude";
    float fullSpeed = 3.0f;  // units per second that read as 1
    float dampTime = 0.15f;

    void Start() override;
    FramePhase framePhase() const override { return FramePhase::Animation; }
    void Update() override;

private:
    Ref<Animator> animator_;
    int index_ = -1;
    Vector3 last_;
};

}  // namespace engine

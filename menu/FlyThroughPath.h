#pragma once

#include <vector>

#include "platform/anim/PathFollower.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

// A recorded route that carries an object along its points (world positions) at an even
// pace over Duration seconds of game time, in straight legs, facing the way it goes.
class FlyThroughPath : public engine::PathFollower {
public:
    std::vector<engine::Vector3> Points;
    float Duration = 2.0f;

    // Starts again from the first point, carrying `model`.
    void Play(engine::GameObject* model);
};

}  // namespace game

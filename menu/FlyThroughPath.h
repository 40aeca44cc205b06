#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

// A recorded route that carries an object along its points (world positions) at an even
// pace over Duration seconds of game time, facing the way it goes.
class FlyThroughPath : public engine::Component {
public:
    std::vector<engine::Vector3> Points;
    float Duration = 2.0f;

    // Starts again from the first point, carrying `carried`.
    void Play(engine::GameObject* carried);
    bool playing() const { return playing_; }

    void Update() override;

private:
    engine::Ref<engine::GameObject> carried_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace game

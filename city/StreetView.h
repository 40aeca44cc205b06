#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Runtime;
}  // namespace engine

namespace game {

// What the player sees of the street: the camera that draws the game (the orbit camera, a
// vehicle's camera, the establishing view) and whether a point could show in it. A point is
// out of sight beyond the camera's far distance (lost in the fog), outside the view's cone,
// or behind a building. City life puts things into play and takes them out only where this
// says nobody is looking.
class StreetView {
public:
    // Finds the camera again (every frame is fine: there are only a few).
    void Refresh(engine::Runtime& runtime);

    bool valid() const { return valid_; }
    const engine::Vector3& position() const { return position_; }
    const engine::Vector3& forward() const { return forward_; }
    float farDistance() const { return far_; }
    engine::GameObject* cameraObject() const;

    // Whether something of that radius at the point could be seen now. With occlusion, a
    // ray checks for a building in between (one ray, only for points inside the view).
    bool Sees(engine::Runtime& runtime, const engine::Vector3& point, float radius,
              bool occlusion) const;

private:
    engine::Ref<engine::Camera> camera_;
    engine::Vector3 position_;
    engine::Vector3 forward_{0.0f, 0.0f, 1.0f};
    float far_ = 150.0f;
    float cosHalfView_ = 0.5f;
    bool valid_ = false;
};

}  // namespace game

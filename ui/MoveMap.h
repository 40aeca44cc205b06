#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Camera;
}

namespace game {

// Pans the big map by dragging on the map plane; the map opens centred on the player.
class MoveMap : public engine::Component {
public:
    engine::Ref<engine::Camera> bigMapView;
    engine::Vector3 offset;                // camera position when the press began
    engine::Vector3 currentStartPosition;  // camera position at start; only its height is used
    engine::Vector3 curScreenPoint;        // accumulated drag of the current press

    void Start() override;
    void OnEnable() override;

    // A press on the map plane begins, and each frame of its drag.
    void OnMouseDown();
    void OnMouseDrag();
};

}  // namespace game

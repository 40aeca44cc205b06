#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"
#include "platform/ui/ScenePointer.h"

namespace engine {
class Camera;
}

namespace game {

// Pans the big map by dragging on the map plane; the map opens centred on the player.
// Enabled only while the big map is open. A gamepad's right stick pans it too, and the
// "MapZoomIn"/"MapZoomOut" axes (triggers, + and - keys) zoom it.
class MoveMap : public engine::Component, public engine::ScenePointerHandler {
public:
    engine::Ref<engine::Camera> bigMapView;
    engine::Vector3 offset;                // camera position when the press began
    engine::Vector3 currentStartPosition;  // camera position at start; only its height is used
    engine::Vector3 curScreenPoint;        // accumulated drag of the current press

    // World units the map moves per unit of "Mouse X"/"Mouse Y" while dragged.
    static constexpr float kDragScale = 25.0f;
    // A full stick or trigger: world units a second at the middle zoom, size units a second.
    float stickPanSpeed = 320.0f;
    float zoomSpeed = 220.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // A press on the map plane begins, and each frame of its drag.
    void OnMouseDown() override;
    void OnMouseDrag() override;

private:
    void TakeStartPosition();
    bool haveStart_ = false;
};

}  // namespace game

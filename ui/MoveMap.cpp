#include "ui/MoveMap.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/GameUI.h"

namespace game {

// The camera's height comes from before the first opening moves it, whichever of the two
// runs first.
void MoveMap::TakeStartPosition() {
    if (haveStart_) {
        return;
    }
    if (engine::Camera* view = bigMapView.get()) {
        currentStartPosition = view->transform()->position();
        haveStart_ = true;
    }
}

void MoveMap::Start() {
    TakeStartPosition();
}

// Opening the map centres it on the player's marker, at the camera's own height.
void MoveMap::OnEnable() {
    TakeStartPosition();
    engine::Camera* view = bigMapView.get();
    const engine::GameObject* icon = GameUI::instPlayerIcon.get();
    if (view == nullptr || icon == nullptr) {
        return;
    }
    const engine::Vector3 at = icon->transform()->position();
    view->transform()->SetPosition({at.x, currentStartPosition.y, at.z});
}

void MoveMap::OnMouseDown() {
    if (engine::Camera* view = bigMapView.get()) {
        offset = view->transform()->position();
    }
    curScreenPoint = engine::Vector3::zero();
}

// The map follows the finger: the pointer's movement on the look axes, in world units.
void MoveMap::OnMouseDrag() {
    engine::Camera* view = bigMapView.get();
    const auto* input = runtime().FindService<engine::Input>();
    if (view == nullptr || input == nullptr) {
        return;
    }
    const float dx = input->GetAxis("Mouse X");
    const float dy = input->GetAxis("Mouse Y");
    curScreenPoint = curScreenPoint + engine::Vector3(-dx, 0.0f, -dy) * kDragScale;
    view->transform()->SetPosition(offset + curScreenPoint);
}

// The gamepad: the right stick pans at a speed that follows the zoom, the triggers zoom.
// Real time, so the map works whatever the game's time scale.
void MoveMap::Update() {
    engine::Camera* view = bigMapView.get();
    const auto* input = runtime().FindService<engine::Input>();
    if (view == nullptr || input == nullptr) {
        return;
    }
    const float dt = runtime().time().unscaledDeltaTime;
    const float x = input->GetAxisFromControls("Mouse X");
    const float y = input->GetAxisFromControls("Mouse Y");
    if (x != 0.0f || y != 0.0f) {
        const float speed = stickPanSpeed * std::fabs(view->orthographicSize) / 250.0f * dt;
        const engine::Vector3 at = view->transform()->position();
        view->transform()->SetPosition(at + engine::Vector3(x, 0.0f, y) * speed);
    }
    const float zoom =
        input->GetAxisFromControls("MapZoomIn") - input->GetAxisFromControls("MapZoomOut");
    if (zoom != 0.0f) {
        view->orthographicSize += zoom * zoomSpeed * dt;
    }
}

}  // namespace game

#include "hero/CameraRotation.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"

namespace game {
namespace {

constexpr float kIdleTurnShare = 0.01f;  // of cameraRotateSpeed, degrees per frame
constexpr float kTurnEase = 5.0f;
constexpr float kMaxDrag = 2.0f;  // "Mouse X" read at most this far either way
constexpr float kWideView = 55.0f;
constexpr float kCloseView = 40.0f;

}  // namespace

void CameraRotation::Update() {
    if (IsCameraStop) {
        return;
    }
    engine::Runtime& rt = runtime();
    const float dt = rt.time().deltaTime;
    const engine::Input* input = rt.FindService<engine::Input>();
    const bool held = input != nullptr && (input->GetMouseButton(0) || input->touchCount() > 0);
    engine::Camera* view = engine::Camera::main(rt);
    // 1. Released: drift slowly and widen the view again.
    if (!held) {
        x = engine::Mathf::Lerp(x, cameraRotateSpeed * kIdleTurnShare, kTurnEase * dt);
        if (view != nullptr) {
            view->fieldOfView = engine::Mathf::Lerp(view->fieldOfView, kWideView, dt);
        }
    } else if (CanRotate) {
        // 2. Dragged: follow the drag and close in.
        const float drag = engine::Mathf::Clamp(input->GetAxis("Mouse X"), -kMaxDrag, kMaxDrag);
        x = engine::Mathf::Lerp(x, cameraRotateSpeed * drag, kTurnEase * dt);
        if (view != nullptr) {
            const float fov = engine::Mathf::Clamp(view->fieldOfView, kCloseView, kWideView);
            view->fieldOfView = engine::Mathf::Lerp(fov, kCloseView, dt);
        }
    }
    // 3. Held without CanRotate: the turn and the view stay as they are.
    // 4. Circle the root and look at it.
    if (engine::GameObject* root = vehicleRoot.get()) {
        const engine::Vector3 centre = root->transform()->position();
        transform()->RotateAround(centre, engine::Vector3::up(), x);
        transform()->LookAt(centre);
    }
}

}  // namespace game

/*
 * Turns the label pivots each frame to suit the camera whose map is in view, the big map going
 * before the small one.
 */
#include "ui/MapLabels.h"

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"

namespace game {

float MapLabels::UprightHeading(const engine::Camera& camera) {
    const float heading = camera.transform()->eulerAngles().y;
    // A camera heading of 30 with a negative size gives 210.
    return camera.orthographicSize < 0.0f ? heading + 180.0f : heading;
}

void MapLabels::LateUpdate() {
    const engine::Camera* big = bigMapView.get();
    const engine::Camera* view =
        big != nullptr && big->gameObject()->activeInHierarchy() ? big : miniMapView.get();
    if (view == nullptr) {
        return;
    }
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, UprightHeading(*view), 0.0f);
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        t->GetChild(i)->SetRotation(turn);
    }
}

}  // namespace game

#include "hero/RopeButton.h"

#include "hero/Player.h"

namespace game {

// Holding the control keeps the flight flag up; the hero flies towards whatever attach point
// the rope last had.
void RopeButton::OnPointerDown(const engine::PointerEventData& /*event*/) {
    if (Player* rope = CameraRaycast.get()) {
        rope->SetRope = true;
    }
}

void RopeButton::OnPointerUp(const engine::PointerEventData& /*event*/) {
    if (Player* rope = CameraRaycast.get()) {
        rope->SetRope = false;
    }
}

}  // namespace game

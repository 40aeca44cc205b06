/*
 * Gathers drag movement between frames and turns it into look axis values once per Update. Pointer
 * events only add to moved_; Update scales the sum, feeds it and clears it, and fed_ makes it send
 * a single zero once movement stops.
 */
#include "platform/ui/DragLookArea.h"

#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"

namespace engine {

void DragLookArea::Feed(Vector2 value) {
    if (Input* input = runtime().FindService<Input>()) {
        input->SetAxis(horizontalAxisName, value.x, InputSource::Game);
        input->SetAxis(verticalAxisName, value.y, InputSource::Game);
    }
    fed_ = value != Vector2{};
}

void DragLookArea::Update() {
    if (moved_ == Vector2{}) {
        if (fed_) {
            Feed({});
        }
        return;
    }
    const Input* input = runtime().FindService<Input>();
    const float height = input != nullptr ? static_cast<float>(input->screenHeight()) : 1080.0f;
    // Scaled to a 1080-pixel-high screen: at height 540 and 0.1 per pixel, each pixel counts 0.2.
    const float perPixel =
        (input != nullptr ? input->pointerAxisSensitivity : 0.1f) * 1080.0f / height;
    Feed(moved_ * (perPixel * sensitivity));
    moved_ = {};
}

void DragLookArea::OnDisable() {
    dragging_ = false;
    moved_ = {};
    if (fed_) {
        Feed({});
    }
}

void DragLookArea::OnPointerDown(const PointerEventData& /*event*/) {
    dragging_ = true;
    moved_ = {};
}

void DragLookArea::OnDrag(const PointerEventData& event) {
    if (dragging_) {
        moved_ += event.delta;
    }
}

void DragLookArea::OnPointerUp(const PointerEventData& /*event*/) {
    // moved_ is kept, so the next Update still feeds the last movement.
    dragging_ = false;
}

}  // namespace engine

/*
 * Turns a pointer position into a stick direction, feeds it to two input axes and moves the knob
 * to match. Presses and drags go through Follow to Feed; release, disabling and loss of usable go
 * through Recentre, which feeds zero.
 */
#include "platform/ui/Joystick.h"

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {

void Joystick::SetLeftStartPosition() {
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        rt->SetAnchoredPosition(leftStartPosition);
    }
}

void Joystick::SetRightStartPosition() {
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        rt->SetAnchoredPosition(rightStartPosition);
    }
}

void Joystick::Feed(Vector2 value) {
    direction_ = value;
    if (Input* input = runtime().FindService<Input>()) {
        input->SetAxis(horizontalAxisName, value.x, InputSource::Game);
        input->SetAxis(verticalAxisName, value.y, InputSource::Game);
    }
    if (RectTransform* knob = handle.get()) {
        const RectTransform* rt = GetComponent<RectTransform>();
        // The knob is placed in the rectangle's own units, while Follow measures the pointer
        // against the rectangle on screen.
        const Vector2 radius = rt != nullptr ? rt->size() * (0.5f * handleRange) : Vector2{};
        knob->SetAnchoredPosition({value.x * radius.x, value.y * radius.y});
    }
}

void Joystick::Recentre() {
    // An idle stick feeds nothing here, so it does not overwrite axis values set elsewhere.
    const bool wasMoved = dragging_ || direction_ != Vector2{};
    dragging_ = false;
    if (wasMoved) {
        Feed({});
    }
}

void Joystick::Follow(Vector2 p) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (rt == nullptr) {
        return;
    }
    const UiRect r = rt->screenRect();
    const Vector2 radius = r.size() * (0.5f * handleRange);
    if (radius.x <= 0.0f || radius.y <= 0.0f) {
        return;
    }
    const Vector2 offset = p - r.center();
    Vector2 d{offset.x / radius.x, offset.y / radius.y};
    const float length = d.magnitude();
    if (length > 1.0f) {
        // With a radius of 100, an offset of (300, 400) gives (3, 4), length 5, and so (0.6, 0.8).
        d = d / length;
    } else if (length < deadZone) {
        d = {};
    }
    Feed(d);
}

void Joystick::OnPointerDown(const PointerEventData& event) {
    if (!usable) {
        return;
    }
    dragging_ = true;
    Follow(event.position);
}

void Joystick::OnDrag(const PointerEventData& event) {
    if (dragging_ && usable) {
        Follow(event.position);
    }
}

void Joystick::OnPointerUp(const PointerEventData& /*event*/) {
    Recentre();
}

void Joystick::Update() {
    // usable is a plain field that can change mid-drag, so it is polled here; dragging again then
    // takes a new press.
    if (!usable && dragging_) {
        Recentre();
    }
}

void Joystick::OnDisable() {
    Recentre();
}

}  // namespace engine

#pragma once

#include "platform/runtime/Vector2.h"

namespace engine {

// What a widget is told about the primary pointer, in screen pixels.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // movement since the last event
};

// A component that takes pointer presses. The interface system hands a press to the first
// active, enabled handler on the touched picture's object or above it; that handler then
// gets the drags and the release, and a click when the release lands on it again.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
};

}  // namespace engine

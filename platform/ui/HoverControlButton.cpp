#include "platform/ui/HoverControlButton.h"

#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"

namespace engine {

void HoverControlButton::Update() {
    const float step = sensitivity * runtime().time().deltaTime;
    value = Mathf::Clamp01(Mathf::MoveTowards(value, pressed ? 1.0f : 0.0f, step));
}

// A button that leaves play while held would otherwise stay pressed for good.
void HoverControlButton::OnDisable() {
    pressed = false;
}

void HoverControlButton::OnPointerDown(const PointerEventData& /*event*/) {
    pressed = true;
}

void HoverControlButton::OnPointerUp(const PointerEventData& /*event*/) {
    pressed = false;
}

}  // namespace engine

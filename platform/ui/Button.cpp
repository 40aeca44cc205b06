/*
 * Tracks whether the button is held, decides if it reacts to the pointer and works out its tint.
 * An accepted press sets pressed_, which selects the pressed tint and lets the release through.
 * Clicks are checked separately and do not look at pressed_.
 */
#include "platform/ui/Button.h"

#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(gameObject()).interactable;
}

Graphic* Button::target() const {
    if (Graphic* g = targetGraphic.get()) {
        return g;
    }
    return FindUiPart<Graphic>(*gameObject(), ui_part::kGraphic);
}

Color Button::TintFor(bool interactableNow) const {
    if (transition != Transition::ColorTint) {
        return Color::white();
    }
    // Disabled wins over pressed: a button refused while held shows disabledColor although
    // pressed_ is still set.
    const Color& c = !interactableNow ? colors.disabledColor
                     : pressed_       ? colors.pressedColor
                                      : colors.normalColor;
    const float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
    if (!IsInteractable()) {
        return;
    }
    pressed_ = true;
    onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
    // Without an accepted press, or after OnDisable cleared it, onRelease stays silent.
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnDisable() {
    pressed_ = false;
}

void Button::DumpObjectFields(DumpWriter& out) const {
    out.Field("interactable", IsInteractable());
    out.Field("onClick", onClick.labels());
}

}  // namespace engine

#pragma once

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiPart.h"

namespace engine {

enum class Transition { None, ColorTint };

// The tints a button gives its target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
};

// A control that runs its click listeners when a press and a release both land on it.
// It reacts only while active, enabled and interactable, with every canvas group above it
// interactable too; a button that refuses still takes the touch, so nothing below it gets
// it. onPress and onRelease run when the pointer goes down on it and comes up again.
class Button : public Component, public PointerHandler {
public:
    Button() { uiParts_ |= ui_part::kButton; }

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // when unset, the graphic on the button's object

    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* target() const;
    // The tint of the current state.
    Color CurrentTint() const { return TintFor(IsInteractable()); }
    // The same, given whether the button accepts touches now.
    Color TintFor(bool interactableNow) const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnDisable() override;

    void DumpObjectFields(DumpWriter& out) const override;

private:
    bool pressed_ = false;
};

}  // namespace engine

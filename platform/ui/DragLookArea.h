#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Vector2.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// The part of the screen that turns the view when dragged (the gameplay camera's drag area).
// While the pointer that pressed it drags, its movement feeds the look axes (source Game),
// in the units the pointer feeds them; they go back to 0 in the frame after the drag stops.
// A camera that reads its axes from the controls (Input::GetAxisFromControls) then turns for
// this area, the mouse look and the right stick, but not for a drag of the movement stick.
// Scaled to zero (as attacks do while they aim) it takes no touches.
class DragLookArea : public Component, public PointerHandler {
public:
    std::string horizontalAxisName = "Mouse X";
    std::string verticalAxisName = "Mouse Y";
    float sensitivity = 1.0f;

    bool dragging() const { return dragging_; }

    FramePhase framePhase() const override { return FramePhase::Interface; }
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    void Feed(Vector2 value);

    Vector2 moved_;  // pixels dragged since the last frame
    bool dragging_ = false;
    bool fed_ = false;  // the axes hold a value that must go back to 0
};

}  // namespace engine

#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// The on-screen movement stick. While the pointer that pressed it drags, the direction from
// the stick's centre (1 at the edge of its rectangle times handleRange, never longer than 1)
// feeds the input axes horizontalAxisName and verticalAxisName and moves the handle; on
// release, when it becomes unusable and when it leaves play, both axes and the handle go
// back to 0. An unusable stick takes touches but does nothing with them.
class Joystick : public Component, public PointerHandler {
public:
    bool usable = true;
    Ref<RectTransform> handle;  // the knob, a child of the stick
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    // The stick's anchored positions for the left-handed and the right-handed layouts.
    Vector2 leftStartPosition;
    Vector2 rightStartPosition;

    Vector2 direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool dragging() const { return dragging_; }

    void SetLeftStartPosition();
    void SetRightStartPosition();

    FramePhase framePhase() const override { return FramePhase::Interface; }
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    void Follow(Vector2 screenPosition);
    void Feed(Vector2 value);
    void Recentre();

    Vector2 direction_;
    bool dragging_ = false;
};

}  // namespace engine

#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// An on-screen hold button of the hover-vehicle controls. The pointer going down on it sets
// pressed and coming up clears it; value rises by sensitivity per second of game time while
// pressed and falls as fast while released, within [0, 1].
class HoverControlButton : public Component, public PointerHandler {
public:
    bool pressed = false;
    float value = 0.0f;
    float sensitivity = 3.0f;

    FramePhase framePhase() const override { return FramePhase::Interface; }
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
};

}  // namespace engine

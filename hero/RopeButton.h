#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/PointerHandler.h"

namespace game {

class Player;

// A press-and-hold control that drives the rope's flight flag directly: down sets it, up
// clears it. It starts no throw.
class RopeButton : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<Player> CameraRaycast;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
};

}  // namespace game

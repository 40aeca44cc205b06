#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// On the kidnapper's car of the chase: while the car is in play the HUD shows its health bar,
// which the hover car's rams wear down (HoverCar).
class KidnapperTarget : public engine::Component {
public:
    engine::Ref<engine::GameObject> healthBar;  // the HUD panel around the bar

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

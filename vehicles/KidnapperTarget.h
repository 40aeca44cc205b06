#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// On the kidnapper's car of the chase: while the car is in play the HUD shows its health bar,
// which the hover car's rams wear down (HoverCar). Several missions have such a car; the one
// that comes into play is the one every hover car rams and smokes.
class KidnapperTarget : public engine::Component {
public:
    engine::Ref<engine::GameObject> healthBar;  // the HUD panel around the bar
    engine::Ref<engine::GameObject> smoke;      // its own smoke, shown once badly hurt

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

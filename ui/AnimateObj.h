#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// A blinking decoration on the results panels: two objects take turns every 0.3 s, and an
// optional close button appears after 1.5 s.
class AnimateObj : public engine::Component {
public:
    engine::Ref<engine::GameObject> obj1;
    engine::Ref<engine::GameObject> obj2;
    engine::Ref<engine::GameObject> CloseBtn;  // may be empty

    AnimateObj();

    void OnEnable() override;
    void OnDisable() override;

    void CloseBtnOn();
    void Count1();
    void Count2();
};

}  // namespace game

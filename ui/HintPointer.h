#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// A hint's pointing hand that lives beside the control it points at (so it follows the
// control wherever the layout puts it) but shows only while the hint itself shows.
class HintPointer : public engine::Component {
public:
    engine::Ref<engine::GameObject> pointer;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

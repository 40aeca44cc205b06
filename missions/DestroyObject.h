#pragma once

#include "platform/runtime/Component.h"

namespace game {

// Removes its scene object a set number of seconds after it starts.
class DestroyObject : public engine::Component {
public:
    int WaitTimeBeforeDestroy = 0;  // seconds

    DestroyObject();

    void Start() override;

    void DestroyThis();
};

}  // namespace game

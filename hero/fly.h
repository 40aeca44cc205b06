#pragma once

#include "platform/runtime/Component.h"

namespace game {

// A constant mover: 0.4 units a frame along its own backward axis, so its speed follows the
// frame rate.
class fly : public engine::Component {
public:
    void Update() override;
};

}  // namespace game

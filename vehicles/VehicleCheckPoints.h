#pragma once

#include "platform/runtime/Component.h"

namespace game {

// On a rideable vehicle beside its CollectCoins: at the start of a career mission it loads
// the mission's checkpoints into the collector, the way the director does for the six
// vehicles it keeps, so any vehicle the hero rides counts the checkpoints it passes.
class VehicleCheckPoints : public engine::Component {
public:
    VehicleCheckPoints();

    void Start() override;
    void Load();
};

}  // namespace game

#pragma once

#include "platform/runtime/Component.h"

namespace game {

// The boot scene's only job: open the first real scene as soon as it starts.
class LoadTest : public engine::Component {
public:
    void Start() override;
};

}  // namespace game

#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Shows the selected hero on a vehicle that a mission prepares in advance.
class HoverReadyChar : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> AllChars;  // one model per hero, in order

    void Start() override;
};

}  // namespace game

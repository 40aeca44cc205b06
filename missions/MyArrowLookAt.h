#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps its object facing a chosen transform (the tutorial's pointer arrow).
class MyArrowLookAt : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;

    void Update() override;
};

}  // namespace game

#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// A burning spot that the ice attack puts out; every fire put out counts one for the mission.
class StopFire : public engine::Component {
public:
    engine::Ref<engine::GameObject> fire;
    engine::Ref<engine::GameObject> smoke;

    StopFire();

    void SetSmoke();
    void CheckLevel();
};

}  // namespace game

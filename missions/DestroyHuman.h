#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// On a person the eye fire can burn: the person is replaced by a burnt body and counts once.
class DestroyHuman : public engine::Component {
public:
    bool IsFired = false;
    std::string FiredBody;  // name of the burnt body's template in the runtime's Resources
    engine::Ref<engine::GameObject> FiredBodyInstance;  // the copy placed

    DestroyHuman();

    void FireHuman();
    void CheckLevelNew();
    void CheckLevel();
};

}  // namespace game

#pragma once

#include "platform/runtime/Component.h"

namespace game {

// On a person the hero knocks out with punches; the scene's knock-out or death event calls
// its operations to count the person and remove the body.
class CheckLevelOnPunchingMission : public engine::Component {
public:
    CheckLevelOnPunchingMission();

    void ChecKLevel();
    void OnlyChecKLevel();
    void DestroyMan();
    void DestroyNow();
};

}  // namespace game

#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The parts of a parked hoverboard, on its boarding zone; they are copied into the rider of
// the selected hero when the hero walks into the zone. No behaviour.
class HoverBoardHelper : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef HoverBody;                           // the board's body, which leans
    ObjectRef PlayerStandingPositionOnHoverBoard;  // where the rider stands
    ObjectRef PlayerExitPosition;                  // where the rider steps off to
    ObjectRef Trails;                              // trail effect behind the board
    ObjectRef Effect;                              // ice-throw effect on the board
    ObjectRef hoverBody;  // the board as a whole; becomes HoverBoard of the director
    ObjectRef hovericon;  // marker of a parked board
};

}  // namespace game

#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The parts of a parked hover bike, on its boarding zone; copied into the selected hero's
// bike rider on contact. No behaviour.
class HoverBikeHelper : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef PlayerSittingPositionOnHoverBike;  // the seat
    ObjectRef PlayerGetOnBikePosition;           // where the rider mounts
    ObjectRef PlayerExitPosition;                // where the rider steps off to
    ObjectRef snowBeam;                          // the bike's freeze beam
    ObjectRef hoverBody;  // the bike as a whole; becomes HoverBike of the director
    ObjectRef hovericon;  // marker of a parked bike
};

}  // namespace game

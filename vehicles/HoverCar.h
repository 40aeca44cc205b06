#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The parts of a parked hover car, on its boarding zone (copied into the selected hero's
// driver on contact), and the kidnapper chase: ramming the kidnapper's car wears its health
// bar down until it stops.
class HoverCar : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    ObjectRef PlayerGetInCarPosition;                // the door
    ObjectRef PlayerDrivingPositionOnCar;            // the driver's seat
    ObjectRef snowBeam;                              // the car's freeze beam
    engine::Ref<engine::Animator> HoverCarAnimator;  // "Driving" while the door sequence plays
    ObjectRef hoverBody;         // the car as a whole; becomes HoverCar of the director
    ObjectRef carDoorIndicator;  // door marker, hidden while the hero stands in the zone
    ObjectRef hovericon;         // marker of a parked car
    ObjectRef KidnapperCar;      // the car to catch in the chase mission
    engine::Ref<engine::Image> KidnapperCarHealth;  // its health bar, a fill from 0 to 1
    ObjectRef Smoke;                                // shown on the damaged kidnapper car

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game

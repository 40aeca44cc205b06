#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class Animator;
class GameObject;
class HoverControlButton;
class Rigidbody;
}  // namespace engine

namespace game {

// The hero's driver in the hover car: getting in through the door, the seat, the snow beam
// switch and getting out. The steering is the hover-vehicle kit's own.
class HoverCarPlayer : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static HoverCarPlayer* Instance;  // the driver created last

    // The current car's parts, copied on contact.
    ObjectRef PlayerGetInCarPosition, PlayerDrivingPositionOnCar, SnowBeam;
    engine::Ref<engine::Animator> HoverCarAnimator;
    ObjectRef hovericon;
    ObjectRef HoverControls;                           // shown once seated
    ObjectRef PlayerControls;                          // shown after getting out
    engine::Ref<engine::Animator> PlayerAnimator;      // "DriveCar" while in the car
    engine::Ref<engine::Rigidbody> HoverCarRigidBody;  // kinematic while getting out
    bool IsExitButtonClick = false;                    // walking from the seat to the door
    // The HUD's hold buttons the driver lends the car it gets into (scene values).
    engine::Ref<engine::HoverControlButton> Gas, Reverse, Left, Right;

    HoverCarPlayer();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void DriveHoverCar();
    void GetOutFromCar();
    void FireSnowBeam();
    void StopSnowBeam();
    void StartDriving();
    void MoveToDoorPosition();
    void SetPlayerPosition();

    // In the car or getting in, until out again.
    bool mounted() const { return mounted_; }

    const char* StateName() const override;
    void DumpState(engine::DumpWriter& out) const override;

private:
    bool mounted_ = false;
    bool exiting_ = false;  // GetOutFromCar ran; the door sequence and the walk are under way
    ObjectRef exitSpot_;    // where the walk from the seat ends, in the world
};

}  // namespace game

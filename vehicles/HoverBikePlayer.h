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

// The hero's rider on the hover bike: getting on and off, the seat and the lean with the
// steering, and the snow beam switch. The bike rides on by itself while the rider sits (the
// hover kit's cruise); left and right steer it, the reverse button brakes.
class HoverBikePlayer : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static HoverBikePlayer* Instance;  // the bike rider created last

    // The current bike's parts, copied on contact.
    ObjectRef PlayerSittingPositionOnHoverBike, PlayerGetOnBikePosition, PlayerExitPosition,
        SnowBeam, hovericon;
    ObjectRef HoverControls;                            // shown after getting on
    ObjectRef PlayerControls;                           // shown after getting off
    engine::Ref<engine::Animator> PlayerAnimator;       // "HoverLeft", "HoverRight", "Jump", "Exit"
    engine::Ref<engine::Rigidbody> HoverBikeRigidbody;  // kinematic while mounting
    engine::Ref<engine::HoverControlButton> Left, Right;
    engine::Ref<engine::HoverControlButton> Reverse;  // brakes the bike (the HUD's back button)
    bool IsInDrivingPosition = false;                 // seated; leans with the steering
    bool CanThrowIce = false;  // set on each activation; nothing else reads it

    HoverBikePlayer();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    void DriveHoverBike();
    void ExitHoverBike();
    void FireSnowBeam();
    void StopSnowBeam();
    void StartDriving();

    engine::Routine StartExit();

    // On the bike or on the way on, until stepped off.
    bool mounted() const { return mounted_; }

    const char* StateName() const override;
    void DumpState(engine::DumpWriter& out) const override;

private:
    // Tells the bike's hover kit whether to ride on by itself.
    void Cruise(bool on);

    bool mounted_ = false;
    bool exiting_ = false;  // the dismount is under way: the rider walks to exitSpot_
    ObjectRef exitSpot_;
};

}  // namespace game

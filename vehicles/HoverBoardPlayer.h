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

// The hero's rider on the hoverboard: jumping on and off, the lean and animation with the
// four controls, and the ice throw from the board.
class HoverBoardPlayer : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static HoverBoardPlayer* Instance;  // the rider created last

    // The current board's parts, copied on contact.
    ObjectRef HoverBody, PlayerStandingPositionOnHoverBoard, PlayerExitPosition, Trails, Effect,
        hovericon;
    ObjectRef PlayerExitPositionTemp;     // target of the step-off movement
    ObjectRef HoverControls;              // the board's control panel
    ObjectRef PlayerControls;             // the hero's control panel
    float HoverBodyRotationSpeed = 0.0f;  // rate of the board's lean (scene value)
    engine::Ref<engine::Animator> PlayerAnimator;
    engine::Ref<engine::Rigidbody> HoverBoardRigidbody;  // kinematic while stepping off
    engine::Ref<engine::HoverControlButton> Gas, Reverse, Left, Right;
    bool IsInDrivingPosition = false;  // standing on the board; the controls act
    bool IsJump = false;               // moving onto the board
    bool IsExit = false;               // moving off the board
    bool CanThrowIce = false;          // a new ice throw is allowed

    HoverBoardPlayer();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void DriveHoverBoard();
    void ExitHoverBoard();
    void ThrowIce();
    void StartJump();
    void StartExit();
    void ShowIceEffect();
    void HitRaycast();
    void DisableIceEffect();

    engine::Routine DisableIceThrowAnimation();

    // On the board or on the way on, until stepped off.
    bool mounted() const { return mounted_; }

    const char* StateName() const override;
    void DumpState(engine::DumpWriter& out) const override;

private:
    void Ride(float dt);
    void StandOnBoard();
    // Lends the board the HUD's hold buttons and finds its body.
    void TakeBoard();

    bool mounted_ = false;
    bool exiting_ = false;  // ExitHoverBoard ran; the step-off is under way
    ObjectRef exitSpot_;    // where the rider steps off to, in the world
};

}  // namespace game

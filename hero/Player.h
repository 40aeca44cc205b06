#pragma once

#include "platform/physics/LayerMask.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class Joystick;
class LineRenderer;
class ThirdPersonController;
}  // namespace engine

namespace game {

class GlacivarPlayer;

// The rope, on the gameplay camera the player aims with: a throw shoots a spiral rope where
// the camera looks; on a surface the hero flies along the rope to the hit point, on a car or a
// helicopter the rope yanks the vehicle towards the hero instead.
class Player : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static Player* Instance;  // the rope component of the scene

    // The hero's parts, taken from the hero component 0.2 s after creation.
    ObjectRef HeroPlayer;      // the hero that flies
    ObjectRef SpiralParent;    // anchor where the spiral rope rests
    ObjectRef RopeSpiral;      // the spiral visual launched and stretched during a throw
    ObjectRef LineStartPoint;  // hand end of the straight rope
    engine::Ref<engine::Animator> PlayerAnimator;  // gets "ThrowRope" and "CanFly"

    engine::Ref<engine::LineRenderer> Rope;  // point 0 at the hand, point 1 at the attach point
    ObjectRef SpeedEffect;                   // shown while flying
    engine::Ref<engine::Joystick> joyStick;  // made unusable while flying
    engine::LayerMask ropeLayerMask;         // what the rope ray can hit
    float MaximumDistanceToSetRope = 0.0f;   // length of the rope ray (scene value)
    float Force = 0.0f;                      // flying speed, units per second (scene value)

    engine::Vector3 BuildingTargetPosition;   // attach point of the current flight
    float Distance = 0.0f;                    // hero to attach point after the step's move
    engine::Quaternion CameraTargetRotation;  // facing taken on arrival
    bool SetRope = false;                     // a flight is in progress
    bool IsInFlying = false;                  // joystick unusable, ice throw refused
    bool CanThrowRope = false;                // the spiral rope is out and stretching
    bool RopeButtonCanClick = false;          // a new throw is allowed
    bool PlayerGroundStatus = false;          // the grounded flag sampled at the throw request
    bool RopeThrowOneTime = false;            // the melee input was switched off in this scene

    Player();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ThrowRope();
    void ResetRope();
    void HideSpiralRope();
    void StartExplosion();
    void EnableRopeThrow();
    void DisableRopeThrow();
    void GetPlayer();

    engine::Routine GenerateRope();
    engine::Routine ResetPlayerAnimation();

    const char* StateName() const override { return "Player"; }
    void DumpState(engine::DumpWriter& out) const override;

private:
    // What a rope that hit something does, by the tag of the collider it hit.
    enum class HitAction {
        FlyClimbing,
        FlyProps,
        FlyFree,
        YankCar,
        YankGangsterCar,
        YankHelicopter
    };

    engine::ThirdPersonController* Kit() const;
    GlacivarPlayer* Hero() const;
    void StopHero();  // both components of the hero's movement input to 0
    void Fly(const engine::Vector3& point, bool flyingState);
    bool Yank(HitAction action, engine::GameObject* target, const engine::Vector3& point);
    void Arrive();
    void ClearRope();
    void SetRopeLine(const engine::Vector3& from, const engine::Vector3& to);
    void ShowFlightEffects(bool on);

    bool throwUnderWay_ = false;  // a throw's routines are running
};

}  // namespace game

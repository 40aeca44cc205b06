#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Animator;
class GameObject;
class LineRenderer;
class ParticleSystem;
class ThirdPersonController;
}  // namespace engine

namespace game {

// The playable hero on foot. Walking, climbing, fighting, stamina and health come from the
// third-person controller kit on the same object; this adds the mission's checkpoints, the
// trigger contacts (vehicle zones, people to rescue, coins, checkpoints), the climbing state,
// the ground probe that ends a climb, and the two attacks: the ice throw and the eye fire.
class GlacivarPlayer : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static GlacivarPlayer* Instance;  // the active hero

    // Parts lent to the rope.
    ObjectRef SpiralParent, RopeSpiral, LineStartPoint;
    engine::Ref<engine::Animator> PlayerAnimator;

    engine::Ref<engine::ThirdPersonController> controller;  // the kit's controller on this object
    std::vector<ObjectRef> CheckPoints;                     // the mission's checkpoints, in order
    int TotalCheckPoints = 0;
    int CurrentCheckPoint = 0;  // next to reach; TotalCheckPoints once all are reached
    ObjectRef Girl, Man;        // the carried person; the active one is being carried
    bool IsInclimb = false;     // hangs on a wall
    bool CanThrowFire = false;  // the eye-fire beam may start (stamina left)
    engine::Ref<engine::ParticleSystem> CoinParticle;  // played when a coin is collected

    // Ice throw.
    ObjectRef MainCamera;                     // aims the ice throw
    ObjectRef ThirdPersonCamera;              // aims the eye-fire beam
    ObjectRef DragCamera;                     // the camera-drag area, scaled to zero while aiming
    ObjectRef Effect;                         // the visible ice burst
    engine::Quaternion CameraTargetRotation;  // the aim taken at the start of an attack
    bool CanThrowIce = true;                  // a new ice throw is allowed
    bool IsThrowingSnow = false;              // an ice throw is being performed

    // Eye-fire beam.
    ObjectRef EyeFire;                              // the beam's visual
    ObjectRef RedFlare;                             // the glow at the beam's end
    engine::Ref<engine::LineRenderer> EyeFireLine;  // point 0 at the eyes, point 1 at the end
    ObjectRef EyeFireStartPoint, EyeFireEndPoint;
    bool IsSetEyeFire = false;  // the beam is on
    bool IsEyeFiring = false;   // mirrors IsSetEyeFire

    GlacivarPlayer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDestroy() override;

    void SetCheckPoints();
    void UpdateNextCheckPoints();
    void PlayerEnterClimb();
    void PlayerExitClimb();
    void CheckGroundDistance();
    void CheckStaminaStatus();
    void SetInstance();
    void StartExplosion();

    void SetIceEffect();
    void ShowIceEffect();
    void HitRaycast();
    void DisableIceEffect();
    void EnableEyeFire();
    void DisableEyeFire();
    void ThrowEyeFire();

    engine::Routine DisableIceThrowAnimation();

    // Only the active hero is listed: the four others wait switched off.
    const char* StateName() const override { return Instance == this ? "GlacivarPlayer" : nullptr; }
    void DumpState(engine::DumpWriter& out) const override;

private:
    void ReachCheckPoint(engine::GameObject& checkPoint);
    static void DrawBeam(engine::LineRenderer* beam, const engine::Vector3& from,
                         const engine::Vector3& to);
};

}  // namespace game

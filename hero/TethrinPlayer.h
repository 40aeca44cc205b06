#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"

namespace engine {
class GameObject;
class Joystick;
}  // namespace engine

namespace game {

// A reduced second hero component: checkpoints, a plain ice throw aimed from the third-person
// camera, the eye-fire switch without a beam, and a few contacts of its own (water, cars).
// It has no per-frame tick and none of the rope's parts.
class TethrinPlayer : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static TethrinPlayer* Instance;

    std::vector<ObjectRef> CheckPoints;
    int TotalCheckPoints = 0;
    int CurrentCheckPoint = 0;
    bool IsInclimb = false;
    bool CanThrowFire = false;

    ObjectRef DragCamera;
    ObjectRef ThirdPersonCamera;  // aims the ice throw and its ray
    ObjectRef Effect;
    engine::Quaternion CameraTargetRotation;
    bool CanThrowIce = true;
    ObjectRef EyeFire;
    bool IsSetEyeFire = false;
    ObjectRef RedFlare;
    bool IsEyeFiring = false;

    // Kept for the scene; no code reads them.
    engine::Ref<engine::Component> TP_Input;  // the controller kit's input component
    engine::Ref<engine::Joystick> JoyStick;
    bool CanReduceStamina = false;

    TethrinPlayer();

    void Awake() override;
    void Start() override;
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

    engine::Routine DisableIceThrowAnimation();
};

}  // namespace game

#pragma once

#include <vector>

#include "hero/ControllerStats.h"
#include "platform/physics/LayerMask.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// The body of the compact third-person controller: it moves a character with a physics body
// along its own forward direction, turns it towards the movement input and feeds the
// animation. InputHandler drives it; it has no engine ticks of its own.
class StateManager : public engine::Component {
public:
    struct ControllerStates {
        bool onGround = false;  // the only flag code writes
        bool isAiming = false;
        bool isCrouching = false;
        bool isRunning = false;
        bool isInteraction = false;
    };
    struct InputVariables {
        float horizontal = 0.0f;
        float vertical = 0.0f;
        float moveAmount = 0.0f;        // 0..1
        engine::Vector3 moveDirection;  // unit, relative to the camera rig
        engine::Vector3 aimPosition;
    };
    enum class CharState { normal = 0, onAir = 1, cover = 2, vaulting = 3 };

    ControllerStats stats;
    ControllerStates states;
    InputVariables inp;
    engine::Ref<engine::Animator> anim;           // found on the model
    engine::Ref<engine::GameObject> activeModel;  // the character's model
    engine::Ref<engine::Rigidbody> rigid;         // the character's own body
    engine::Ref<engine::Collider> controllerCollider;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;  // the model's limbs
    std::vector<engine::Ref<engine::Rigidbody>> ragdollRigids;
    engine::LayerMask ignoreLayers;              // all but the player's layer
    engine::LayerMask ignoreForGroundLayers;     // all but the player's and its ground helpers'
    engine::Ref<engine::GameObject> mtransform;  // the character's own placement
    CharState curState = CharState::normal;      // chosen in the scene
    float delta = 0.0f;                          // time step of the current tick

    void Init();
    void FixedTick(float d);
    void Tick(float d);
    bool OnGround();
    void SetupAnimator();
    void SetupRagdoll();
    void MovementNormal();
    void RotationNormal();
    void HandleAnimationNormal();
    void MovementAiming();

private:
    // The character's placement: mtransform, or the object itself before Init.
    engine::Transform* placement() const;
};

}  // namespace game

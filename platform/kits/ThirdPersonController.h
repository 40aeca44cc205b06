#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Animator;
class CharacterController;
class GameObject;
class Rigidbody;
class Transform;

// The hero on foot: walks and sprints on its CharacterController relative to a camera, jumps,
// falls, and keeps its stamina and health.
//
// Each frame, unless lockMovement is set, the "Horizontal" and "Vertical" axes are copied
// into input (x sideways, y forward) and the "Sprint" and "Jump" buttons are read. While
// isStrafing the character keeps facing the camera's way instead of turning to where it
// walks. Stamina drains while sprinting and while strafing (the aiming and power stance) and
// refills after a short rest. Health reaching 0 kills: the "Death" animation plays, control
// stops and onDead runs once. isGrounded is refreshed by every move; setting it from outside
// (a rope flight) makes the next frame treat the character as standing, without gravity.
// A Rigidbody on the same object only serves as a hold switch: while it is kinematic the
// character hangs still; otherwise the controller keeps the body from moving on its own.
class ThirdPersonController : public Component {
public:
    ThirdPersonController();

    // Movement.
    float walkSpeed = 3.0f;  // units per second
    float sprintSpeed = 6.0f;
    float rotationSpeed = 720.0f;  // degrees per second
    float jumpHeight = 1.2f;
    float gravity = 9.81f;
    Ref<GameObject> cameraObject;  // movement is relative to it (the main camera if unset)

    Vector2 input;  // x sideways, y forward, each -1..1
    bool lockMovement = false;
    bool sprintInput = false;
    bool isStrafing = false;
    bool isGrounded = false;
    bool isClimbing = false;  // a climb action moves the character instead

    // Stamina.
    float maxStamina = 100.0f;
    float sprintStaminaCost = 15.0f;  // per second
    float strafeStaminaCost = 10.0f;  // per second
    float jumpStaminaCost = 10.0f;
    float staminaRecovery = 20.0f;  // per second
    float staminaRecoveryDelay = 1.0f;

    // Health.
    float maxHealth = 100.0f;
    UiEvent<> onDead;

    float currentStamina() const { return stamina_; }
    void ReduceStamina(float amount);
    float currentHealth() const { return health_; }
    // Sets the health (clamped to 0..maxHealth); 0 kills.
    void SetHealth(float value);
    void TakeDamage(float amount);
    bool isDead() const { return dead_; }
    // Back on its feet after a death: full health, control again and the animator in its
    // starting state; onDead can run again at the next death. Nothing happens while alive.
    void Revive();

    bool isSprinting() const { return sprinting_; }
    bool isJumping() const { return jumping_; }
    float verticalSpeed() const { return verticalSpeed_; }
    // Starts a jump when standing and alive.
    void Jump();
    // Cancels the fall speed (grabbing a wall, landing from a flight).
    void StopFalling() { verticalSpeed_ = 0.0f; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ReadInput();
    const Transform* View() const;
    Vector3 MoveDirection() const;
    void Turn(const Vector3& direction, float dt);
    void UpdateStamina(bool moving, float dt);
    void Die();
    // True while a kinematic body holds the character in place.
    bool Held();
    void Animate(float dt);

    CharacterController* controller_ = nullptr;
    Rigidbody* body_ = nullptr;
    Animator* animator_ = nullptr;
    float stamina_ = 0.0f;
    float health_ = 0.0f;
    float restTimer_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    bool sprinting_ = false;
    bool jumping_ = false;
    bool dead_ = false;
    bool touched_ = false;  // stamina or health was set before the first frame
};

}  // namespace engine

/*
 * Turns player input into movement, stamina use and animator parameters. Update runs the chain in
 * a fixed order: input, camera-relative direction, the sprint decision, stamina, turning, vertical
 * speed and one controller Move, after which isGrounded is refreshed for the next frame. Jump,
 * SetHealth and ReduceStamina can also be called from outside; they share verticalSpeed_, dead_
 * and restTimer_ with Update, which acts on them when it next runs.
 */
#include "platform/kits/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {
namespace {

// Standing, the character is pressed onto the ground so that slopes and steps keep it there.
constexpr float kGroundStickSpeed = 2.0f;

Vector3 Flat(const Vector3& v) {
    const Vector3 f{v.x, 0.0f, v.z};
    const float m = f.magnitude();
    return m > 1e-4f ? f / m : Vector3{};
}

}  // namespace

ThirdPersonController::ThirdPersonController() : stamina_(maxStamina), health_(maxHealth) {
    Bind("Jump", &ThirdPersonController::Jump);
}

void ThirdPersonController::Awake() {
    controller_ = GetComponent<CharacterController>();
    body_ = GetComponent<Rigidbody>();
    if (body_ != nullptr) {
        body_->useGravity = false;  // the controller does the falling
    }
    animator_ = GetComponentInChildren<Animator>(true);
}

// Reads the maxima again because they may have changed since the constructor copied their
// defaults; values already set through ReduceStamina or SetHealth are kept.
void ThirdPersonController::Start() {
    if (!touched_) {
        stamina_ = maxStamina;
        health_ = maxHealth;
    }
}

void ThirdPersonController::ReduceStamina(float amount) {
    touched_ = true;
    stamina_ = Mathf::Clamp(stamina_ - amount, 0.0f, maxStamina);
    restTimer_ = staminaRecoveryDelay;
}

void ThirdPersonController::SetHealth(float value) {
    touched_ = true;
    // Ignoring calls after death keeps onDead from running twice and leaves Revive as the way
    // back; a NaN or infinite value is dropped before it reaches health_.
    if (dead_ || !std::isfinite(value)) {
        return;
    }
    health_ = Mathf::Clamp(value, 0.0f, maxHealth);
    if (health_ <= 0.0f) {
        Die();
    }
}

void ThirdPersonController::TakeDamage(float amount) {
    if (amount > 0.0f) {
        SetHealth(health_ - amount);
    }
}

void ThirdPersonController::Die() {
    // Set first, so a SetHealth or TakeDamage call from an onDead listener returns without a
    // second death. verticalSpeed_ is left alone: a character killed in mid-air goes on falling.
    dead_ = true;
    input = {};
    sprinting_ = false;
    if (animator_ != nullptr) {
        animator_->SetBool("isDead", true);
        animator_->SetTrigger("Death");
        animator_->Play("Death");
    }
    // Last, so a listener may call Revive without the rest of this method undoing it.
    onDead.Invoke();
}

void ThirdPersonController::Revive() {
    if (!dead_) {
        return;
    }
    dead_ = false;
    touched_ = true;
    health_ = maxHealth;
    input = {};
    verticalSpeed_ = 0.0f;
    jumping_ = false;
    if (animator_ != nullptr) {
        animator_->SetBool("isDead", false);
        animator_->ResetTrigger("Death");
        const std::shared_ptr<const AnimatorController>& states = animator_->controller();
        if (states != nullptr && states->defaultState >= 0 &&
            static_cast<size_t>(states->defaultState) < states->states().size()) {
            animator_->Play(states->states()[static_cast<size_t>(states->defaultState)].name);
        }
    }
}

void ThirdPersonController::Jump() {
    if (dead_ || isClimbing || !isGrounded) {
        return;
    }
    // Launch speed that gravity uses up at jumpHeight: with the defaults, sqrt(2 * 9.81 * 1.2) is
    // about 4.85 units per second.
    verticalSpeed_ = std::sqrt(2.0f * gravity * jumpHeight);
    isGrounded = false;
    jumping_ = true;
    ReduceStamina(jumpStaminaCost);
    if (animator_ != nullptr) {
        animator_->SetTrigger("Jump");
    }
}

void ThirdPersonController::ReadInput() {
    const Input* in = runtime().FindService<Input>();
    // While locked, input and sprintInput keep their last values and Update still uses them, so a
    // script can steer through them and a walk in progress goes on until they are cleared.
    if (lockMovement || in == nullptr) {
        return;
    }
    input = {in->GetAxis("Horizontal"), in->GetAxis("Vertical")};
    sprintInput = in->GetButton("Sprint");
    if (in->GetButtonDown("Jump")) {
        Jump();
    }
}

const Transform* ThirdPersonController::View() const {
    if (const GameObject* o = cameraObject.get()) {
        return o->transform();
    }
    const Camera* main = Camera::main(runtime());
    return main != nullptr ? main->transform() : nullptr;
}

// Maps input onto the view's flat axes, or onto the world axes without a camera or when it looks
// straight up or down. Clamping cuts a diagonal (1, 1) from 1.41 to 1, while a half-pushed stick
// still walks slower.
Vector3 ThirdPersonController::MoveDirection() const {
    Vector3 forward = Vector3::forward();
    Vector3 right = Vector3::right();
    const Transform* view = View();
    if (view != nullptr) {
        const Vector3 f = Flat(view->forward());
        if (f.sqrMagnitude() > 0.0f) {
            forward = f;
            right = Vector3::Cross(Vector3::up(), f);
        }
    }
    return Vector3::ClampMagnitude(right * input.x + forward * input.y, 1.0f);
}

void ThirdPersonController::Turn(const Vector3& direction, float dt) {
    Vector3 facing = direction;
    if (isStrafing) {
        const Transform* view = View();
        facing = view != nullptr ? Flat(view->forward()) : Vector3{};
    }
    if (facing.sqrMagnitude() < 1e-6f) {
        return;
    }
    Transform* t = transform();
    t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(facing),
                                             rotationSpeed * dt));
}

// Costs add up: sprinting while strafing with the defaults drains 15 + 10 = 25 per second. Each
// draining frame restarts the rest delay, and refilling begins the frame after it has run out.
void ThirdPersonController::UpdateStamina(bool moving, float dt) {
    const float cost = (sprinting_ && moving ? sprintStaminaCost : 0.0f) +
                       (isStrafing && !dead_ ? strafeStaminaCost : 0.0f);
    if (cost > 0.0f) {
        stamina_ = std::max(0.0f, stamina_ - cost * dt);
        restTimer_ = staminaRecoveryDelay;
        return;
    }
    if (restTimer_ > 0.0f) {
        restTimer_ -= dt;
        return;
    }
    stamina_ = std::min(maxStamina, stamina_ + staminaRecovery * dt);
}

void ThirdPersonController::Update() {
    const float dt = runtime().time().deltaTime;
    if (!dead_) {
        ReadInput();
    }
    const Vector3 direction = dead_ ? Vector3{} : MoveDirection();
    const bool moving = direction.sqrMagnitude() > 1e-4f;
    // Uses the stamina left by the previous frame, and must come before UpdateStamina, which
    // charges for sprinting_.
    sprinting_ = !dead_ && sprintInput && moving && stamina_ > 0.0f && !isClimbing;
    UpdateStamina(moving, dt);
    // Held comes last because it has side effects on the fall speed and the body. Stamina and the
    // animator are still updated on this path.
    if (isClimbing || controller_ == nullptr || dt <= 0.0f || Held()) {
        Animate(dt);
        return;
    }
    Turn(direction, dt);

    // A positive speed means a jump is rising; it must take the gravity branch even if the
    // controller still reports ground, or the launch speed would be overwritten.
    if (isGrounded && verticalSpeed_ <= 0.0f) {
        // Held up from outside (no ground under the capsule): no fall, no pull down.
        verticalSpeed_ = controller_->isGrounded() ? -kGroundStickSpeed : 0.0f;
    } else {
        verticalSpeed_ -= gravity * dt;
    }
    const float speed = sprinting_ ? sprintSpeed : walkSpeed;
    const CollisionFlags flags =
        controller_->Move(direction * (speed * dt) + Vector3::up() * (verticalSpeed_ * dt));
    // Hitting a ceiling ends the rise at once; otherwise the character would hang there until
    // gravity used up the speed.
    if (HasFlag(flags, CollisionFlags::Above) && verticalSpeed_ > 0.0f) {
        verticalSpeed_ = 0.0f;
    }
    isGrounded = controller_->isGrounded();
    if (isGrounded && verticalSpeed_ <= 0.0f) {
        jumping_ = false;
    }
    Animate(dt);
}

bool ThirdPersonController::Held() {
    if (body_ == nullptr) {
        return false;
    }
    if (body_->isKinematic) {
        verticalSpeed_ = 0.0f;
        return true;
    }
    body_->SetVelocity({});
    body_->SetAngularVelocity({});
    return false;
}

void ThirdPersonController::Animate(float dt) {
    if (animator_ == nullptr) {
        return;
    }
    animator_->SetFloat("InputHorizontal", input.x, 0.1f, dt);
    animator_->SetFloat("InputVertical", input.y, 0.1f, dt);
    animator_->SetFloat("InputMagnitude", std::min(1.0f, input.magnitude()), 0.1f, dt);
    animator_->SetBool("IsGrounded", isGrounded);
    animator_->SetBool("IsStrafing", isStrafing);
    animator_->SetBool("IsSprinting", sprinting_);
    animator_->SetBool("IsClimbing", isClimbing);
}

}  // namespace engine

/*
 * Moves, turns and animates a character from the input values and flags stored on it. Init has to
 * run first, because it finds the body and model that the other methods use. FixedTick then probes
 * the ground, sets the velocity and turns the character, while Tick probes again and feeds the
 * animator. Both act according to curState, which this code reads but does not change. A missing
 * body or animator is logged in Init, and the steps that need it are skipped later.
 */
#include "hero/StateManager.h"

#include "core/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"

namespace game {
namespace {

constexpr float kStandingDrag = 4.0f;  // stops the character when there is no input
// Compared with moveAmount, so input of 0.05 or less counts as standing when the drag is chosen.
constexpr float kMoveThreshold = 0.05f;
constexpr float kAngularDrag = 999.0f;
constexpr float kAnimationDamp = 0.15f;  // seconds
// The ground probe starts inside the character's own collider (which a ray starting inside
// does not hit) and reaches a little below the feet, so a character on a slope or a step
// down stays snapped to the ground while one in the air is left alone.
constexpr float kGroundProbeHeight = 0.6f;
constexpr float kGroundProbeBelowFeet = 0.3f;

}  // namespace

// The order matters: SetupRagdoll searches the model that SetupAnimator finds, and it compares
// each limb with rigid, which must already be set. The ragdoll lists are appended to and not
// cleared, so this should run once per character.
void StateManager::Init() {
    // 1.
    SetupAnimator();
    // 2.
    rigid = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.get()) {
        body->isKinematic = false;
        body->drag = kStandingDrag;
        body->angularDrag = kAngularDrag;
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    } else {
        engine::Log::Warning("HERO", "'" + gameObject()->name + "' has no body to move");
    }
    controllerCollider = GetComponent<engine::Collider>();
    // 3.
    SetupRagdoll();
    // 4.
    ignoreLayers = ~engine::LayerMask::Layer(layers::Player);
    ignoreForGroundLayers = ~(engine::LayerMask::Layer(layers::Player) |
                              engine::LayerMask::Layer(layers::PlayerGround));
    // The character's own placement, unless the scene named another.
    if (!mtransform) {
        mtransform = gameObject();
    }
}

void StateManager::SetupAnimator() {
    // Without a model from the scene, the first direct child with an animator on it or below it
    // wins, and this replaces any animator already set.
    if (!activeModel) {
        for (engine::Transform* child : transform()->children()) {
            if (auto* found = child->gameObject()->GetComponentInChildren<engine::Animator>()) {
                anim = found;
                activeModel = found->gameObject();
                break;
            }
        }
    }
    // With a model given, the animator is looked for on that very object, not on its children.
    if (!anim && activeModel) {
        anim = activeModel->GetComponent<engine::Animator>();
    }
    if (engine::Animator* animator = anim.get()) {
        animator->applyRootMotion = false;
    } else {
        engine::Log::Warning("HERO", "'" + gameObject()->name + "' has no animated model");
    }
}

void StateManager::SetupRagdoll() {
    if (!activeModel) {
        return;
    }
    for (engine::Rigidbody* limb : activeModel->GetComponentsInChildren<engine::Rigidbody>()) {
        // The search can return the character's own body when the model is the same object.
        // Treating it as a limb would make it kinematic, and the velocity set in MovementNormal
        // would no longer move it.
        if (limb == rigid.get()) {
            continue;
        }
        if (auto* collider = limb->GetComponent<engine::Collider>()) {
            collider->isTrigger = true;
            ragdollColliders.emplace_back(collider);
        }
        // A limb without a collider is still listed here, so the two ragdoll lists can differ in
        // length and must not be paired by index.
        ragdollRigids.emplace_back(limb);
        limb->isKinematic = true;
        limb->gameObject()->layer = layers::Ragdoll;
    }
}

// The step is stored first because RotationNormal reads it. While aiming, movement and rotation
// are both skipped, so drag and velocity keep whatever was last set.
void StateManager::FixedTick(float d) {
    delta = d;
    switch (curState) {
        case CharState::normal:
            states.onGround = OnGround();
            if (!states.isAiming) {
                MovementNormal();
                RotationNormal();
            }
            break;
        case CharState::onAir:
            if (rigid) {
                rigid->drag = 0.0f;
            }
            states.onGround = OnGround();
            break;
        case CharState::cover:
        case CharState::vaulting:
            break;
    }
}

void StateManager::Tick(float d) {
    delta = d;
    switch (curState) {
        case CharState::normal:
            states.onGround = OnGround();
            HandleAnimationNormal();
            break;
        case CharState::onAir:
            states.onGround = OnGround();
            break;
        case CharState::cover:
        case CharState::vaulting:
            break;
    }
}

// Solid ground only: the model's limbs are triggers and must not count as ground.
bool StateManager::OnGround() {
    // With the feet at height 2.0 the ray starts at 2.6 and is 0.9 long, so it ends at 1.7. Ground
    // at 1.8 is hit and the character is set down on it; ground at 1.6 is missed and the position
    // stays. Calling this therefore can move the character, it is not a pure test.
    engine::Transform* at = placement();
    const engine::Vector3 origin = at->position() + engine::Vector3::up() * kGroundProbeHeight;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(runtime(), origin, engine::Vector3::down(), hit,
                                 kGroundProbeHeight + kGroundProbeBelowFeet, ignoreForGroundLayers,
                                 engine::QueryTriggerInteraction::Ignore)) {
        at->SetPosition(hit.point);
        return true;
    }
    return false;
}

void StateManager::MovementNormal() {
    engine::Rigidbody* body = rigid.get();
    if (body == nullptr) {
        return;
    }
    // Drag would eat into the velocity set below, so it is zero while there is input and returns
    // when the input fades.
    body->drag = inp.moveAmount > kMoveThreshold ? 0.0f : kStandingDrag;
    float speed = states.isRunning ? stats.runSpeed : stats.walkSpeed;
    // Tested after running, so crouching wins when both flags are set.
    if (states.isCrouching) {
        speed = stats.crouchSpeed;
    }
    // The whole velocity is replaced, the vertical part too; the ground probe keeps the
    // character on the ground.
    body->SetVelocity(placement()->forward() * (speed * inp.moveAmount));
}

void StateManager::RotationNormal() {
    engine::Vector3 direction{inp.moveDirection.x, 0.0f, inp.moveDirection.z};
    // With no input there is no direction to look along, so the current facing becomes the target
    // and the character does not turn.
    if (direction == engine::Vector3::zero()) {
        direction = placement()->forward();
    }
    engine::Transform* at = placement();
    const engine::Quaternion target = engine::Quaternion::LookRotation(direction);
    // The last argument is the share of the remaining turn made in this step: a rotateSpeed of 8
    // with a step of 0.02 s covers 0.16 of it. The turn is quick at first and eases out near the
    // target.
    at->SetRotation(engine::Quaternion::Slerp(at->rotation(), target, stats.rotateSpeed * delta));
}

void StateManager::HandleAnimationNormal() {
    if (engine::Animator* animator = anim.get()) {
        animator->SetFloat("vertical", inp.moveAmount, kAnimationDamp, delta);
    }
}

engine::Transform* StateManager::placement() const {
    return mtransform ? mtransform->transform() : transform();
}

// Aiming moves nothing in this controller.
void StateManager::MovementAiming() {}

}  // namespace game

/*
 * Runs climbing as a two-state loop in Update. Off the wall, it counts down the regrab delay and
 * calls TryGrab while forward input is held; on it, one ray cast against the last wall normal
 * decides between moving along the surface, ClimbOver and ExitClimb. TryGrab sets climbing_ and
 * the character's climbing and grounded flags, and every way off the wall goes through ExitClimb,
 * which clears them, starts the delay and raises the exit event.
 */
#include "platform/kits/FreeClimb.h"

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

FreeClimb::FreeClimb() {
    Bind("ExitClimb", &FreeClimb::ExitClimb);
}

void FreeClimb::Awake() {
    character_ = GetComponent<ThirdPersonController>();
    controller_ = GetComponent<CharacterController>();
    animator_ = GetComponentInChildren<Animator>(true);
}

bool FreeClimb::FindWall(const Vector3& direction, float lift, Vector3& point, Vector3& normal,
                         float& distance) const {
    const float radius = controller_ != nullptr ? controller_->radius : 0.0f;
    const Vector3 origin = transform()->position() + Vector3::up() * (chestHeight + lift);
    RaycastHit hit;
    // The ray starts on the capsule's axis, so the radius is added to its reach and taken off the
    // result: with radius 0.3 and grabDistance 0.8 it is 1.1 long, and a hit at 0.9 reports a gap
    // of 0.6. Only this one hit is tested for the tag. On failure the output arguments stay
    // untouched.
    if (!Physics::Raycast(runtime(), origin, direction, hit, radius + grabDistance, climbMask,
                          QueryTriggerInteraction::Ignore) ||
        hit.gameObject() == nullptr || !hit.gameObject()->CompareTag(climbableTag)) {
        return false;
    }
    point = hit.point;
    normal = hit.normal;
    distance = hit.distance - radius;
    return true;
}

bool FreeClimb::TryGrab() {
    if (climbing_) {
        return true;
    }
    if (character_ != nullptr && character_->isDead()) {
        return false;
    }
    Vector3 point, normal;
    float distance = 0.0f;
    if (!FindWall(transform()->forward(), 0.0f, point, normal, distance)) {
        return false;
    }
    climbing_ = true;
    normal_ = normal;
    if (character_ != nullptr) {
        character_->isClimbing = true;
        character_->isGrounded = true;  // hanging on, the hero stands on the wall
        character_->StopFalling();
    }
    // Dropping the vertical part keeps the body upright on a leaning wall. A nearly vertical
    // normal gives no usable heading, so the rotation is then left alone.
    const Vector3 facing{-normal.x, 0.0f, -normal.z};
    if (facing.sqrMagnitude() > 1e-6f) {
        transform()->SetRotation(Quaternion::LookRotation(facing));
    }
    if (animator_ != nullptr) {
        animator_->SetBool("IsClimbing", true);
        animator_->Play("Climb");
    }
    onEnterClimb.Invoke();
    return true;
}

void FreeClimb::ExitClimb() {
    if (!climbing_) {
        return;
    }
    climbing_ = false;
    // Without this delay, forward input still held would grab the same wall again on the next
    // frame.
    cooldown_ = regrabDelay;
    if (character_ != nullptr) {
        character_->isClimbing = false;
        character_->isGrounded = false;
        character_->StopFalling();
    }
    if (animator_ != nullptr) {
        animator_->SetBool("IsClimbing", false);
    }
    onExitClimb.Invoke();
}

void FreeClimb::OnDisable() {
    // Disabling in mid-climb must still release the character's flags; off the wall this does
    // nothing.
    ExitClimb();
}

void FreeClimb::ClimbOver() {
    // Up past the edge, then onto the top.
    const float radius = controller_->radius;
    // Up comes before forward so the feet clear the edge. The chest ray has just passed the top,
    // so the feet are about chestHeight below it, and the extra 0.2 lifts them over.
    controller_->Move(Vector3::up() * (chestHeight + 0.2f));
    controller_->Move(-normal_ * (radius + grabDistance));
    ExitClimb();
}

void FreeClimb::Update() {
    const float dt = runtime().time().deltaTime;
    if (controller_ == nullptr || dt <= 0.0f) {
        return;
    }
    if (!climbing_) {
        cooldown_ -= dt;
        if (cooldown_ <= 0.0f && character_ != nullptr && character_->input.y > 0.1f) {
            TryGrab();
        }
        return;
    }
    const Input* in = runtime().FindService<Input>();
    if ((in != nullptr && in->GetButtonDown(exitButton)) ||
        (character_ != nullptr && character_->isDead())) {
        ExitClimb();
        return;
    }
    const Vector2 move = character_ != nullptr ? character_->input : Vector2{};

    Vector3 point, normal;
    float distance = 0.0f;
    // Casting against the stored normal, not along the facing, lets the climb follow a wall that
    // curves.
    if (!FindWall(-normal_, 0.0f, point, normal, distance)) {
        if (move.y > 0.1f) {
            ClimbOver();
        } else {
            ExitClimb();
        }
        return;
    }
    normal_ = normal;
    const Vector3 right = Vector3::Cross(Vector3::up(), -normal_).normalized();
    const Vector3 along = (Vector3::up() * move.y + right * move.x) * (climbSpeed * dt);
    // Hold the body at a small gap from the wall.
    const Vector3 keep = -normal_ * (distance - 0.05f);
    // The gap correction is not scaled by dt, so it is made in full each frame: a gap of 0.25
    // moves the body 0.2 in, one of 0.02 moves it 0.03 out.
    const CollisionFlags flags = controller_->Move(along + keep);
    if (move.y < -0.1f && HasFlag(flags, CollisionFlags::Below)) {
        ExitClimb();  // climbed down to the ground
    }
}

}  // namespace engine

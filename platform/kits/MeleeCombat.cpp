/*
 * Turns a button press, the bound "Attack" action or a direct call into one delayed sphere hit.
 * Attack checks that a punch may start and arms two timers; Update runs them down and calls Hit
 * when the delay is over. attackCooldown should stay longer than hitDelay, since a new punch
 * restarts the delay and would replace one that has not landed yet.
 */
#include "platform/kits/MeleeCombat.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/kits/KnockOutTarget.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

MeleeCombat::MeleeCombat() {
    Bind("Attack", &MeleeCombat::Attack);
    touched_.reserve(16);
}

void MeleeCombat::Awake() {
    character_ = GetComponent<ThirdPersonController>();
}

void MeleeCombat::Attack() {
    if (!meleeInput || cooldown_ > 0.0f ||
        (character_ != nullptr && (character_->isDead() || character_->isClimbing))) {
        return;
    }
    cooldown_ = attackCooldown;
    // Zero means no punch is pending, so a hitDelay of zero is raised a little to let Update still
    // see it and land it.
    hitTimer_ = std::max(hitDelay, 1e-4f);
    if (Animator* animator = GetComponentInChildren<Animator>(true)) {
        animator->SetTrigger("Punch");
    }
}

void MeleeCombat::Update() {
    const float dt = runtime().time().deltaTime;
    const Input* in = runtime().FindService<Input>();
    if (in != nullptr && in->GetButtonDown(attackButton)) {
        Attack();
    }
    cooldown_ -= dt;
    if (hitTimer_ > 0.0f) {
        hitTimer_ -= dt;
        if (hitTimer_ <= 0.0f) {
            Hit();
        }
    }
}

void MeleeCombat::Hit() {
    const Transform* t = transform();
    const Vector3 centre = t->position() + Vector3::up() * chestHeight + t->forward() * reach;
    Physics::OverlapSphere(runtime(), centre, radius, touched_, hitMask);
    // A person with several colliders is hit once.
    KnockOutTarget* hit[16];
    int count = 0;
    for (Collider* c : touched_) {
        KnockOutTarget* target = c->gameObject()->GetComponentInParent<KnockOutTarget>();
        if (target == nullptr || target->gameObject() == gameObject() ||
            std::find(hit, hit + count, target) != hit + count || count == 16) {
            continue;
        }
        hit[count++] = target;
    }
    // Damage waits until touched_ has been read through, so nothing TakeDamage sets off happens in
    // the middle of that loop.
    for (int i = 0; i < count; ++i) {
        hit[i]->TakeDamage(damage);
    }
}

}  // namespace engine

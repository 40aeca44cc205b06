/*
 * Takes health down with each valid hit and, once it runs out, switches the person over to the
 * knocked-out state a single time.
 */
#include "platform/kits/KnockOutTarget.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/GameObject.h"

namespace engine {

void KnockOutTarget::Start() {
    if (!healthSet_) {
        health_ = maxHealth;
        healthSet_ = true;
    }
}

void KnockOutTarget::TakeDamage(float amount) {
    // The negated comparison also rejects NaN, which would otherwise spoil health_ for good.
    if (knockedOut_ || !(amount > 0.0f) || !std::isfinite(amount)) {
        return;
    }
    // Setting the flag here keeps a later Start from refilling the health.
    if (!healthSet_) {
        health_ = maxHealth;  // hit before its first frame
        healthSet_ = true;
    }
    health_ -= amount;
    Animator* animator = GetComponentInChildren<Animator>(true);
    if (health_ > 0.0f) {
        if (animator != nullptr) {
            animator->SetTrigger("Hit");
        }
        return;
    }
    health_ = 0.0f;
    KnockOut();
}

void KnockOutTarget::KnockOut() {
    // Set before the event runs, so a listener that deals more damage cannot trigger a second
    // knock-out.
    knockedOut_ = true;
    if (Animator* animator = GetComponentInChildren<Animator>(true)) {
        animator->SetBool("KnockedOut", true);
        animator->Play("KnockOut");
    }
    if (NavMeshAgent* agent = GetComponent<NavMeshAgent>()) {
        agent->isStopped = true;
    }
    onKnockOut.Invoke();
}

}  // namespace engine

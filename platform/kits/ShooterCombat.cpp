/*
 * Fires the held gun by ray cast, either from the input loop in Update or through Shoot, which
 * other components and the bound "Shoot" action can call without aiming first. reload_ alone
 * limits the rate and belongs to this component, so it carries over when the gun is swapped. The
 * result of the latest shot stays in lastHit_ and lastShotHit_ until the next one.
 */
#include "platform/kits/ShooterCombat.h"

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/kits/KnockOutTarget.h"
#include "platform/kits/ShooterWeapon.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

ShooterCombat::ShooterCombat() {
    Bind("Shoot", &ShooterCombat::FireOnce);
}

void ShooterCombat::Awake() {
    character_ = GetComponent<ThirdPersonController>();
}

ShooterWeapon* ShooterCombat::currentWeapon() const {
    const GameObject* holder = gunHolder.get();
    return holder != nullptr ? holder->GetComponentInChildren<ShooterWeapon>() : nullptr;
}

Vector3 ShooterCombat::AimDirection() const {
    const Transform* view = aimCamera ? aimCamera->transform() : nullptr;
    if (view == nullptr) {
        if (const Camera* main = Camera::main(runtime())) {
            view = main->transform();
        }
    }
    return view != nullptr ? view->forward() : transform()->forward();
}

bool ShooterCombat::Shoot() {
    ShooterWeapon* gun = currentWeapon();
    if (gun == nullptr || reload_ > 0.0f ||
        (character_ != nullptr && (character_->isDead() || character_->isClimbing))) {
        return false;
    }
    // Four shots per second give a wait of 0.25 s. A rate of zero or less means no wait.
    reload_ = gun->fireRate > 0.0f ? 1.0f / gun->fireRate : 0.0f;
    ++shots_;
    const Vector3 direction = AimDirection().normalized();
    const Vector3 origin = transform()->position() + Vector3::up() * chestHeight;
    // Stored before onShoot runs, so its listeners and the caller can read this shot's result; use
    // lastHit_ only while lastShotHit_ is true.
    lastShotHit_ = Physics::Raycast(runtime(), origin, direction, lastHit_, gun->range, hitMask,
                                    QueryTriggerInteraction::Ignore);
    if (Animator* animator = GetComponentInChildren<Animator>(true)) {
        animator->SetTrigger("Shoot");
    }
    if (lastShotHit_) {
        if (GameObject* o = lastHit_.gameObject()) {
            if (KnockOutTarget* target = o->GetComponentInParent<KnockOutTarget>()) {
                target->TakeDamage(gun->damage);
            }
        }
        if (Rigidbody* body = lastHit_.rigidbody(); body != nullptr && !body->isKinematic) {
            // Pushing at the struck point rather than at the centre also turns a body that is hit
            // off-centre.
            body->AddForceAtPosition(direction * gun->impactForce, lastHit_.point,
                                     ForceMode::Impulse);
        }
    }
    onShoot.Invoke();
    return true;
}

void ShooterCombat::Update() {
    const float dt = runtime().time().deltaTime;
    reload_ -= dt;
    const Input* in = runtime().FindService<Input>();
    const bool held = aimInput || (in != nullptr && in->GetButton(shootButton));
    aiming_ = held && currentWeapon() != nullptr;
    if (!aiming_) {
        return;
    }
    const Vector3 aim = AimDirection();
    // Without the pitch the character stays upright; an aim straight up or down leaves no heading,
    // and it keeps the one it had.
    const Vector3 flat{aim.x, 0.0f, aim.z};
    if (flat.sqrMagnitude() > 1e-6f) {
        transform()->SetRotation(Quaternion::LookRotation(flat));
    }
    if (in != nullptr && in->GetButton(shootButton)) {
        Shoot();
    }
}

}  // namespace engine

/*
 * Decides when an armed character shoots and whether each shot is meant to hit, while
 * ShooterCombat casts the ray. Update goes through facing, aiming and bursts, and calls Fire when
 * shotTimer_ runs out. Fire draws hit or miss first, shifts the aim point for a miss, turns the
 * aim object, lets the weapon shoot and then reads the result back from it. Losing the engagement
 * clears the aim and the burst, so the next one starts with the full aimTime again.
 */
#include "platform/kits/ShooterAI.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/kits/EnemyBrain.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/kits/ShooterWeapon.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {
namespace {

constexpr float kPointBlank = 3.0f;
// A target moving faster than this (running, riding, flying on the rope) is harder to hit.
constexpr float kMovingSpeed = 4.0f;

// Walks up from the struck object, so a hit on a limb or other child counts for the whole target;
// a null start gives false.
bool InHierarchyOf(const GameObject* o, const GameObject& root) {
    for (; o != nullptr; o = o->parentObject()) {
        if (o == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ShooterAI::Awake() {
    brain_ = GetComponent<EnemyBrain>();
    animator_ = GetComponentInChildren<Animator>(true);
}

void ShooterAI::Start() {
    random_.Seed(seed);
    if (LineRenderer* line = tracer.get()) {
        line->SetEnabled(false);
    }
}

// Linear between point-blank and range. With the defaults 16.5 is halfway from 3 to 30, giving
// 0.55 - 0.45 * 0.5 = 0.325. The floor under the divisor covers a range of 3 or less.
float ShooterAI::HitChanceAt(float distance) const {
    if (distance <= kPointBlank) {
        return hitChanceNear;
    }
    const float t = Mathf::Clamp01((distance - kPointBlank) / std::max(range - kPointBlank, 1e-3f));
    return hitChanceNear + (hitChanceFar - hitChanceNear) * t;
}

void ShooterAI::SetAiming(bool on) {
    if (on == aiming_) {
        return;
    }
    aiming_ = on;
    if (animator_ != nullptr) {
        animator_->SetBool("IsAiming", on || calmAiming);
    }
}

void ShooterAI::OnDisable() {
    if (LineRenderer* line = tracer.get()) {
        line->SetEnabled(false);
    }
}

void ShooterAI::Update() {
    const float dt = runtime().time().deltaTime;
    // Runs before the engagement test, so a tracer still goes out when the target is lost right
    // after the shot.
    if (tracerTimer_ > 0.0f) {
        tracerTimer_ -= dt;
        if (tracerTimer_ <= 0.0f && tracer) {
            tracer->SetEnabled(false);
        }
    }
    const bool engaged = brain_ != nullptr && brain_->engaged() && brain_->targetVisible() &&
                         brain_->targetDistance() <= range;
    if (!engaged) {
        SetAiming(false);
        aimTimer_ = 0.0f;
        burstLeft_ = 0;
        return;
    }
    // How fast the target moves, from frame to frame.
    if (const GameObject* target = brain_->target(); target != nullptr && dt > 0.0f) {
        const Vector3 at = target->transform()->position();
        // On the first engaged frame the last position is old or unset, so the speed counts as
        // zero rather than as a false leap.
        targetSpeed_ = aiming_ ? Vector3::Distance(at, lastTargetPosition_) / dt : 0.0f;
        lastTargetPosition_ = at;
    }
    // 1. Face the target and raise the gun; hold the aim before the first shot.
    brain_->FaceTarget(dt);
    if (!aiming_) {
        SetAiming(true);
        aimTimer_ = aimTime;
        burstLeft_ = burstShots;
        shotTimer_ = 0.0f;
    }
    if (aimTimer_ > 0.0f) {
        aimTimer_ -= dt;
        return;
    }
    // 2. Bursts with a pause between them.
    shotTimer_ -= dt;
    if (shotTimer_ > 0.0f) {
        return;
    }
    Fire(brain_->targetDistance());
    // A shot the weapon refused is counted too, so shotInterval should not be shorter than the
    // weapon's reload. With the defaults three shots go out 0.3 s apart, then a pause of 1.4 to
    // 2.6 s follows.
    if (--burstLeft_ > 0) {
        shotTimer_ = shotInterval;
    } else {
        burstLeft_ = burstShots;
        shotTimer_ = random_.Range(burstPauseMin, burstPauseMax);
    }
}

void ShooterAI::Fire(float distance) {
    ShooterCombat* gun = weapon.get();
    GameObject* target = brain_->target();
    if (gun == nullptr || target == nullptr) {
        return;
    }
    // 1. Hit or miss, drawn before the shot: a miss aims a little beside the target.
    float chance = HitChanceAt(distance);
    if (targetSpeed_ > kMovingSpeed) {
        chance *= movingTargetFactor;
    }
    const bool meant = random_.Unit() < chance;
    const Transform* self = transform();
    const Vector3 origin = self->position() + Vector3::up() * gun->chestHeight;
    Vector3 point = brain_->TargetPoint();
    if (!meant) {
        const Vector3 way = (point - origin).normalized();
        // Level and square to the line of fire; it vanishes when the shot goes straight up or
        // down, hence the fallback.
        Vector3 side = Vector3::Cross(Vector3::up(), way);
        if (side.sqrMagnitude() < 1e-6f) {
            side = Vector3::right();
        }
        const float sign = random_.Unit() < 0.5f ? -1.0f : 1.0f;
        point += side.normalized() * (sign * random_.Range(0.9f, 2.0f)) +
                 Vector3::up() * random_.Range(-0.6f, 0.9f);
    }
    // 2. The weapon casts the shot along the aim object.
    const Vector3 direction = (point - origin).normalized();
    // Shoot takes its direction from its own aimCamera, so aim must be that object and must be
    // turned before the call.
    if (GameObject* a = aim.get()) {
        a->transform()->SetRotation(Quaternion::LookRotation(direction));
    }
    if (!gun->Shoot()) {
        return;
    }
    ++shots_;
    onShot.Invoke();
    if (ParticleSystem* flash = muzzleFlash.get()) {
        flash->Play();
    }
    // 3. What it struck: only a shot that reached the target hurts it.
    const ShooterWeapon* held = gun->currentWeapon();
    const float reach = held != nullptr ? held->range : range;
    Vector3 end = origin + direction * reach;
    if (gun->lastShotHit()) {
        end = gun->lastHit().point;
        // The draw only sets the aim: a meant shot stopped by cover does no harm, and a miss that
        // still touches the target does.
        if (InHierarchyOf(gun->lastHit().gameObject(), *target)) {
            if (auto* character = target->GetComponentInParent<ThirdPersonController>()) {
                character->TakeDamage(damage);
            }
            ++hits_;
            onHitTarget.Invoke();
        }
    }
    // 4. The tracer, for a moment.
    if (LineRenderer* line = tracer.get()) {
        const GameObject* m = muzzle.get();
        line->SetPosition(0, m != nullptr ? m->transform()->position() : origin);
        line->SetPosition(1, end);
        line->SetEnabled(true);
        tracerTimer_ = tracerTime;
    }
}

}  // namespace engine

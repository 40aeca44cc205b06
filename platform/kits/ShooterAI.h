#pragma once

#include "platform/kits/AiRandom.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Animator;
class EnemyBrain;
class GameObject;
class LineRenderer;
class ParticleSystem;
class ShooterCombat;

// The shooting of an armed person, driven by the EnemyBrain on its object. Engaged with its
// target in range, it faces the target and raises the gun ("IsAiming"), holds the aim for
// aimTime (the telegraph) and then fires bursts through its weapon, pausing between them.
// Each shot hits with a chance that falls from hitChanceNear next to the target to
// hitChanceFar at range (less again on a target running or flying); a miss is aimed beside
// the target so the tracer shows it going by. A hit costs the target's third-person
// controller `damage` health and runs onHitTarget; every shot runs onShot (the builder hangs
// the gun's sound on it).
class ShooterAI : public Component {
public:
    Ref<ShooterCombat> weapon;  // holds the gun and casts the shot along `aim`
    Ref<GameObject> aim;        // the weapon's aim object: turned along each shot
    Ref<GameObject> muzzle;     // where the tracer starts; the chest when unset
    Ref<LineRenderer> tracer;   // shown for a moment along each shot
    Ref<ParticleSystem> muzzleFlash;
    float damage = 6.0f;
    float range = 30.0f;
    float aimTime = 0.9f;
    int burstShots = 3;
    float shotInterval = 0.3f;
    float burstPauseMin = 1.4f;
    float burstPauseMax = 2.6f;
    float hitChanceNear = 0.55f;  // at 3 m and closer
    float hitChanceFar = 0.1f;    // at `range`
    float movingTargetFactor = 0.6f;
    float tracerTime = 0.06f;
    bool calmAiming = false;  // keeps the gun raised while calm (guards, snipers)
    uint64_t seed = 1;
    UiEvent<> onShot;
    UiEvent<> onHitTarget;

    int shotsFired() const { return shots_; }
    int hits() const { return hits_; }
    // The chance a shot from this distance hits a standing target.
    float HitChanceAt(float distance) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Fire(float distance);
    void SetAiming(bool on);

    EnemyBrain* brain_ = nullptr;
    Animator* animator_ = nullptr;
    AiRandom random_;
    bool aiming_ = false;
    float aimTimer_ = 0.0f;
    float shotTimer_ = 0.0f;
    int burstLeft_ = 0;
    float tracerTimer_ = 0.0f;
    int shots_ = 0;
    int hits_ = 0;
    Vector3 lastTargetPosition_;
    float targetSpeed_ = 0.0f;
};

}  // namespace engine

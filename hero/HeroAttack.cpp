/*
 * Performs the two attacks for whichever hero type is passed in, working on the hero's public
 * fields and keeping no state of its own. The eye fire is a switch: it comes on only if every
 * check passes, and CheckStamina puts it out through the hero once stamina is gone. The ice throw
 * is a chain of delayed calls made by name on the hero, so the hero class has to provide
 * ShowIceEffect, HitRaycast, DisableIceEffect and DisableIceThrowAnimation.
 */
#include "hero/HeroAttack.h"

#include "audio/SoundManager.h"
#include "core/GameLayers.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "hero/TethrinPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/GameObject.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The camera sits just over the hero's shoulder, so its rays look past the hero's body.
constexpr engine::LayerMask kHeroRays =
    engine::Physics::DefaultRaycastLayers & ~engine::LayerMask::Layer(layers::Player);
// Measured from the camera, not from the hero.
constexpr float kIceRayLength = 50.0f;

// An empty reference is skipped, so a hero without one of the visuals can still attack.
void Show(const engine::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) {
        o->SetActive(on);
    }
}

}  // namespace

template <class Hero>
void HeroAttack::StartEyeFire(Hero& hero) {
    const Player* rope = Player::Instance;
    engine::ThirdPersonController* kit =
        hero.template GetComponent<engine::ThirdPersonController>();
    // All conditions are tested before the first write, so a refused call leaves the hero
    // unchanged. Without a rope only the hero's own conditions count.
    if (hero.IsInclimb || kit == nullptr || !kit->isGrounded || !hero.CanThrowFire ||
        (rope != nullptr && (rope->SetRope || !rope->RopeButtonCanClick))) {
        return;
    }
    if (const GameObject* camera = hero.ThirdPersonCamera.get()) {
        const Vector3 view = camera->transform()->eulerAngles();
        // Zero pitch keeps the hero upright: a view of (30, 90, 0) turns it to (0, 90, 0).
        hero.CameraTargetRotation = Quaternion::Euler(0.0f, view.y, view.z);
        hero.transform()->SetRotation(hero.CameraTargetRotation);
    }
    Show(hero.EyeFire, true);
    Show(hero.RedFlare, true);
    hero.IsSetEyeFire = true;
    hero.IsEyeFiring = true;
    // Cleared once, not locked: nothing here stops a later write to the input.
    kit->input = {};
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->StartEyesFireSound();
    }
    ScaleDragArea(hero.DragCamera, 0.0f);
}

// Acts on every call, even with no beam on, so the caller decides whether there is one to stop.
template <class Hero>
void HeroAttack::StopEyeFire(Hero& hero) {
    Show(hero.EyeFire, false);
    Show(hero.RedFlare, false);
    hero.IsSetEyeFire = false;
    hero.IsEyeFiring = false;
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->StopEyesFireSound();
    }
    ScaleDragArea(hero.DragCamera, 1.0f);
}

template <class Hero>
void HeroAttack::CheckStamina(Hero& hero, const engine::ThirdPersonController* kit) {
    // A missing kit counts as no stamina, while any amount above zero allows the beam again.
    if (kit != nullptr && kit->currentStamina() > 0.0f) {
        hero.CanThrowFire = true;
        return;
    }
    hero.CanThrowFire = false;
    // Only a beam that is on is switched off: switching an idle one off again every frame
    // would keep cutting the short sounds of the effects channel while stamina refills.
    if (hero.IsSetEyeFire) {
        // Goes through the hero's own method rather than StopEyeFire, so that what the hero adds
        // to the switch-off runs too.
        hero.DisableEyeFire();
    }
}

template <class Hero>
void HeroAttack::ThrowIce(Hero& hero, const engine::Ref<GameObject>& camera,
                          engine::Animator* animator) {
    if (const GameObject* view = camera.get()) {
        // Without a camera the aim of the previous attack stays in force.
        hero.CameraTargetRotation = view->transform()->rotation();
    }
    const Vector3 aim = hero.CameraTargetRotation.eulerAngles();
    const Vector3 own = hero.transform()->eulerAngles();
    // With an aim of (20, 90, 0) and the hero at (0, 10, 0), the hero turns to (0, 90, 0), while
    // the burst below takes the full aim with its pitch of 20.
    hero.transform()->SetRotation(Quaternion::Euler(own.x, aim.y, aim.z));
    if (GameObject* burst = hero.Effect.get()) {
        burst->transform()->SetRotation(hero.CameraTargetRotation);
    }
    if (animator != nullptr) {
        animator->SetBool("ThrowIce", true);
    }
    hero.Invoke("ShowIceEffect", 0.5f);
    hero.StartCoroutine("DisableIceThrowAnimation");
}

template <class Hero>
void HeroAttack::ShowIceBurst(Hero& hero) {
    Show(hero.Effect, true);
    // Both delays count from this call, so the ray goes out 1.6 s before the burst is due to end.
    hero.Invoke("HitRaycast", 0.4f);
    hero.Invoke("DisableIceEffect", 2.0f);
}

template <class Hero>
void HeroAttack::EndIceBurst(Hero& hero) {
    Show(hero.Effect, false);
    hero.CanThrowIce = true;
}

// The result in `hit` is meant to be read only when this returns true.
bool HeroAttack::CastIceRay(engine::Runtime& runtime, const GameObject* camera,
                            engine::RaycastHit& hit) {
    if (camera == nullptr) {
        return false;
    }
    const engine::Transform* aim = camera->transform();
    return engine::Physics::Raycast(runtime, aim->position(), aim->forward(), hit, kIceRayLength,
                                    kHeroRays);
}

// The scale is set, not multiplied: 1 means (1, 1, 1) whatever size the area had before.
void HeroAttack::ScaleDragArea(const engine::Ref<GameObject>& area, float scale) {
    if (GameObject* o = area.get()) {
        o->transform()->SetLocalScale(Vector3::one() * scale);
    }
}

// The two heroes.
#define GLACIVAR_HERO_ATTACK(Hero)                                                             \
    template void HeroAttack::StartEyeFire<Hero>(Hero&);                                       \
    template void HeroAttack::StopEyeFire<Hero>(Hero&);                                        \
    template void HeroAttack::CheckStamina<Hero>(Hero&, const engine::ThirdPersonController*); \
    template void HeroAttack::ThrowIce<Hero>(Hero&, const engine::Ref<GameObject>&,            \
                                             engine::Animator*);                               \
    template void HeroAttack::ShowIceBurst<Hero>(Hero&);                                       \
    template void HeroAttack::EndIceBurst<Hero>(Hero&);
// The template bodies live in this .cpp, so other files link only against the versions built here.
// A further hero type needs its own line, and a further template method a line in the macro.
GLACIVAR_HERO_ATTACK(GlacivarPlayer)
GLACIVAR_HERO_ATTACK(TethrinPlayer)
#undef GLACIVAR_HERO_ATTACK

}  // namespace game

/*
 * Turns the combat component's onShoot event into light, sound and a short-lived line. Awake finds
 * the component and subscribes, OnShot reads the current gun and the last hit from it, and Update
 * counts tracerLeft_ down and switches the tracer off. An unset voice or tracer drops just its own
 * part of the effect.
 */
#include "ui/GunShotEffects.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/kits/ShooterWeapon.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace game {

// Only ASCII capitals are folded before the search, so "SNIPER 2" is searched as "sniper 2" and
// gives "sniper"; a name with neither word, even an empty one, gives "rifle".
const char* GunShotEffects::ClipFor(const std::string& gunName) {
    std::string lower;
    for (const char c : gunName) {
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (lower.find("shotgun") != std::string::npos) {
        return "shotgun";
    }
    if (lower.find("sniper") != std::string::npos) {
        return "sniper";
    }
    return "rifle";
}

void GunShotEffects::Awake() {
    if (!shooter) {
        shooter = GetComponent<engine::ShooterCombat>();
    }
    if (engine::ShooterCombat* combat = shooter.get()) {
        // The listener holds a Ref instead of a bare this, so a shot fired after this component is
        // gone finds null and does nothing.
        const engine::Ref<GunShotEffects> self(this);
        combat->onShoot.AddListener("GunShotEffects", [self] {
            if (GunShotEffects* effects = self.get()) {
                effects->OnShot();
            }
        });
    }
    if (engine::LineRenderer* line = tracer.get()) {
        line->SetEnabled(false);
    }
}

void GunShotEffects::OnShot() {
    const engine::ShooterCombat* combat = shooter.get();
    engine::ShooterWeapon* gun = combat != nullptr ? combat->currentWeapon() : nullptr;
    if (gun == nullptr) {
        return;
    }
    engine::GameObject* muzzle = gun->muzzle ? gun->muzzle.get() : gun->gameObject();
    for (engine::ParticleSystem* flash :
         muzzle->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        flash->Play();
    }
    if (engine::AudioSource* source = voice.get()) {
        if (const auto* clips = runtime().FindService<engine::ClipLibrary>()) {
            if (engine::AudioClipPtr report = clips->Find(ClipFor(gun->gameObject()->name))) {
                source->PlayOneShot(report, 0.8f);
            }
        }
    }
    if (engine::LineRenderer* line = tracer.get()) {
        const engine::Vector3 from = muzzle->transform()->position();
        engine::Vector3 to = combat->lastHit().point;
        // A miss has no hit point, so the line runs along the aim's forward direction but starts
        // at the muzzle: a range of 50 ends it 50 units away.
        if (!combat->lastShotHit()) {
            const engine::Transform* aim =
                combat->aimCamera ? combat->aimCamera->transform() : combat->transform();
            to = from + aim->forward() * gun->range;
        }
        line->useWorldSpace = true;
        line->SetPositionCount(2);
        line->SetPosition(0, from);
        line->SetPosition(1, to);
        line->SetEnabled(true);
        // A new shot during the countdown starts it afresh. With 0.08 seconds at 60 frames a
        // second, the fifth Update takes it below zero and hides the line.
        tracerLeft_ = tracerSeconds;
    }
}

void GunShotEffects::Update() {
    if (tracerLeft_ <= 0.0f) {
        return;
    }
    tracerLeft_ -= runtime().time().deltaTime;
    if (tracerLeft_ <= 0.0f) {
        if (engine::LineRenderer* line = tracer.get()) {
            line->SetEnabled(false);
        }
    }
}

}  // namespace game

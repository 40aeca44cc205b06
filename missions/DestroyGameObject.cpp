#include "missions/DestroyGameObject.h"

#include "core/GameLayers.h"
#include "core/LevelItem.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/LevelManager.h"
#include "missions/ObjectiveReport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kDestroyOnStartDelay = 3.0f;
constexpr float kWreckAfterStart = 2.0f;
constexpr float kCarDelay = 0.5f;
constexpr float kLongDelay = 2.0f;
// The fireball rises from over a car's roof, where the wreck does not hide it.
constexpr float kBlastLift = 1.2f;
// The blast's fire and smoke are gone by then.
constexpr float kBlastLifetime = 5.0f;
// How far below a floating object (a gangster car rides above the road, a helicopter flies)
// the ground is looked for.
constexpr float kGroundSearch = 250.0f;
constexpr engine::LayerMask kGround =
    engine::LayerMask::Layer(layers::Default) | engine::LayerMask::Layer(layers::RopeInteraction);

// Where a wreck lies: on the ground or roof under the object (the object's own colliders
// are looked through), level, turned as the object was. Nothing under it: where it was.
void WreckPose(engine::Runtime& rt, const engine::Transform& object, Vector3& position,
               Quaternion& rotation) {
    position = object.position();
    rotation = object.rotation();
    Vector3 from = position + Vector3(0.0f, 0.5f, 0.0f);
    for (int tries = 0; tries < 4; ++tries) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(rt, from, Vector3::down(), hit, kGroundSearch, kGround,
                                      engine::QueryTriggerInteraction::Ignore)) {
            return;
        }
        if (!hit.collider->transform()->IsChildOf(&object)) {
            position = hit.point;
            rotation = Quaternion::Euler(0.0f, object.eulerAngles().y, 0.0f);
            return;
        }
        from = hit.point + Vector3(0.0f, -0.01f, 0.0f);
    }
}

}  // namespace

DestroyGameObject::DestroyGameObject() {
    Bind("DestroyCar", &DestroyGameObject::DestroyCar);
    Bind("DestroyWithMoreDelay", &DestroyGameObject::DestroyWithMoreDelay);
    Bind("DestroyOnStart", &DestroyGameObject::DestroyOnStart);
    Bind("DestroyObj", &DestroyGameObject::DestroyObj);
    Bind("DestroyWithDelay", &DestroyGameObject::DestroyWithDelay);
    Bind("DestroyWithMoreDelay2", &DestroyGameObject::DestroyWithMoreDelay2);
    Bind("CheckLevel", &DestroyGameObject::CheckLevel);
    Bind("CheckCarStatus", &DestroyGameObject::CheckCarStatus);
}

void DestroyGameObject::Start() {
    if (destroyOnStart) {
        Invoke("DestroyOnStart", kDestroyOnStartDelay);
    }
}

// A scripted blow-up: it reports nothing.
void DestroyGameObject::DestroyOnStart() {
    PlaceWreck();
    Invoke("DestroyObj", kWreckAfterStart);
}

void DestroyGameObject::DestroyObj() {
    runtime().Destroy(gameObject());
}

// The first request wins; later ones, of either kind, change nothing.
void DestroyGameObject::DestroyCar() {
    if (isDestroyed) {
        return;
    }
    isDestroyed = true;
    Invoke("DestroyWithDelay", kCarDelay);
}

void DestroyGameObject::DestroyWithMoreDelay() {
    if (isDestroyed) {
        return;
    }
    isDestroyed = true;
    Invoke("DestroyWithMoreDelay2", kLongDelay);
}

void DestroyGameObject::DestroyWithDelay() {
    CheckLevel();
    PlaceWreck();
    // In the tutorial the first thing blown up moves the guidance on to the ice throw.
    PlayUI* hud = PlayUI::Instance;
    if (objective::InTutorial() && hud != nullptr && !hud->IsEyeFireUsed) {
        hud->IsEyeFireUsed = true;
        hud->EnableSnowButton();
    }
    runtime().Destroy(gameObject());
}

void DestroyGameObject::DestroyWithMoreDelay2() {
    DestroyWithDelay();
}

void DestroyGameObject::CheckLevel() {
    if (objective::SelectedMission() == 9) {
        if (ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
            arrow->UpdateArrowTarget();
        }
    }
    const bool gangsterCar = gameObject()->name == "GangsterCar";
    if (objective::SelectedMissionIs({3}) ||
        (gangsterCar && objective::SelectedMissionIs({4, 11, 16, 17, 21}))) {
        CheckCarStatus();
    }
}

void DestroyGameObject::CheckCarStatus() {
    PlayUI* hud = PlayUI::Instance;
    if (hud != nullptr) {
        hud->UpdateCarsHitText();
    }
    LevelManager* director = LevelManager::Instance;
    if (director == nullptr) {
        return;
    }
    director->TotalCarsHitted += 1;
    const LevelItem* level = objective::SelectedLevel();
    if (level != nullptr && director->TotalCarsHitted >= level->TotalCarsToHit && hud != nullptr) {
        hud->SetLevelCompleteNow();
    }
}

void DestroyGameObject::PlaceWreck() {
    Vector3 position;
    Quaternion rotation;
    WreckPose(runtime(), *transform(), position, rotation);
    Blast(transform()->position() + Vector3(0.0f, kBlastLift, 0.0f));
    if (!explodedBody.empty()) {
        explodedBodyInstance = engine::Resources::Of(runtime()).Instantiate(runtime(), explodedBody,
                                                                            position, rotation);
    }
}

void DestroyGameObject::Blast(const Vector3& at) {
    engine::Runtime& rt = runtime();
    const engine::Resources& templates = engine::Resources::Of(rt);
    if (explosionEffect.empty() || !templates.Contains(explosionEffect)) {
        return;
    }
    engine::GameObject* blast =
        templates.Instantiate(rt, explosionEffect, at, Quaternion::identity());
    if (blast == nullptr) {
        return;
    }
    const auto* clips = rt.FindService<engine::ClipLibrary>();
    if (clips != nullptr && !explosionSound.empty()) {
        auto* sound = blast->AddComponent<engine::AudioSource>();
        sound->clip = clips->Find(explosionSound);
        sound->outputAudioMixerGroup = "GameSound";
        sound->Play();
    }
    rt.Destroy(blast, kBlastLifetime);
}

}  // namespace game

/*
 * Lets a car be frozen by snow or worn down by the hover car, and counts it towards the mission.
 * Update drains health under snow and calls FreezeThis once it falls below zero; OnCollisionEnter
 * takes health per ram and counts the car directly, without ice. Both ways meet in CheckCarStatus,
 * which raises the shared hit count and ends the mission at its target. What freezing does to the
 * car's movement depends on its tag, the tutorial and the mission.
 */
#include "freezing/CarIce.h"

#include "city/Patrol.h"
#include "city/WayPointsMovement.h"
#include "core/GameManager.h"
#include "core/LevelItem.h"
#include "freezing/FreezeSteps.h"
#include "hero/GlacivarPlayer.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Slider.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

constexpr float kRamDamage = 35.0f;
constexpr float kRamCoolDown = 3.0f;
constexpr float kSnowDrainPerSecond = 100.0f;
// In this mission frozen gangster cars lead the hero on from checkpoint to checkpoint.
constexpr int kGangsterTrailMission = 7;

void Hide(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(false);
    }
}

template <class T>
void Disable(T* component) {
    if (component != nullptr) {
        component->SetEnabled(false);
    }
}

// Gives 0 when no mission descriptor is loaded, which never equals the trail mission.
int DescriptorLevel() {
    const LevelsData* mission = LevelsData::Instance;
    return mission != nullptr ? mission->levelID : 0;
}

// The tag may sit on the object that was hit or on the one carrying its rigidbody, so both are
// tried.
bool TouchedByHoverCar(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject;
    if (other != nullptr && other->CompareTag("HoverCar")) {
        return true;
    }
    const engine::Rigidbody* body = collision.rigidbody;
    return body != nullptr && body->gameObject()->CompareTag("HoverCar");
}

}  // namespace

CarIce::CarIce() {
    // The coroutine and the delayed call are started by these names; renaming a method means
    // changing its string too.
    Bind("FreezeThis", &CarIce::FreezeThis);
    Bind("CheckLevel", &CarIce::CheckLevel);
    Bind("CheckCarStatus", &CarIce::CheckCarStatus);
    Bind("SetLevelComplete", &CarIce::SetLevelComplete);
    Bind("FadeOut", &CarIce::FadeOut);
    Bind("FreezeWait", &CarIce::FreezeWait);
}

void CarIce::Start() {
    freeze::HideEffects(freezeFX, shatterFX);
    coolDown = false;
}

void CarIce::FreezeThis() {
    // 1. Frozen once only.
    if (canFreezeNow) {
        return;
    }
    engine::GameObject* car = gameObject();
    const bool gangster = car->CompareTag("GangsterCar");
    const GameManager* game = GameManager::Instance();
    const bool tutorial = game != nullptr && game->IsTutorialMode;
    // Four cases: ordinary traffic, any other car in the tutorial, a gangster car that stops, and
    // one in mission 7 that drives on.
    if (!gangster && !tutorial) {
        // 2. Traffic stops where it is.
        if (auto* patrol = car->GetComponent<Patrol>()) {
            Hide(patrol->Boosters);
            patrol->SetEnabled(false);
        }
        Disable(car->GetComponent<engine::NavMeshAgent>());
        Disable(car->GetComponent<engine::AudioSource>());
    } else if (!gangster) {
        // 2. The tutorial's first frozen car moves it on to the car step; the car drives on.
        PlayUI* hud = PlayUI::Instance;
        // IsSnowUsed lets just the first frozen car trigger the tutorial step.
        if (hud != nullptr && !hud->IsSnowUsed) {
            hud->IsSnowUsed = true;
            hud->EnableCarTutorial();
        }
    } else if (DescriptorLevel() != kGangsterTrailMission) {
        // 3. A gangster car stops on its route for good.
        if (auto* route = car->GetComponent<WayPointsMovement>()) {
            route->IsFreezed = true;
            Hide(route->Boosters);
            route->SetEnabled(false);
        }
    } else if (GlacivarPlayer* hero = GlacivarPlayer::Instance) {
        // 4. It drives on and the hero's checkpoint walk advances.
        const bool atFirst = hero->CurrentCheckPoint == 0;
        // From checkpoint 0 the walk advances twice; from any later one, once.
        hero->UpdateNextCheckPoints();
        if (atFirst) {
            hero->UpdateNextCheckPoints();
        }
    }
    // 5. The mission hears of it.
    CheckLevel();
    // 6-8. Ice, the freeze effect, the shatter and the removal.
    canFreezeNow = true;
    freeze::DetachAndStart(freezeFX, shatterFX);
    freeze::Paint(carMesh.get(), freezeMaterial);
    freeze::PaintAll(childMeshes, freezeMaterial);
    StartCoroutine("FreezeWait");
    // Removal waits a quarter second beyond the shatter, so a wait of 3 seconds ends at 3.25.
    Invoke("FadeOut", frozenWaitTime + 0.25f);
}

engine::Routine CarIce::FreezeWait() {
    co_await engine::Seconds(frozenWaitTime);
    freeze::Shatter(shatterFX, true);
}

void CarIce::FadeOut() {
    runtime().Destroy(gameObject());
}

void CarIce::CheckLevel() {
    const LevelsData* mission = LevelsData::Instance;
    if (mission == nullptr) {
        return;
    }
    // With descriptor 8 every frozen car counts. Otherwise the selected mission must be listed and
    // the object be named exactly "GangsterCar"; this tests the name, whereas FreezeThis tests the
    // tag.
    if (mission->levelID == 8 ||
        (freeze::SelectedMissionIs({3, 8, 9, 10, 12}) && gameObject()->name == "GangsterCar")) {
        CheckCarStatus();
    }
}

void CarIce::CheckCarStatus() {
    PlayUI* hud = PlayUI::Instance;
    if (hud != nullptr) {
        hud->UpdateCarsHitText();
    }
    LevelManager* director = LevelManager::Instance;
    if (director == nullptr) {
        return;
    }
    director->TotalCarsHitted += 1;
    const LevelItem* level = freeze::SelectedLevel();
    // Equality, not at least, so cars beyond the target do not complete the mission again.
    if (level != nullptr && director->TotalCarsHitted == level->TotalCarsToHit) {
        freeze::DestroyEffects(freezeFX, shatterFX);
        if (hud != nullptr) {
            hud->SetLevelCompleteNow();
        }
    }
}

void CarIce::SetLevelComplete() {
    if (PlayUI* hud = PlayUI::Instance) {
        hud->SetLevelCompleteNow();
    }
}

// Rams by the hover car wear the car down, one ram per cool-down.
void CarIce::OnCollisionEnter(const engine::Collision& collision) {
    if (!hitByCar || coolDown || !TouchedByHoverCar(collision)) {
        return;
    }
    // Contacts during the next three seconds are ignored, so one long scrape does not count as
    // several rams.
    coolDown = true;
    coolDownValue = kRamCoolDown;
    carHealth -= kRamDamage;
    if (engine::Slider* bar = healthslider.get()) {
        bar->SetValue(carHealth);
    }
    // Health must fall below zero, not just reach it: from 100, two rams leave 30 and the third
    // gives -5. The levelComplete flag keeps later rams from counting the car again.
    if (carHealth < 0.0f && !levelComplete) {
        levelComplete = true;
        CheckCarStatus();
        Disable(GetComponent<WayPointsMovement>());
    }
}

void CarIce::Update() {
    const float dt = runtime().time().deltaTime;
    if (decreaseHealth && hitBySnow) {
        // Scaled by frame time, so the drain does not depend on frame rate: a frame of 0.02
        // seconds takes 2 points.
        carHealth -= dt * kSnowDrainPerSecond;
        if (engine::Slider* bar = healthslider.get()) {
            bar->SetValue(carHealth);
        }
        if (carHealth < 0.0f) {
            FreezeThis();
        }
    }
    if (coolDown && coolDownValue > 0.0f) {
        coolDownValue -= dt;
        if (coolDownValue < 0.0f) {
            coolDown = false;
        }
    }
}

}  // namespace game

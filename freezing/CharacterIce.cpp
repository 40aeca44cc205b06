/*
 * Takes a person from the ice hit to removal. FreezeThis does the immediate work in one call, then
 * leaves two timers running: the FreezeWait coroutine for the shatter and the delayed FadeOut that
 * destroys the object. canFreezeNow guards the sequence, so a second call changes nothing.
 * CheckLevel runs in the middle of FreezeThis and may destroy both effects, which the steps after
 * it tolerate.
 */
#include "freezing/CharacterIce.h"

#include "core/LevelItem.h"
#include "freezing/FreezeSteps.h"
#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/kits/MeleeCombat.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

// Accepts null, so a missing reference or a failed component lookup can be passed straight in.
template <class T>
void Disable(T* component) {
    if (component != nullptr) {
        component->SetEnabled(false);
    }
}

}  // namespace

CharacterIce::CharacterIce() {
    Bind("FreezeThis", &CharacterIce::FreezeThis);
    Bind("CheckLevel", &CharacterIce::CheckLevel);
    Bind("FadeOut", &CharacterIce::FadeOut);
    Bind("FreezeWait", &CharacterIce::FreezeWait);
}

void CharacterIce::Start() {
    freeze::HideEffects(freezeFX, shatterFX);
}

void CharacterIce::FreezeThis() {
    if (canFreezeNow) {
        return;
    }
    engine::GameObject* person = gameObject();
    // The body stands still, and the fighting stops.
    if (auto* body = person->GetComponent<engine::Rigidbody>()) {
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
        body->isKinematic = true;
    }
    Disable(aiStateMachine.get());
    if (isShooter) {
        Disable(shooterAI.get());
        Disable(shooterWeaponManager.get());
    } else {
        Disable(meleeAI.get());
        Disable(meleeManager.get());
    }
    // Runs before the effects are detached: if this person completes the mission, both are already
    // marked for destruction and DetachAndStart skips them.
    CheckLevel();
    // Then the head, the walking and the pose freeze too.
    Disable(headTracking.get());
    Disable(person->GetComponent<engine::NavMeshAgent>());
    Disable(person->GetComponentInChildren<engine::Animator>(true));

    canFreezeNow = true;
    freeze::DetachAndStart(freezeFX, shatterFX);
    freeze::Paint(bodySkinMesh.get(), freezeMaterial);
    freeze::PaintAll(childMeshes, freezeMaterial);
    StartCoroutine("FreezeWait");
    // The body outlasts the shatter's start by a quarter second: with frozenWaitTime 3, the effect
    // starts at 3 s and the object goes at 3.25 s.
    Invoke("FadeOut", frozenWaitTime + 0.25f);
}

engine::Routine CharacterIce::FreezeWait() {
    co_await engine::Seconds(frozenWaitTime);
    freeze::Shatter(shatterFX, true);
}

void CharacterIce::FadeOut() {
    runtime().Destroy(gameObject());
}

// Every frozen person counts, in every mission.
void CharacterIce::CheckLevel() {
    PlayUI* hud = PlayUI::Instance;
    if (hud != nullptr) {
        hud->UpdateEnemiesHitText();
    }
    LevelManager* director = LevelManager::Instance;
    if (director == nullptr) {
        return;
    }
    director->TotalEnemiesKilled += 1;
    const LevelItem* level = freeze::SelectedLevel();
    // Tests for equality, so the mission completes once: with a target of 5, the fifth person
    // completes it and a sixth does not.
    if (level != nullptr && director->TotalEnemiesKilled == level->TotalPeopleToHit) {
        freeze::DestroyEffects(freezeFX, shatterFX);
        if (hud != nullptr) {
            hud->SetLevelCompleteNow();
        }
    }
}

}  // namespace game

/*
 * Freezes a helicopter by switching off its flight, sound, animation and rotors, then painting it
 * and starting the shatter and removal timers. canFreezeNow lets the sequence run once. CheckLevel
 * comes last here, after the effects have been detached and the freeze effect started, so a
 * winning freeze destroys effects that are already under way.
 */
#include "freezing/HelicopterIce.h"

#include <vector>

#include "city/HelicopterMoving.h"
#include "freezing/FreezeSteps.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/Spinner.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

template <class T>
void Disable(T* component) {
    if (component != nullptr) {
        component->SetEnabled(false);
    }
}

}  // namespace

HelicopterIce::HelicopterIce() {
    Bind("FreezeThis", &HelicopterIce::FreezeThis);
    Bind("CheckLevel", &HelicopterIce::CheckLevel);
    Bind("FadeOut", &HelicopterIce::FadeOut);
    Bind("FreezeWait", &HelicopterIce::FreezeWait);
}

void HelicopterIce::Start() {
    freeze::HideEffects(freezeFX, shatterFX);
}

void HelicopterIce::FreezeThis() {
    if (canFreezeNow) {
        return;
    }
    engine::GameObject* helicopter = gameObject();
    Disable(helicopter->GetComponent<HelicopterMoving>());
    Disable(helicopter->GetComponent<engine::AudioSource>());
    Disable(helicopter->GetComponentInChildren<engine::Animator>(true));
    // The rotors freeze in place with the rest of it.
    for (engine::Spinner* rotor : helicopter->GetComponentsInChildren<engine::Spinner>(true)) {
        rotor->SetEnabled(false);
    }
    canFreezeNow = true;
    freeze::DetachAndStart(freezeFX, shatterFX);
    freeze::Paint(heliMesh.get(), freezeMaterial);
    freeze::PaintAll(childMeshes, freezeMaterial);
    StartCoroutine("FreezeWait");
    // Removal follows the shatter by a quarter second: a wait of 2 gives 2 s and 2.25 s.
    Invoke("FadeOut", frozenWaitTime + 0.25f);
    // If this report wins the mission, FreezeWait still runs later, but Shatter finds no usable
    // effect and does nothing.
    CheckLevel();
}

engine::Routine HelicopterIce::FreezeWait() {
    co_await engine::Seconds(frozenWaitTime);
    freeze::Shatter(shatterFX, true);
}

void HelicopterIce::FadeOut() {
    runtime().Destroy(gameObject());
}

// In the helicopter missions one frozen (or roped) helicopter wins.
void HelicopterIce::CheckLevel() {
    // canFreezeNow is not consulted, so a call by name can count a helicopter that was never
    // frozen. Selected mission 14 passes this test; 9 returns before the HUD or the effects are
    // touched.
    if (!countsForMission || !freeze::SelectedMissionIs({8, 14, 28})) {
        return;
    }
    PlayUI* hud = PlayUI::Instance;
    if (hud != nullptr) {
        hud->UpdateHelicopterHitText();
    }
    freeze::DestroyEffects(freezeFX, shatterFX);
    if (hud != nullptr) {
        hud->SetLevelCompleteNow();
    }
}

}  // namespace game

/*
 * Paints a prop with ice once, then lets FreezeWait start the shatter and FadeOut destroy the
 * object a quarter second later.
 */
#include "freezing/PropsIce.h"

#include "freezing/FreezeSteps.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace game {

PropsIce::PropsIce() {
    Bind("FreezeThis", &PropsIce::FreezeThis);
    Bind("FadeOut", &PropsIce::FadeOut);
    Bind("FreezeWait", &PropsIce::FreezeWait);
}

void PropsIce::Start() {
    freeze::HideEffects(freezeFX, shatterFX);
}

// A prop stops nothing and reports nothing: it turns to ice, shatters and is gone.
void PropsIce::FreezeThis() {
    if (canFreezeNow) {
        return;
    }
    canFreezeNow = true;
    freeze::DetachAndStart(freezeFX, shatterFX);
    freeze::Paint(propMesh.get(), freezeMaterial);
    StartCoroutine("FreezeWait");
    Invoke("FadeOut", frozenWaitTime + 0.25f);
}

engine::Routine PropsIce::FreezeWait() {
    co_await engine::Seconds(frozenWaitTime);
    // Passing false skips the ended-game test, so a prop still shatters after the mission is over,
    // unlike a person or a helicopter.
    freeze::Shatter(shatterFX, false);
}

void PropsIce::FadeOut() {
    runtime().Destroy(gameObject());
}

}  // namespace game

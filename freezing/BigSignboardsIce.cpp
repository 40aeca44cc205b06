/*
 * Freezes a signboard once, then shatters and removes it on two timers started together by
 * FreezeThis.
 */
#include "freezing/BigSignboardsIce.h"

#include "freezing/FreezeSteps.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace game {

BigSignboardsIce::BigSignboardsIce() {
    // StartCoroutine and Invoke look these methods up by name, so the strings must match.
    Bind("FreezeThis", &BigSignboardsIce::FreezeThis);
    Bind("FadeOut", &BigSignboardsIce::FadeOut);
    Bind("FreezeWait", &BigSignboardsIce::FreezeWait);
}

void BigSignboardsIce::Start() {
    freeze::HideEffects(freezeFX, shatterFX);
}

// A signboard stops nothing and reports nothing: it turns to ice, shatters and is gone.
void BigSignboardsIce::FreezeThis() {
    // Despite its name, the flag means already frozen.
    if (canFreezeNow) {
        return;
    }
    canFreezeNow = true;
    freeze::DetachAndStart(freezeFX, shatterFX);
    freeze::Paint(propMesh.get(), freezeMaterial);
    freeze::PaintAll(childMeshes, freezeMaterial);
    StartCoroutine("FreezeWait");
    // The margin lets the shatter come first: a wait of 2 seconds removes the board at 2.25.
    Invoke("FadeOut", frozenWaitTime + 0.25f);
}

engine::Routine BigSignboardsIce::FreezeWait() {
    co_await engine::Seconds(frozenWaitTime);
    freeze::Shatter(shatterFX, false);
}

void BigSignboardsIce::FadeOut() {
    runtime().Destroy(gameObject());
}

}  // namespace game

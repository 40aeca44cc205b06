/*
 * Passes a knocked-out person's events on to the HUD's level check and the guidance arrow, and
 * removes the body after a pause.
 */
#include "missions/CheckLevelOnPunchingMission.h"

#include "missions/ArrowFollowTarget.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

// Long enough to see the person fall.
constexpr float kBodyStays = 2.0f;

}  // namespace

CheckLevelOnPunchingMission::CheckLevelOnPunchingMission() {
    Bind("ChecKLevel", &CheckLevelOnPunchingMission::ChecKLevel);
    Bind("OnlyChecKLevel", &CheckLevelOnPunchingMission::OnlyChecKLevel);
    Bind("DestroyMan", &CheckLevelOnPunchingMission::DestroyMan);
    Bind("DestroyNow", &CheckLevelOnPunchingMission::DestroyNow);
}

void CheckLevelOnPunchingMission::ChecKLevel() {
    // The HUD's check goes first, so the arrow picks its target from the state that check leaves.
    OnlyChecKLevel();
    if (ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
        arrow->UpdateArrowTarget();
    }
}

void CheckLevelOnPunchingMission::OnlyChecKLevel() {
    if (PlayUI* hud = PlayUI::Instance) {
        hud->CheckLevel();
    }
}

void CheckLevelOnPunchingMission::DestroyMan() {
    // The string must match the name bound in the constructor.
    Invoke("DestroyNow", kBodyStays);
}

void CheckLevelOnPunchingMission::DestroyNow() {
    runtime().Destroy(gameObject());
}

}  // namespace game

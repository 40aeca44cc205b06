/*
 * Drives a hero model through a cycle of showing, landing and leaving. ShowPlayer resets the model
 * and starts its path, and the trigger with the camera ends that path at the display pose. FlyUp
 * then starts a timed chain: Fly after 1 s, HideThis 2 s later. The exit direction comes from a
 * counter kept in GameManager, so it carries over from one model to another.
 */
#include "menu/SelectionPlayer.h"

#include "core/GameManager.h"
#include "menu/FlyThroughPath.h"
#include "menu/MainView.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenService.h"

namespace game {

// Invoke finds its methods by these names, so they must match the strings used in FlyUp and Fly.
SelectionPlayer::SelectionPlayer() {
    Bind("ShowPlayer", &SelectionPlayer::ShowPlayer);
    Bind("FlyUp", &SelectionPlayer::FlyUp);
    Bind("Fly", &SelectionPlayer::Fly);
    Bind("HideThis", &SelectionPlayer::HideThis);
}

void SelectionPlayer::SetAnimatorFlag(const char* name, bool value) {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
        animator->SetBool(name, value);
    }
}

void SelectionPlayer::SetColliderOn(bool on) {
    if (auto* collider = gameObject()->GetComponent<engine::CapsuleCollider>()) {
        collider->SetEnabled(on);
    }
}

void SelectionPlayer::OnEnable() {
    ShowPlayer();
}

void SelectionPlayer::ShowPlayer() {
    // A flight still under way is dropped: the model is back on display.
    CancelInvoke();
    // Tweens left running would go on moving the transform while the path moves it too.
    rise_.Kill();
    sideways_.Kill();
    SetAnimatorFlag("FlyUp", false);
    // FlyUp switched the collider off; without it the camera trigger could not fire and the model
    // would not land.
    SetColliderOn(true);
    SetAnimatorFlag("Idle", false);
    if (FlyThroughPath* path = PlayerRopePath.get()) {
        path->gameObject()->SetActive(true);
        path->Play(gameObject());
    }
    if (Rope) {
        Rope->SetActive(true);
    }
}

void SelectionPlayer::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->gameObject()->CompareTag("MainCamera")) {
        return;
    }
    if (Rope) {
        Rope->SetActive(false);
    }
    SetAnimatorFlag("Idle", true);
    if (HeroDisplayPosition) {
        const engine::Transform* pose = HeroDisplayPosition->transform();
        transform()->SetPositionAndRotation(pose->position(), pose->rotation());
    }
    if (FlyThroughPath* path = PlayerRopePath.get()) {
        path->gameObject()->SetActive(false);
    }
    if (MainView::Instance != nullptr) {
        MainView::Instance->SetHeroProperties();
    }
}

void SelectionPlayer::FlyUp() {
    SetAnimatorFlag("FlyUp", true);
    // Keeps the departing model from setting off the landing again.
    SetColliderOn(false);
    Invoke("Fly", 1.0f);
}

void SelectionPlayer::Fly() {
    if (auto* tweens = runtime().FindService<engine::TweenService>()) {
        rise_ = tweens->DOLocalMoveY(transform(), 20.0f, 1.0f, true);
        rise_.SetEase(engine::Ease::OutFlash);
    }
    // Each flight leaves towards the next of four places.
    GameManager* gm = GameManager::Instance();
    const int step = gm != nullptr ? gm->SelectionPlayerCurrentPosition : 0;
    float sideways = 0.0f;
    bool moves = true;
    int next = 0;
    // The counter runs 0, 1, 2, 3 and back to 0, giving local x targets of 5, 11, none (straight
    // up) and 11. Any other value is treated like 3. Without a GameManager the step stays 0, so
    // each flight goes to 5.
    switch (step) {
        case 0:
            sideways = 5.0f;
            next = 1;
            break;
        case 1:
            sideways = 11.0f;
            next = 2;
            break;
        case 2:
            moves = false;
            next = 3;
            break;
        default:
            sideways = 11.0f;
            next = 0;
            break;
    }
    if (moves) {
        if (auto* tweens = runtime().FindService<engine::TweenService>()) {
            sideways_ = tweens->DOLocalMoveX(transform(), sideways, 0.2f, true);
            sideways_.SetEase(engine::Ease::OutFlash);
        }
    }
    if (gm != nullptr) {
        gm->SelectionPlayerCurrentPosition = next;
    }
    // Outlasts the 1 s rise, so the model is out of its climb before it is hidden, 3 s after
    // FlyUp.
    Invoke("HideThis", 2.0f);
}

void SelectionPlayer::HideThis() {
    SetAnimatorFlag("FlyUp", false);
    SetAnimatorFlag("Idle", false);
    // Switches off the parent rather than the model itself, so showing the parent again enables
    // the model and OnEnable restarts the cycle.
    if (engine::Transform* parent = transform()->parent()) {
        parent->gameObject()->SetActive(false);
    }
}

}  // namespace game

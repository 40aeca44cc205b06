/*
 * Handles one hero's mission progress, contacts, climbing flag and powers. Start loads the
 * checkpoint list for checkpoint missions, and trigger contacts then advance it, with the HUD and
 * the arrow told of each step. The powers are mostly handed on to HeroAttack, which receives this
 * hero as an argument. Instance is the shared way to reach the current hero, and the HUD, sound
 * and mission singletons are tested for null before use, so a scene may lack them.
 */
#include "hero/TethrinPlayer.h"

#include "audio/SoundManager.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "freezing/BigSignboardsIce.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/PropsIce.h"
#include "hero/HeroAttack.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/anim/Animator.h"
#include "platform/kits/FreeClimb.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

// The default ray layers without the hero's own, so the downward probe cannot end on the hero.
constexpr engine::LayerMask kHeroRays =
    engine::Physics::DefaultRaycastLayers & ~engine::LayerMask::Layer(layers::Player);
constexpr float kGroundProbeLength = 2.0f;

void Show(const engine::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) {
        o->SetActive(on);
    }
}

// The checkpoint at `index`, or none when the count set from outside runs past the list.
engine::Ref<GameObject> CheckPointAt(const std::vector<engine::Ref<GameObject>>& points,
                                     int index) {
    return index >= 0 && static_cast<size_t>(index) < points.size()
               ? points[static_cast<size_t>(index)]
               : engine::Ref<GameObject>();
}

// Looks on the struck object and up its parents, so hitting a child collider still reaches the
// component. Nothing happens when there is none.
template <class T>
void Freeze(GameObject& struck) {
    if (T* ice = struck.GetComponentInParent<T>()) {
        ice->FreezeThis();
    }
}

}  // namespace

TethrinPlayer* TethrinPlayer::Instance = nullptr;

// Ties each method to a text name. The compiler does not compare the two, so renaming a method
// leaves its text as it was.
TethrinPlayer::TethrinPlayer() {
    Bind("SetCheckPoints", &TethrinPlayer::SetCheckPoints);
    Bind("UpdateNextCheckPoints", &TethrinPlayer::UpdateNextCheckPoints);
    Bind("PlayerEnterClimb", &TethrinPlayer::PlayerEnterClimb);
    Bind("PlayerExitClimb", &TethrinPlayer::PlayerExitClimb);
    Bind("CheckGroundDistance", &TethrinPlayer::CheckGroundDistance);
    Bind("CheckStaminaStatus", &TethrinPlayer::CheckStaminaStatus);
    Bind("SetInstance", &TethrinPlayer::SetInstance);
    Bind("StartExplosion", &TethrinPlayer::StartExplosion);
    Bind("SetIceEffect", &TethrinPlayer::SetIceEffect);
    Bind("ShowIceEffect", &TethrinPlayer::ShowIceEffect);
    Bind("HitRaycast", &TethrinPlayer::HitRaycast);
    Bind("DisableIceEffect", &TethrinPlayer::DisableIceEffect);
    Bind("EnableEyeFire", &TethrinPlayer::EnableEyeFire);
    Bind("DisableEyeFire", &TethrinPlayer::DisableEyeFire);
    Bind("DisableIceThrowAnimation", &TethrinPlayer::DisableIceThrowAnimation);
}

// The last hero to wake becomes the current one. SetInstance lets another take over later without
// touching CanThrowIce.
void TethrinPlayer::Awake() {
    Instance = this;
    CanThrowIce = true;
}

void TethrinPlayer::SetInstance() {
    Instance = this;
}

void TethrinPlayer::Start() {
    const GameManager* game = GameManager::Instance();
    // With no game manager the level counts as an ordinary mission, and the mission's own flag
    // decides.
    const bool freeOrTutorial = game != nullptr && (game->IsFreeMode || game->IsTutorialMode);
    const LevelsData* mission = LevelsData::Instance;
    if (!freeOrTutorial && mission != nullptr && mission->IsCheckPointLevel) {
        SetCheckPoints();
    }
}

// Cleared only while it still names this hero, so nothing dangles once the scene is unloaded.
void TethrinPlayer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Contacts: checkpoints, the water and cars; nothing else, climbing or not.
void TethrinPlayer::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr) {
        return;
    }
    GameObject& touched = *other->gameObject();
    PlayUI* hud = PlayUI::Instance;
    if (touched.CompareTag("CheckPoint")) {
        const GameManager* game = GameManager::Instance();
        // In the tutorial the touched checkpoint is removed and the eye-fire button is enabled;
        // the checkpoint count does not move. Without a game manager the ordinary branch runs.
        if (game != nullptr && game->IsTutorialMode) {
            runtime().Destroy(&touched);
            if (LevelManager* director = LevelManager::Instance) {
                Show(director->Arrow, false);
            }
            if (hud != nullptr) {
                hud->EnableEyeFireButton();
            }
        } else {
            UpdateNextCheckPoints();
        }
        // Played after either branch, including when UpdateNextCheckPoints finds all checkpoints
        // already passed.
        if (SoundManager* sounds = SoundManager::Instance()) {
            sounds->PlaySuccess();
        }
    } else if (touched.CompareTag("Water")) {
        if (hud != nullptr) {
            hud->LevelFailed();
        }
    } else if (touched.CompareTag("Car")) {
        if (hud != nullptr) {
            Show(hud->GetInCarButton, true);
        }
    }
}

void TethrinPlayer::OnTriggerExit(engine::Collider* other) {
    if (other != nullptr && other->gameObject()->CompareTag("Car")) {
        if (PlayUI* hud = PlayUI::Instance) {
            Show(hud->GetInCarButton, false);
        }
    }
}

// Checkpoints: loading keeps the count reached so far.
void TethrinPlayer::SetCheckPoints() {
    // Cleared first, so without mission data the list is empty and the total is 0, and
    // UpdateNextCheckPoints then only refreshes the arrow.
    CheckPoints.clear();
    if (const LevelsData* mission = LevelsData::Instance) {
        CheckPoints = mission->CheckPoints;
    }
    TotalCheckPoints = static_cast<int>(CheckPoints.size());
}

// Hides the current checkpoint and shows the next. With a total of 3 and a count of 0, checkpoint
// 0 goes off, the count becomes 1 and checkpoint 1 comes on. At a count of 2 the last one goes
// off, the count becomes 3 and the level is completed. Later calls fail the range test and change
// neither the count nor the checkpoints.
void TethrinPlayer::UpdateNextCheckPoints() {
    PlayUI* hud = PlayUI::Instance;
    if (CurrentCheckPoint >= 0 && CurrentCheckPoint < TotalCheckPoints) {
        if (hud != nullptr) {
            // Called before the count goes up, so CurrentCheckPoint still has its old value during
            // this call.
            hud->UpdateCheckPointsText();
        }
        Show(CheckPointAt(CheckPoints, CurrentCheckPoint), false);
        ++CurrentCheckPoint;
        if (CurrentCheckPoint == TotalCheckPoints) {
            if (hud != nullptr) {
                hud->SetLevelCompleteNow();
            }
        } else {
            Show(CheckPointAt(CheckPoints, CurrentCheckPoint), true);
        }
    }
    // Comes after the count has changed, so the arrow is updated against the new checkpoint. It
    // runs even when the range test failed.
    if (ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
        arrow->UpdateArrowTarget();
    }
}

void TethrinPlayer::PlayerEnterClimb() {
    IsInclimb = true;
}

void TethrinPlayer::PlayerExitClimb() {
    IsInclimb = false;
}

// Ends the climb when something solid lies within 2 units below the hero's position. Triggers are
// ignored, so a checkpoint or water volume does not count as ground. IsInclimb is not consulted
// here.
void TethrinPlayer::CheckGroundDistance() {
    if (engine::Physics::Raycast(runtime(), transform()->position(), Vector3::down(),
                                 kGroundProbeLength, kHeroRays,
                                 engine::QueryTriggerInteraction::Ignore)) {
        if (auto* climb = GetComponent<engine::FreeClimb>()) {
            climb->ExitClimb();
        }
    }
}

void TethrinPlayer::CheckStaminaStatus() {
    HeroAttack::CheckStamina(*this, GetComponent<engine::ThirdPersonController>());
}

// Kills the hero by setting the kit's health to zero; without the kit nothing happens.
void TethrinPlayer::StartExplosion() {
    if (auto* kit = GetComponent<engine::ThirdPersonController>()) {
        kit->SetHealth(0.0f);
    }
}

// Ice throw: aimed from the third-person camera; movement and the drag area stay as they are.
void TethrinPlayer::SetIceEffect() {
    // A throw uses up CanThrowIce at once, so repeated calls do nothing until the flag is true
    // again.
    if (!CanThrowIce) {
        return;
    }
    CanThrowIce = false;
    if (auto* kit = GetComponent<engine::ThirdPersonController>()) {
        // Clears the input held at this moment, so the throw does not start with an old movement
        // value.
        kit->input = {};
    }
    HeroAttack::ThrowIce(*this, ThirdPersonCamera, GetComponentInChildren<engine::Animator>(true));
}

void TethrinPlayer::ShowIceEffect() {
    HeroAttack::ShowIceBurst(*this);
}

// Each test stands on its own; a person is only marked, not frozen.
void TethrinPlayer::HitRaycast() {
    engine::RaycastHit hit;
    // The hit is read only after the cast reports success, because it describes no object
    // otherwise.
    if (!HeroAttack::CastIceRay(runtime(), ThirdPersonCamera.get(), hit)) {
        return;
    }
    GameObject& struck = *hit.gameObject();
    // CharacterIce gets its flag set and FreezeThis is not called, unlike the other targets below,
    // which freeze straight away.
    if (struck.CompareTag("Enemy")) {
        if (auto* person = struck.GetComponentInParent<CharacterIce>()) {
            person->canFreezeNow = true;
        }
    }
    if (struck.CompareTag("Props")) {
        Freeze<PropsIce>(struck);
    }
    if (struck.CompareTag("BigBoards")) {
        Freeze<BigSignboardsIce>(struck);
    }
    // Only the tag "Car" is tested; "GangsterCar" and "Helicopter", which FreezeStruck handles,
    // are left alone here.
    if (struck.CompareTag("Car")) {
        Freeze<CarIce>(struck);
    }
}

void TethrinPlayer::DisableIceEffect() {
    HeroAttack::EndIceBurst(*this);
}

engine::Routine TethrinPlayer::DisableIceThrowAnimation() {
    // The wait is 1.2 seconds, and the animator is looked up only afterwards, so no pointer is
    // held across the pause.
    co_await engine::RealSeconds(1.2);
    if (auto* animator = GetComponentInChildren<engine::Animator>(true)) {
        animator->SetBool("ThrowIce", false);
    }
}

// Eye fire: the switch and its look, without a beam.
void TethrinPlayer::EnableEyeFire() {
    HeroAttack::StartEyeFire(*this);
}

void TethrinPlayer::DisableEyeFire() {
    HeroAttack::StopEyeFire(*this);
}

}  // namespace game

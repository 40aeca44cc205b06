/*
 * Drives the playable hero: trigger contacts, checkpoint progress, climbing, the ice throw and the
 * eye-fire beam. Update redraws the beam while IsSetEyeFire is set, mirrors that flag into the
 * controller and checks stamina. The ice throw is split into separately bound steps: SetIceEffect
 * locks the hero, HitRaycast freezes what was struck, and DisableIceThrowAnimation releases the
 * lock. Checkpoint progress lives in CurrentCheckPoint and TotalCheckPoints, which SetCheckPoints
 * resets together. HeroAttack does much of the attack work on this object's state, and Instance
 * names the current hero for outside callers.
 */
#include "hero/GlacivarPlayer.h"

#include "audio/SoundManager.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "hero/HeroAttack.h"
#include "hero/LookAt.h"
#include "hero/Player.h"
#include "hero/PowerTargets.h"
#include "hero/VehicleZones.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/anim/Animator.h"
#include "platform/kits/FreeClimb.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

// The hero's own rays look past the hero's body: the camera sits just over its shoulder and
// the ground probe starts at its feet.
constexpr engine::LayerMask kHeroRays =
    engine::Physics::DefaultRaycastLayers & ~engine::LayerMask::Layer(layers::Player);
// Limits how far the camera looks for something to burn; beyond it the beam is drawn to its fixed
// end point.
constexpr float kBeamRayLength = 100.0f;
constexpr float kGroundProbeLength = 2.0f;
constexpr int kCoinValue = 50;

void Show(const engine::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) {
        o->SetActive(on);
    }
}

// A missing object counts as inactive, so the companion tests below also work for a hero with no
// Man or Girl set.
bool ActiveSelf(const engine::Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o != nullptr && o->activeSelf();
}

// The checkpoint at `index`, or none when the count set from outside runs past the list.
engine::Ref<GameObject> CheckPointAt(const std::vector<engine::Ref<GameObject>>& points,
                                     int index) {
    return index >= 0 && static_cast<size_t>(index) < points.size()
               ? points[static_cast<size_t>(index)]
               : engine::Ref<GameObject>();
}

// Takes a pointer to a GameManager flag, so one helper serves each mode. Without a GameManager the
// hero is in no mode.
bool InMode(bool GameManager::*mode) {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->*mode;
}

// A person of a waiting group turns to the hero (or stops) and waves (or stops).
void Greet(GameObject& group, const char* name, bool on) {
    engine::Transform* child = group.transform()->Find(name);
    if (child == nullptr) {
        return;
    }
    GameObject* person = child->gameObject();
    if (auto* animator = person->GetComponentInChildren<engine::Animator>(true)) {
        animator->SetBool("Idle", on);
    }
    if (auto* look = person->GetComponent<LookAt>()) {
        look->SetEnabled(on);
    }
}

}  // namespace

GlacivarPlayer* GlacivarPlayer::Instance = nullptr;

// Invoke finds StartExplosion by the name given here, so a renamed binding must be changed at the
// call in ThrowEyeFire too.
GlacivarPlayer::GlacivarPlayer() {
    Bind("SetCheckPoints", &GlacivarPlayer::SetCheckPoints);
    Bind("UpdateNextCheckPoints", &GlacivarPlayer::UpdateNextCheckPoints);
    Bind("PlayerEnterClimb", &GlacivarPlayer::PlayerEnterClimb);
    Bind("PlayerExitClimb", &GlacivarPlayer::PlayerExitClimb);
    Bind("CheckGroundDistance", &GlacivarPlayer::CheckGroundDistance);
    Bind("CheckStaminaStatus", &GlacivarPlayer::CheckStaminaStatus);
    Bind("SetInstance", &GlacivarPlayer::SetInstance);
    Bind("StartExplosion", &GlacivarPlayer::StartExplosion);
    Bind("SetIceEffect", &GlacivarPlayer::SetIceEffect);
    Bind("ShowIceEffect", &GlacivarPlayer::ShowIceEffect);
    Bind("HitRaycast", &GlacivarPlayer::HitRaycast);
    Bind("DisableIceEffect", &GlacivarPlayer::DisableIceEffect);
    Bind("EnableEyeFire", &GlacivarPlayer::EnableEyeFire);
    Bind("DisableEyeFire", &GlacivarPlayer::DisableEyeFire);
    Bind("ThrowEyeFire", &GlacivarPlayer::ThrowEyeFire);
    Bind("DisableIceThrowAnimation", &GlacivarPlayer::DisableIceThrowAnimation);
}

// The hero that wakes last takes over Instance, even when another already holds it. SetInstance
// lets a different hero claim it later.
void GlacivarPlayer::Awake() {
    Instance = this;
    CanThrowIce = true;
}

void GlacivarPlayer::SetInstance() {
    Instance = this;
}

void GlacivarPlayer::Start() {
    const LevelsData* mission = LevelsData::Instance;
    // Free mode and the tutorial do not load the mission's checkpoints here; SetCheckPoints can
    // still be called by name.
    if (!InMode(&GameManager::IsFreeMode) && !InMode(&GameManager::IsTutorialMode) &&
        mission != nullptr && mission->IsCheckPointLevel) {
        SetCheckPoints();
    }
    controller = GetComponent<engine::ThirdPersonController>();
}

// Cleared only while it still names this hero, so nothing dangles once the scene is unloaded.
void GlacivarPlayer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GlacivarPlayer::DumpState(engine::DumpWriter& out) const {
    out.Field("CurrentCheckPoint", CurrentCheckPoint);
    out.Field("TotalCheckPoints", TotalCheckPoints);
    out.Field("IsInclimb", IsInclimb);
    out.Field("CanThrowIce", CanThrowIce);
    out.Field("IsThrowingSnow", IsThrowingSnow);
    out.Field("IsSetEyeFire", IsSetEyeFire);
    out.Field("CanThrowFire", CanThrowFire);
    const engine::Vector3 at = gameObject()->transform()->position();
    out.Field("position.x", at.x);
    out.Field("position.y", at.y);
    out.Field("position.z", at.z);
}

void GlacivarPlayer::Update() {
    if (IsSetEyeFire) {
        ThrowEyeFire();
    }
    if (engine::ThirdPersonController* kit = controller.get()) {
        // Copied each frame, so strafing ends by itself once the beam flag drops, and a value set
        // elsewhere lasts only until the next Update.
        kit->isStrafing = IsSetEyeFire;
    }
    CheckStaminaStatus();
}

// Contacts -------------------------------------------------------------------------------------

void GlacivarPlayer::OnTriggerEnter(engine::Collider* other) {
    // New contacts are ignored during a climb. OnTriggerExit has no such test, so a coin passed
    // while climbing still counts.
    if (IsInclimb || other == nullptr) {
        return;
    }
    GameObject& touched = *other->gameObject();
    // Vehicle zones get the first say; a contact they claim is not tested for people, checkpoints
    // or water.
    if (EnterVehicleZone(touched)) {
        return;
    }
    // Only one companion joins at a time: the touched figure is switched off and the hero's own
    // copy comes on. With Man already shown, touching Girl falls through to the tag tests.
    if (touched.name == "Girl" && !ActiveSelf(Man)) {
        touched.SetActive(false);
        Show(Girl, true);
    } else if (touched.name == "Man" && !ActiveSelf(Girl)) {
        touched.SetActive(false);
        Show(Man, true);
    } else if (touched.CompareTag("People")) {
        // Someone already with the hero is not asked to greet again from the group.
        if (!ActiveSelf(Man)) {
            Greet(touched, "Man", true);
        }
        if (!ActiveSelf(Girl)) {
            Greet(touched, "Girl", true);
        }
    } else if (touched.CompareTag("CheckPoint")) {
        ReachCheckPoint(touched);
    } else if (touched.CompareTag("Water")) {
        // Falling into the harbour loses the mission, as it does for the other hero.
        if (PlayUI* hud = PlayUI::Instance) {
            hud->LevelFailed();
        }
    }
}

void GlacivarPlayer::ReachCheckPoint(GameObject& checkPoint) {
    PlayUI* hud = PlayUI::Instance;
    // This name completes the level straight away, yet the rest of the method still runs for it.
    if (checkPoint.name == "CheckPoint212" && hud != nullptr) {
        hud->LevelComplete();
    }
    // The tutorial has no sequence to advance: its checkpoint is destroyed, the arrow is hidden
    // and the eye-fire button is offered.
    if (InMode(&GameManager::IsTutorialMode)) {
        runtime().Destroy(&checkPoint);
        if (LevelManager* director = LevelManager::Instance) {
            Show(director->Arrow, false);
        }
        if (hud != nullptr) {
            hud->EnableEyeFireButton();
        }
    } else {
        // Progress goes by CurrentCheckPoint, not by the object touched, so the order holds only
        // while one checkpoint is switched on at a time.
        UpdateNextCheckPoints();
    }
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySuccess();
    }
}

void GlacivarPlayer::OnTriggerExit(engine::Collider* other) {
    if (other == nullptr) {
        return;
    }
    GameObject& touched = *other->gameObject();
    // LeaveVehicleZone is asked first, and a zone it claims skips the farewell. The coin test
    // below runs either way.
    if (!LeaveVehicleZone(touched) && touched.CompareTag("People")) {
        if (!ActiveSelf(Man)) {
            Greet(touched, "Man", false);
        }
        if (!ActiveSelf(Girl)) {
            Greet(touched, "Girl", false);
        }
    }
    // A coin counts once the hero has passed through it.
    if (touched.CompareTag("Coin")) {
        // Switched off as it is counted, so the same coin does not pay again while it stays off;
        // three coins add 150.
        touched.SetActive(false);
        if (engine::ParticleSystem* sparkle = CoinParticle.get()) {
            sparkle->Play();
        }
        if (LevelManager* director = LevelManager::Instance) {
            director->CashCollected += kCoinValue;
        }
        if (PlayUI* hud = PlayUI::Instance) {
            hud->UpdateCashCollectedText();
        }
    }
}

// Checkpoints ------------------------------------------------------------------------------------

void GlacivarPlayer::SetCheckPoints() {
    // Cleared first, so without a mission the list is empty, the total is 0 and
    // UpdateNextCheckPoints has nothing to advance.
    CheckPoints.clear();
    if (const LevelsData* mission = LevelsData::Instance) {
        CheckPoints = mission->CheckPoints;
    }
    TotalCheckPoints = static_cast<int>(CheckPoints.size());
    CurrentCheckPoint = 0;
}

// With three checkpoints, the first contact moves the index from 0 to 1 and shows the second. The
// next moves it to 2 and shows the last; as 2 + 1 equals 3, the mission start is considered. The
// third moves it to 3 and completes the level.
void GlacivarPlayer::UpdateNextCheckPoints() {
    PlayUI* hud = PlayUI::Instance;
    // 1. The checkpoint reached goes out and the next one comes on; the last one wins.
    if (CurrentCheckPoint < TotalCheckPoints) {
        if (hud != nullptr) {
            hud->UpdateCheckPointsText();
        }
        // The index is used before it is raised, so this hides the checkpoint just reached. An
        // index outside the list yields an empty reference, which Show ignores.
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
    // 2. The guidance arrow looks for what is next.
    if (ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
        arrow->UpdateArrowTarget();
    }
    // 3 and 4. The last checkpoint but one starts the mission proper (both tests may hold).
    LevelsData* mission = LevelsData::Instance;
    if (mission == nullptr || CurrentCheckPoint + 1 != TotalCheckPoints) {
        return;
    }
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->IsFreeMode) {
        mission->StartMissionNow();
    }
    if (game != nullptr && game->selectedMission != 0 && mission->levelID != 8) {
        mission->StartMissionNow();
    }
}

// Climbing, the ground probe, stamina and the explosion ------------------------------------------

void GlacivarPlayer::PlayerEnterClimb() {
    // While this is set, OnTriggerEnter ignores contacts and SetIceEffect refuses a throw.
    IsInclimb = true;
    if (PlayUI* hud = PlayUI::Instance) {
        Show(hud->GetInCarButton, false);
        Show(hud->GetOnHoverBoardButton, false);
        Show(hud->GetOnHoverBikeButton, false);
    }
}

void GlacivarPlayer::PlayerExitClimb() {
    // Only the flag is reset; the buttons hidden on entering the climb are not shown again here.
    IsInclimb = false;
}

// Ends a climb when something solid lies within 2 units below the hero's position: at 1.5 units
// the climb ends, at 2.5 it goes on.
void GlacivarPlayer::CheckGroundDistance() {
    const Vector3 from = transform()->position();
    // Trigger zones are not ground.
    if (engine::Physics::Raycast(runtime(), from, Vector3::down(), kGroundProbeLength, kHeroRays,
                                 engine::QueryTriggerInteraction::Ignore)) {
        if (auto* climb = GetComponent<engine::FreeClimb>()) {
            climb->ExitClimb();
        }
    }
}

void GlacivarPlayer::CheckStaminaStatus() {
    HeroAttack::CheckStamina(*this, controller.get());
}

// Empties the hero's own health. ThrowEyeFire schedules it three seconds after a burn that calls
// for it.
void GlacivarPlayer::StartExplosion() {
    if (engine::ThirdPersonController* kit = GetComponent<engine::ThirdPersonController>()) {
        kit->SetHealth(0.0f);
    }
}

// Ice throw -------------------------------------------------------------------------------------

void GlacivarPlayer::SetIceEffect() {
    const Player* rope = Player::Instance;
    // A throw needs CanThrowIce and a hero who is neither climbing nor flying on the rope. Without
    // a Player instance the flying test is simply passed.
    if (!CanThrowIce || IsInclimb || (rope != nullptr && rope->IsInFlying)) {
        return;
    }
    // The hero stands still while it throws, aimed from the main camera.
    engine::ThirdPersonController* kit = GetComponent<engine::ThirdPersonController>();
    // The drag area shrinks to nothing during the throw, and HitRaycast restores it.
    HeroAttack::ScaleDragArea(DragCamera, 0.0f);
    if (kit != nullptr) {
        kit->lockMovement = true;
        // Cleared along with the lock, so the controller keeps no direction from before the throw.
        kit->input = {};
    }
    IsThrowingSnow = true;
    // Blocks another throw from here on. DisableIceThrowAnimation releases the movement but leaves
    // this flag alone.
    CanThrowIce = false;
    HeroAttack::ThrowIce(*this, MainCamera, PlayerAnimator.get());
}

void GlacivarPlayer::ShowIceEffect() {
    HeroAttack::ShowIceBurst(*this);
}

void GlacivarPlayer::HitRaycast() {
    engine::RaycastHit hit;
    if (HeroAttack::CastIceRay(runtime(), MainCamera.get(), hit)) {
        FreezeStruck(*hit.gameObject());
    }
    // Outside the hit test on purpose: the drag area must come back after a miss as well.
    HeroAttack::ScaleDragArea(DragCamera, 1.0f);
}

void GlacivarPlayer::DisableIceEffect() {
    HeroAttack::EndIceBurst(*this);
}

engine::Routine GlacivarPlayer::DisableIceThrowAnimation() {
    co_await engine::RealSeconds(1.2);
    // The animator and the controller are looked up after the wait, since either may have gone in
    // the meantime.
    if (engine::Animator* animator = PlayerAnimator.get()) {
        animator->SetBool("ThrowIce", false);
    }
    if (auto* kit = GetComponent<engine::ThirdPersonController>()) {
        kit->lockMovement = false;
    }
    IsThrowingSnow = false;
}

// Eye-fire beam -----------------------------------------------------------------------------------

void GlacivarPlayer::EnableEyeFire() {
    HeroAttack::StartEyeFire(*this);
}

void GlacivarPlayer::DisableEyeFire() {
    HeroAttack::StopEyeFire(*this);
}

// Aims from the camera but draws from the eyes, so the beam follows what the player looks at while
// it appears to leave the face. Update calls it each frame while the beam is on.
void GlacivarPlayer::ThrowEyeFire() {
    const GameObject* camera = ThirdPersonCamera.get();
    const GameObject* eyes = EyeFireStartPoint.get();
    const GameObject* end = EyeFireEndPoint.get();
    // The camera, the eyes and the end point are all required; without one of them the line and
    // the flare keep their last positions.
    if (camera == nullptr || eyes == nullptr || end == nullptr) {
        return;
    }
    const Vector3 start = eyes->transform()->position();
    const Vector3 far = end->transform()->position();
    GameObject* flare = RedFlare.get();
    engine::LineRenderer* beam = EyeFireLine.get();

    const engine::Transform* aim = camera->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(runtime(), aim->position(), aim->forward(), hit, kBeamRayLength,
                                  kHeroRays)) {
        // Nothing in reach: the beam and its flare both go to the fixed end point.
        DrawBeam(beam, start, far);
        if (flare != nullptr) {
            flare->transform()->SetPosition(far);
        }
        return;
    }
    GameObject& struck = *hit.gameObject();
    // Read before the rules act: a rule may switch the struck object off or replace it.
    const bool helicopter = struck.CompareTag("Helicopter");
    if (BurnStruck(struck, hit.rigidbody(), hit.point)) {
        Invoke("StartExplosion", 3.0f);
    }
    // Only a helicopter stops the visible beam at the hit. For other targets the line runs on to
    // the end point, while the flare still marks where the ray struck.
    DrawBeam(beam, start, helicopter ? hit.point : far);
    if (flare != nullptr) {
        flare->transform()->SetPosition(hit.point);
    }
}

void GlacivarPlayer::DrawBeam(engine::LineRenderer* beam, const Vector3& from, const Vector3& to) {
    if (beam == nullptr) {
        return;
    }
    // The line needs exactly two points, start at 0 and end at 1, and is resized only when its
    // count differs.
    if (beam->positionCount() != 2) {
        beam->SetPositionCount(2);
    }
    beam->SetPosition(0, from);
    beam->SetPosition(1, to);
}

}  // namespace game

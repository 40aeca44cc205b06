/*
 * Throws a rope along the view of the object it sits on, and then either pulls the hero to the
 * point hit or pulls a struck vehicle towards the hero. ThrowRope checks and winds up, and the
 * GenerateRope routine casts the ray and picks between Fly, Yank and, for a miss,
 * ResetPlayerAnimation. Fly only sets the flight up: FixedUpdate moves the hero step by step until
 * Arrive ends it. RopeButtonCanClick is false from the throw until one of these endings sets it
 * again, which keeps throws from overlapping. The hero's parts have to be fetched by GetPlayer
 * before a throw can work.
 */
#include "hero/Player.h"

#include "audio/SoundManager.h"
#include "city/HelicopterMoving.h"
#include "city/Patrol.h"
#include "city/WayPointsMovement.h"
#include "freezing/HelicopterIce.h"
#include "hero/GlacivarPlayer.h"
#include "missions/DestroyGameObject.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/kits/FreeClimb.h"
#include "platform/kits/MeleeCombat.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RadialBlur.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "ui/PlayUI.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The spiral shoots out to this local scale while it stretches.
constexpr Vector3 kSpiralStretched{1.0f, 1.0f, 80.0f};
// Share of the remaining gap closed per second, not a speed in units.
constexpr float kSpiralStretchRate = 5.0f;
// A flight ends once the hero is this close to the attach point, and lands this much higher.
constexpr float kArrivalDistance = 1.0f;
constexpr float kArrivalLift = 0.5f;
// The rope meter must hold more than this for a throw.
constexpr float kMinimumRopeFill = 0.1f;

}  // namespace

// Null until a rope has woken and again once it is destroyed, so readers such as StartEyeFire test
// it first.
Player* Player::Instance = nullptr;

// Invoke and StartCoroutine look these methods up by string, so renaming one means changing the
// name here and in the calls that use it.
Player::Player() {
    Bind("ThrowRope", &Player::ThrowRope);
    Bind("ResetRope", &Player::ResetRope);
    Bind("HideSpiralRope", &Player::HideSpiralRope);
    Bind("StartExplosion", &Player::StartExplosion);
    Bind("EnableRopeThrow", &Player::EnableRopeThrow);
    Bind("DisableRopeThrow", &Player::DisableRopeThrow);
    Bind("GetPlayer", &Player::GetPlayer);
    Bind("GenerateRope", &Player::GenerateRope);
    Bind("ResetPlayerAnimation", &Player::ResetPlayerAnimation);
}

void Player::Awake() {
    Instance = this;
    // The wait gives the hero time to register itself. If there is still none, the references stay
    // empty and ThrowRope does nothing until GetPlayer is called again.
    Invoke("GetPlayer", 0.2f);
}

void Player::Start() {
    RopeButtonCanClick = true;
}

// Switching the camera off stops its routines for good; a throw they were still working on
// is called back, so the rope works again when the camera comes back.
void Player::OnDisable() {
    // The flag covers the wind-up, the search and the recovery from a miss. A flight is not called
    // back here, because FixedUpdate carries it rather than a routine.
    if (!throwUnderWay_) {
        return;
    }
    throwUnderWay_ = false;
    HideSpiralRope();
    ClearRope();
    if (engine::Animator* animator = PlayerAnimator.get()) {
        animator->SetBool("ThrowRope", false);
    }
    RopeButtonCanClick = true;
}

// Cleared only while it still names this rope, so nothing dangles once the scene is unloaded.
void Player::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void Player::DumpState(engine::DumpWriter& out) const {
    out.Field("SetRope", SetRope);
    out.Field("IsInFlying", IsInFlying);
    out.Field("RopeButtonCanClick", RopeButtonCanClick);
    out.Field("CanThrowRope", CanThrowRope);
    out.Field("Distance", Distance);
    out.Field("BuildingTargetPosition.x", BuildingTargetPosition.x);
    out.Field("BuildingTargetPosition.y", BuildingTargetPosition.y);
    out.Field("BuildingTargetPosition.z", BuildingTargetPosition.z);
}

// Copies the references as they are now. After a change of hero this has to run again, or the rope
// keeps working with the previous one.
void Player::GetPlayer() {
    GlacivarPlayer* hero = GlacivarPlayer::Instance;
    if (hero == nullptr) {
        return;
    }
    SpiralParent = hero->SpiralParent;
    RopeSpiral = hero->RopeSpiral;
    LineStartPoint = hero->LineStartPoint;
    PlayerAnimator = hero->PlayerAnimator;
    HeroPlayer = hero->gameObject();
}

// Looked up afresh on each call; null without a hero or without a kit on it, which callers have to
// test.
engine::ThirdPersonController* Player::Kit() const {
    engine::GameObject* hero = HeroPlayer.get();
    return hero != nullptr ? hero->GetComponent<engine::ThirdPersonController>() : nullptr;
}

// Reads the hero active now, whereas Kit() uses the one saved by GetPlayer; the two can differ
// after a change of hero until GetPlayer runs again.
GlacivarPlayer* Player::Hero() const {
    return GlacivarPlayer::Instance;
}

void Player::StopHero() {
    if (engine::ThirdPersonController* kit = Kit()) {
        kit->input = {};
    }
}

void Player::EnableRopeThrow() {
    RopeButtonCanClick = true;
}

void Player::DisableRopeThrow() {
    RopeButtonCanClick = false;
}

// Called by name 3 s after a bomb has been pulled in. The mission flag is set even if there is no
// kit whose health could be emptied.
void Player::StartExplosion() {
    if (PlayUI* hud = PlayUI::Instance) {
        hud->showLvl8EndMission = true;
    }
    if (engine::ThirdPersonController* kit = Kit()) {
        kit->SetHealth(0.0f);
    }
}

// Throw request --------------------------------------------------------------------------------

void Player::ThrowRope() {
    engine::GameObject* hero = HeroPlayer.get();
    GlacivarPlayer* glacivar = Hero();
    engine::ThirdPersonController* kit = Kit();
    if (hero == nullptr || kit == nullptr) {
        return;  // no hero to throw with
    }
    // 1. An empty meter or an ice throw under way refuses the rope.
    const PlayUI* hud = PlayUI::Instance;
    // A fill of exactly 0.1 still refuses. Without a HUD or a bar the meter is not checked at all.
    if (hud != nullptr && hud->RopeFillBar && hud->RopeFillBar->fillAmount() <= kMinimumRopeFill) {
        return;
    }
    if (glacivar != nullptr && glacivar->IsThrowingSnow) {
        return;
    }
    // 2. The grounded flag as it is before letting go of a wall.
    PlayerGroundStatus = kit->isGrounded;
    // 3. Hanging on a wall: let go first.
    if (glacivar != nullptr && glacivar->IsInclimb) {
        // Pressed and released in one go, so the button is not left held down.
        if (auto* input = runtime().FindService<engine::Input>()) {
            input->Press("X");
            input->Release("X");
        }
    }
    // 4. A throw or flight not finished, or no footing.
    if (!RopeButtonCanClick || !PlayerGroundStatus) {
        // The flag saved in step 2 is tested, not the kit's current one, which letting go of the
        // wall may have changed.
        return;
    }
    // 5. Wind up: face where the camera looks and start the throw.
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlayRopeSound();
    }
    // Only the yaw is used, so the hero stays upright when the view points up or down.
    const Vector3 camera = transform()->eulerAngles();
    hero->transform()->SetRotation(Quaternion::Euler(0.0f, camera.y, 0.0f));
    if (engine::Animator* animator = PlayerAnimator.get()) {
        animator->SetBool("ThrowRope", true);
    }
    // Cleared before the routine starts, so a second press during the wind-up is refused. The flag
    // below goes with it and lets OnDisable undo the throw.
    RopeButtonCanClick = false;
    throwUnderWay_ = true;
    StartCoroutine("GenerateRope");
    StopHero();
}

// Rope generation ------------------------------------------------------------------------------

engine::Routine Player::GenerateRope() {
    // 1. The throw animation; from a wall the rope goes at once.
    const GlacivarPlayer* glacivar = Hero();
    // The climbing state is read here, after the button tap in ThrowRope, so the short wait
    // applies only if the hero still counts as climbing.
    co_await engine::RealSeconds(glacivar != nullptr && glacivar->IsInclimb ? 0.01 : 0.5);

    // 2. Launch the spiral along the aim.
    const Vector3 camera = transform()->eulerAngles();
    if (engine::GameObject* spiral = RopeSpiral.get()) {
        // Detached so that the spiral keeps its aim while the hero moves or turns; HideSpiralRope
        // attaches it again.
        spiral->transform()->SetParent(nullptr);
        spiral->SetActive(true);
        spiral->transform()->SetRotation(Quaternion::Euler(camera.x, camera.y, 0.0f));
    }
    // In effect this means "the spiral is stretching": FixedUpdate lengthens it while the flag is
    // set, and HideSpiralRope clears it.
    CanThrowRope = true;

    // 3. The facing taken on arrival.
    CameraTargetRotation = Quaternion::Euler(0.0f, camera.y, camera.z);
    // Drops any input that came in during the wait.
    StopHero();

    // 4. Look for something within reach.
    engine::RaycastHit hit;
    // The ray is cast after the wind-up, so the point hit follows where the view has moved since
    // the button was pressed.
    if (!engine::Physics::Raycast(runtime(), transform()->position(), transform()->forward(), hit,
                                  MaximumDistanceToSetRope, ropeLayerMask)) {
        // 5. Nothing there.
        StartCoroutine("ResetPlayerAnimation");
        // throwUnderWay_ stays set on purpose: the recovery routine clears it when done, and until
        // then OnDisable can still call the throw back.
        co_return;
    }

    // 6. What was hit decides the wait and the action.
    engine::GameObject* struck = hit.gameObject();
    // Stays the choice for anything hit that has none of the tags below.
    HitAction action = HitAction::FlyFree;
    if (struck->CompareTag("FreeClimb")) {
        action = HitAction::FlyClimbing;
    } else if (struck->CompareTag("Props")) {
        action = HitAction::FlyProps;
    } else if (struck->CompareTag("Car")) {
        action = HitAction::YankCar;
    } else if (struck->CompareTag("GangsterCar")) {
        action = HitAction::YankGangsterCar;
    } else if (struck->CompareTag("Helicopter")) {
        action = HitAction::YankHelicopter;
    }
    // Point, target and action are settled before the wait, so a vehicle driving on does not
    // change where the rope goes. Only whether the target still exists is tested again, in Yank.
    const Vector3 point = hit.point;
    const engine::Ref<engine::GameObject> target = struck;
    co_await engine::RealSeconds(action == HitAction::FlyFree ? 0.05 : 0.2);

    switch (action) {
        case HitAction::FlyClimbing:
            Fly(point, true);
            // Done for the first flight to a climbable wall only; the flag keeps later ones from
            // repeating it.
            if (!RopeThrowOneTime) {
                if (engine::GameObject* hero = HeroPlayer.get()) {
                    if (auto* melee = hero->GetComponent<engine::MeleeCombat>()) {
                        melee->meleeInput = false;
                    }
                }
                RopeThrowOneTime = true;
            }
            break;
        case HitAction::FlyProps:
            Fly(point, true);
            break;
        case HitAction::FlyFree:
            Fly(point, false);
            break;
        default:
            // A vehicle that is gone by now, or has nothing to pull it, is a miss.
            if (!Yank(action, target.get(), point)) {
                StartCoroutine("ResetPlayerAnimation");
                co_return;
            }
            break;
    }
    // The flight or the pull has taken over, so OnDisable has nothing left to call back. After Fly
    // the button stays blocked until Arrive.
    throwUnderWay_ = false;
}

// Prepares the flight and returns at once; no movement happens here.
void Player::Fly(const Vector3& point, bool flyingState) {
    if (engine::Animator* animator = PlayerAnimator.get()) {
        animator->SetBool("CanFly", true);
    }
    // The spiral goes first, because from here on the straight line stands for the rope.
    HideSpiralRope();
    BuildingTargetPosition = point;
    if (const engine::GameObject* hand = LineStartPoint.get()) {
        SetRopeLine(hand->transform()->position(), BuildingTargetPosition);
    }
    // Hands over to FixedUpdate, so the target point has to be set before this. While it is set,
    // StartEyeFire is refused too.
    SetRope = true;
    if (PlayUI* hud = PlayUI::Instance) {
        hud->DecreaseRopeThrowCount();
    }
    if (engine::ThirdPersonController* kit = Kit()) {
        kit->lockMovement = true;
    }
    // Set for "FreeClimb" and "Props" targets, and it makes FixedUpdate block the joystick. A free
    // flight leaves the joystick usable and relies on the movement lock above.
    if (flyingState) {
        IsInFlying = true;
    }
}

// Every reason to fail is tested before anything changes, so on false the caller can treat the
// throw as a plain miss.
bool Player::Yank(HitAction action, engine::GameObject* target, const Vector3& point) {
    engine::GameObject* hero = HeroPlayer.get();
    if (target == nullptr || target->pendingDestroy() || hero == nullptr) {
        return false;
    }
    Patrol* patrol = nullptr;
    WayPointsMovement* gangster = nullptr;
    HelicopterMoving* helicopter = nullptr;
    // The collider hit may be a part of the vehicle, so the mover is looked for up through its
    // parents. The default case is the helicopter, as GenerateRope passes only the three pulling
    // actions.
    switch (action) {
        case HitAction::YankCar:
            patrol = target->GetComponentInParent<Patrol>();
            break;
        case HitAction::YankGangsterCar:
            gangster = target->GetComponentInParent<WayPointsMovement>();
            break;
        default:
            helicopter = target->GetComponentInParent<HelicopterMoving>();
            break;
    }
    // The tag alone is not enough: without the matching mover there is nothing to pull.
    if (patrol == nullptr && gangster == nullptr && helicopter == nullptr) {
        return false;
    }

    HideSpiralRope();
    const Vector3 from = hero->transform()->position();
    if (patrol != nullptr) {
        patrol->MoveToPlayer(from, point);
    } else if (gangster != nullptr) {
        gangster->MoveToPlayer(from, point);
    } else {
        helicopter->MoveTowardsPlayer(from, point);
    }
    if (const engine::GameObject* hand = LineStartPoint.get()) {
        // Drawn once. SetRope stays false, so FixedUpdate does not redraw the line as the vehicle
        // moves, and it remains until ClearRope or a new line replaces it.
        SetRopeLine(hand->transform()->position(), point);
    }
    if (engine::Animator* animator = PlayerAnimator.get()) {
        animator->SetBool("ThrowRope", false);
    }
    // The hero is not held up by a pull: the next throw is allowed at once, without waiting for
    // the vehicle to arrive.
    RopeButtonCanClick = true;
    if (PlayUI* hud = PlayUI::Instance) {
        hud->DecreaseRopeThrowCount();
    }

    if (action == HitAction::YankCar && target->name == "Bomb") {
        // The bomb goes off in the hero's face.
        if (auto* destructible = target->GetComponent<DestroyGameObject>()) {
            destructible->DestroyWithMoreDelay();
        }
        // A fixed delay, tied neither to the vehicle's arrival nor to its destruction.
        Invoke("StartExplosion", 3.0f);
    } else if (action == HitAction::YankHelicopter) {
        if (auto* ice = target->GetComponent<HelicopterIce>()) {
            ice->CheckLevel();
        }
    }
    return true;
}

// Flight
// -------------------------------------------------------------------------------------------

void Player::FixedUpdate() {
    // 1. The joystick does nothing while the hero flies.
    if (engine::Joystick* stick = joyStick.get()) {
        stick->usable = !IsInFlying;
    }
    // 2. The spiral stretches out.
    if (CanThrowRope) {
        if (engine::GameObject* spiral = RopeSpiral.get()) {
            // With a step of 0.02 s, t is 0.1, so a length of 1 grows to 8.9 and then to 16.01:
            // fast at first, slower towards 80.
            const float t = kSpiralStretchRate * runtime().time().deltaTime;
            engine::Transform* s = spiral->transform();
            s->SetLocalScale(Vector3::Lerp(s->localScale(), kSpiralStretched, t));
        }
    }
    // 3. The flight: a straight line at constant speed, never overshooting.
    if (!SetRope) {
        return;
    }
    engine::GameObject* hero = HeroPlayer.get();
    if (hero == nullptr) {
        return;
    }
    engine::ThirdPersonController* kit = Kit();
    if (kit != nullptr) {
        // Renewed on every step, so the kit is told the hero is grounded all through the flight.
        kit->isGrounded = true;
    }
    engine::Transform* t = hero->transform();
    // Force is used as a speed in units per second: at 50, a step of 0.02 s moves the hero 1 unit.
    const float step = Force * runtime().time().deltaTime;
    t->SetPosition(Vector3::MoveTowards(t->position(), BuildingTargetPosition, step));
    Distance = Vector3::Distance(t->position(), BuildingTargetPosition);
    if (const engine::GameObject* hand = LineStartPoint.get()) {
        SetRopeLine(hand->transform()->position(), BuildingTargetPosition);
    }
    // On the point itself there is no direction left to look in.
    if (Distance > 1e-4f) {
        t->LookAt(BuildingTargetPosition);
    }
    // At exactly 1 unit the flight goes on. Below that it ends, so the hero can stop up to 1 unit
    // short of the point.
    if (Distance >= kArrivalDistance) {
        ShowFlightEffects(true);
        return;
    }
    Arrive();
}

// Uses the hero without testing for null, so it may be called only after a check such as the one
// in FixedUpdate.
void Player::Arrive() {
    engine::GameObject* hero = HeroPlayer.get();
    engine::ThirdPersonController* kit = Kit();
    if (kit != nullptr) {
        kit->isGrounded = true;
        kit->lockMovement = false;
        kit->StopFalling();
    }
    IsInFlying = false;
    engine::Transform* t = hero->transform();
    // Replaces the tilt that looking at the target gave the hero during the flight with the level
    // facing saved at launch.
    t->SetRotation(CameraTargetRotation);
    t->SetPosition(t->position() + Vector3(0.0f, kArrivalLift, 0.0f));
    if (engine::Animator* animator = PlayerAnimator.get()) {
        animator->SetBool("ThrowRope", false);
        animator->SetBool("CanFly", false);
        animator->applyRootMotion = true;
    }
    // Cleared here so that the next FixedUpdate does not pull the hero back towards the old
    // target.
    SetRope = false;
    ClearRope();
    if (kit != nullptr) {
        // Pushing forward on arrival grabs the wall the rope went to, when there is one.
        kit->input.y = 1.0f;
        if (auto* climb = hero->GetComponent<engine::FreeClimb>()) {
            climb->TryGrab();
        }
    }
    ShowFlightEffects(false);
    RopeButtonCanClick = true;
    if (GlacivarPlayer* glacivar = Hero()) {
        // Comes after the lift and the grab, so the ground is probed from where the hero has ended
        // up.
        glacivar->CheckGroundDistance();
    }
}

// Called on every step of a flight, so each effect is switched only when its state differs.
void Player::ShowFlightEffects(bool on) {
    if (auto* blur = GetComponent<engine::RadialBlur>()) {
        if (blur->enabled() != on) {
            blur->SetEnabled(on);
        }
    }
    if (engine::GameObject* speed = SpeedEffect.get()) {
        if (speed->activeSelf() != on) {
            speed->SetActive(on);
        }
    }
}

// Spiral, line and recovery ----------------------------------------------------------------------

void Player::HideSpiralRope() {
    // Cleared before the null test, so the stretching stops even when there is no spiral.
    CanThrowRope = false;
    engine::GameObject* spiral = RopeSpiral.get();
    if (spiral == nullptr) {
        return;
    }
    spiral->SetActive(false);
    // Without an anchor the spiral is still hidden and shortened, but stays detached where it was.
    if (engine::GameObject* anchor = SpiralParent.get()) {
        spiral->transform()->SetParent(anchor->transform(), false);
        spiral->transform()->SetLocalPosition(Vector3::zero());
        spiral->transform()->SetLocalRotation(Quaternion::identity());
    }
    // Only the length goes back to 1, so the next throw starts short again; the width stays as it
    // is.
    const Vector3 scale = spiral->transform()->localScale();
    spiral->transform()->SetLocalScale({scale.x, scale.y, 1.0f});
}

// Recovery from a miss, 1 s in all. After the normal wind-up of 0.5 s, the button works again
// about 1.5 s after the press, or 1.7 s when a vehicle could not be pulled, as 0.2 s were spent
// waiting on the hit.
engine::Routine Player::ResetPlayerAnimation() {
    co_await engine::RealSeconds(0.5);
    HideSpiralRope();
    ClearRope();
    if (engine::Animator* animator = PlayerAnimator.get()) {
        animator->SetBool("ThrowRope", false);
    }
    co_await engine::RealSeconds(0.5);
    RopeButtonCanClick = true;
    throwUnderWay_ = false;
}

void Player::ResetRope() {
    ClearRope();
}

// The line is not switched off: with both ends on the same point it has no length to show.
void Player::ClearRope() {
    SetRopeLine(Vector3::zero(), Vector3::zero());
}

void Player::SetRopeLine(const Vector3& from, const Vector3& to) {
    if (engine::LineRenderer* line = Rope.get()) {
        // The count comes first, so that points 0 and 1 exist when they are set. Callers pass the
        // hand as point 0 and the far end as point 1.
        if (line->positionCount() != 2) {
            line->SetPositionCount(2);
        }
        line->SetPosition(0, from);
        line->SetPosition(1, to);
    }
}

}  // namespace game

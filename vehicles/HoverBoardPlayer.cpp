#include "vehicles/HoverBoardPlayer.h"

#include <cmath>

#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"
#include "vehicles/DismountSpot.h"
#include "vehicles/IceTargets.h"
#include "vehicles/RiderParts.h"

namespace game {
namespace {

constexpr float kJumpDelay = 0.3f;     // from the press to the rider leaving the ground
constexpr float kExitDelay = 0.3f;     // from the press to the rider stepping off
constexpr float kStepRate = 6.0f;      // of the easing on and off, per second
constexpr float kLean = 15.0f;         // degrees the deck tips forward or back
constexpr float kClimbFrom = 2.0f;     // m/s over the ground before the nose follows a climb
constexpr float kMaxClimb = 30.0f;     // degrees it follows at most
constexpr float kIceEffectAt = 0.6f;   // seconds from the press
constexpr float kIceRayAfter = 0.4f;   // seconds after the effect shows
constexpr float kIceEffectFor = 2.0f;  // seconds the effect shows; then a new throw is allowed
constexpr float kThrowPose = 1.2f;     // real seconds of the throwing pose
constexpr float kIceReach = 50.0f;     // of the ice ray
constexpr float kIceRayHeight = 0.8f;  // above the rider's feet

enum class Move { Idle, Forward, Back, Left, Right };

}  // namespace

HoverBoardPlayer* HoverBoardPlayer::Instance = nullptr;

HoverBoardPlayer::HoverBoardPlayer() {
    Bind("DriveHoverBoard", &HoverBoardPlayer::DriveHoverBoard);
    Bind("ExitHoverBoard", &HoverBoardPlayer::ExitHoverBoard);
    Bind("ThrowIce", &HoverBoardPlayer::ThrowIce);
    Bind("StartJump", &HoverBoardPlayer::StartJump);
    Bind("StartExit", &HoverBoardPlayer::StartExit);
    Bind("ShowIceEffect", &HoverBoardPlayer::ShowIceEffect);
    Bind("HitRaycast", &HoverBoardPlayer::HitRaycast);
    Bind("DisableIceEffect", &HoverBoardPlayer::DisableIceEffect);
    Bind("DisableIceThrowAnimation", &HoverBoardPlayer::DisableIceThrowAnimation);
}

void HoverBoardPlayer::Awake() {
    Instance = this;
}

// Cleared only while it still names this rider, so nothing dangles once the scene is
// unloaded.
void HoverBoardPlayer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void HoverBoardPlayer::OnEnable() {
    CanThrowIce = true;
}

void HoverBoardPlayer::TakeBoard() {
    if (engine::Rigidbody* body = rider::BodyOf(HoverBody)) {
        HoverBoardRigidbody = body;
    }
    if (engine::HoverVehicle* kit = rider::KitOf(HoverBody)) {
        if (Gas && Reverse && Left && Right) {
            kit->forwardButton = Gas;
            kit->reverseButton = Reverse;
            kit->leftButton = Left;
            kit->rightButton = Right;
        }
    }
}

void HoverBoardPlayer::StandOnBoard() {
    rider::PlaceAt(*transform(), PlayerStandingPositionOnHoverBoard);
}

void HoverBoardPlayer::DriveHoverBoard() {
    if (mounted_ && !exiting_) {
        return;  // already on the board or on the way
    }
    // Getting on again while stepping off: the step-off stops where it is.
    CancelInvoke("StartExit");
    IsExit = false;
    exiting_ = false;
    mounted_ = true;
    IsJump = false;
    IsInDrivingPosition = false;
    TakeBoard();
    rider::Hold(HoverBoardRigidbody.get(), false);

    rider::SetActive(hovericon, false);
    rider::SetBool(PlayerAnimator, "Exit", false);
    rider::SetBool(PlayerAnimator, "Jump", true);
    if (const engine::GameObject* stand = PlayerStandingPositionOnHoverBoard.get()) {
        transform()->SetRotation(stand->transform()->rotation());
    }
    Invoke("StartJump", kJumpDelay);
}

void HoverBoardPlayer::StartJump() {
    if (!mounted_ || exiting_) {
        return;
    }
    IsJump = true;
    if (engine::GameObject* body = HoverBody.get()) {
        transform()->SetParent(body->transform(), true);
    }
}

void HoverBoardPlayer::ExitHoverBoard() {
    if (!mounted_ || exiting_) {
        return;  // not on a board, or already stepping off
    }
    // Getting off before the jump landed, or in the middle of a throw, ends those.
    CancelInvoke("StartJump");
    IsJump = false;
    StopCoroutine("DisableIceThrowAnimation");
    rider::SetBool(PlayerAnimator, "ThrowIce", false);
    exiting_ = true;

    rider::SetActive(hovericon, true);
    rider::Hold(HoverBoardRigidbody.get(), true);
    rider::Unlend(rider::KitOf(HoverBody));
    IsInDrivingPosition = false;
    // The step-off goes to the board's exit marker when a person can stand there, else to
    // the nearest spot that is walkable (the board may be against a wall, in the air or over
    // the water).
    engine::GameObject* spot = rider::ExitMarker(exitSpot_, *gameObject());
    const engine::GameObject* board =
        HoverBoardRigidbody ? HoverBoardRigidbody->gameObject() : gameObject();
    const engine::Vector3 preferred =
        PlayerExitPosition ? PlayerExitPosition->transform()->position() : transform()->position();
    engine::Vector3 ground;
    DismountSpot::Find(runtime(), *board->transform(), preferred, ground);
    spot->transform()->SetPositionAndRotation(ground, transform()->rotation());
    PlayerExitPositionTemp = spot;

    transform()->SetParent(nullptr, true);
    rider::SetBool(PlayerAnimator, "Jump", false);
    rider::SetBool(PlayerAnimator, "Exit", true);
    Invoke("StartExit", kExitDelay);
}

void HoverBoardPlayer::StartExit() {
    if (exiting_) {
        IsExit = true;
    }
}

void HoverBoardPlayer::FixedUpdate() {
    const float dt = runtime().time().deltaTime;
    if (IsInDrivingPosition) {
        Ride(dt);
    } else if (IsJump) {
        const engine::GameObject* stand = PlayerStandingPositionOnHoverBoard.get();
        if (stand == nullptr ||
            rider::EaseTowards(*transform(), stand->transform()->position(), kStepRate * dt)) {
            IsInDrivingPosition = true;
            IsJump = false;
            StandOnBoard();
            rider::Show(HoverControls);
        }
    } else if (IsExit) {
        const engine::GameObject* to = PlayerExitPositionTemp.get();
        if (to == nullptr ||
            rider::EaseTowards(*transform(), to->transform()->position(), kStepRate * dt)) {
            IsExit = false;
            exiting_ = false;
            mounted_ = false;
            rider::Hold(HoverBoardRigidbody.get(), false);
            if (LevelManager* director = LevelManager::Instance) {
                director->SetGlacivarPlayerOnExitFromHoverBoard();
            }
            rider::Show(PlayerControls);
        }
    }
}

void HoverBoardPlayer::Ride(float dt) {
    Move move = Move::Idle;
    if (rider::Pressed(Gas)) {
        move = Move::Forward;
    } else if (rider::Pressed(Reverse)) {
        move = Move::Back;
    } else if (rider::Pressed(Left)) {
        move = Move::Left;
    } else if (rider::Pressed(Right)) {
        move = Move::Right;
    }
    rider::SetBool(PlayerAnimator, "HoverForward", move == Move::Forward);
    rider::SetBool(PlayerAnimator, "HoverBack", move == Move::Back);
    rider::SetBool(PlayerAnimator, "HoverLeft", move == Move::Left);
    rider::SetBool(PlayerAnimator, "HoverRight", move == Move::Right);

    // The deck tips into the way it goes and levels out again; turning leaves it as it is.
    // Up a ramp and through the air its nose also follows the way the board flies.
    if (engine::GameObject* deck = HoverBody.get();
        deck != nullptr && move != Move::Left && move != Move::Right) {
        float pitch = move == Move::Forward ? kLean : move == Move::Back ? -kLean : 0.0f;
        if (const engine::Rigidbody* body = HoverBoardRigidbody.get()) {
            const engine::Vector3 v = body->velocity();
            const float flat = std::sqrt(v.x * v.x + v.z * v.z);
            if (flat > kClimbFrom) {
                pitch -= engine::Mathf::Clamp(std::atan2(v.y, flat) * engine::Mathf::Rad2Deg,
                                              -kMaxClimb, kMaxClimb);
            }
        }
        engine::Transform* t = deck->transform();
        t->SetLocalRotation(engine::Quaternion::Slerp(t->localRotation(),
                                                      engine::Quaternion::Euler(pitch, 0.0f, 0.0f),
                                                      HoverBodyRotationSpeed * dt));
    }
    rider::SetActive(Trails, move != Move::Back);
    StandOnBoard();
}

void HoverBoardPlayer::ThrowIce() {
    // Only from a board the rider stands on: not while getting on or off, not mid-throw.
    if (!CanThrowIce || !IsInDrivingPosition) {
        return;
    }
    IsInDrivingPosition = false;
    CanThrowIce = false;
    for (const char* lean : {"HoverForward", "HoverBack", "HoverLeft", "HoverRight"}) {
        rider::SetBool(PlayerAnimator, lean, false);
    }
    rider::SetBool(PlayerAnimator, "ThrowIce", true);
    Invoke("ShowIceEffect", kIceEffectAt);
    StartCoroutine("DisableIceThrowAnimation");
    StandOnBoard();
}

void HoverBoardPlayer::ShowIceEffect() {
    rider::SetActive(Effect, true);
    rider::PlayClip(*gameObject(), "iceThrow");
    Invoke("HitRaycast", kIceRayAfter);
    Invoke("DisableIceEffect", kIceEffectFor);
}

void HoverBoardPlayer::HitRaycast() {
    engine::Transform* self = transform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(runtime(),
                                 self->position() + engine::Vector3::up() * kIceRayHeight,
                                 self->forward(), hit, kIceReach)) {
        if (engine::GameObject* target = hit.gameObject()) {
            IceTargets::Freeze(*target);
        }
    }
    if (mounted_ && !exiting_) {
        StandOnBoard();
    }
}

void HoverBoardPlayer::DisableIceEffect() {
    rider::SetActive(Effect, false);
    CanThrowIce = true;
}

engine::Routine HoverBoardPlayer::DisableIceThrowAnimation() {
    co_await engine::RealSeconds(kThrowPose);
    rider::SetBool(PlayerAnimator, "ThrowIce", false);
    if (mounted_ && !exiting_) {
        StandOnBoard();
        IsInDrivingPosition = true;
    }
}

const char* HoverBoardPlayer::StateName() const {
    return Instance == this ? "HoverBoardPlayer" : nullptr;
}

void HoverBoardPlayer::DumpState(engine::DumpWriter& out) const {
    out.Field("IsInDrivingPosition", IsInDrivingPosition);
    out.Field("IsJump", IsJump);
    out.Field("IsExit", IsExit);
    out.Field("CanThrowIce", CanThrowIce);
    out.Field("mounted", mounted_);
    const engine::GameObject* board =
        HoverBoardRigidbody ? HoverBoardRigidbody->gameObject() : nullptr;
    out.Field("board", board != nullptr ? board->path() : std::string());
    rider::DumpVehicle(out, HoverBoardRigidbody.get());
}

}  // namespace game

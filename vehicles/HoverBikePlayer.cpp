#include "vehicles/HoverBikePlayer.h"

#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"
#include "vehicles/DismountSpot.h"
#include "vehicles/RiderParts.h"

namespace game {
namespace {

constexpr float kMountTime = 1.0f;     // from the press to sitting on the bike
constexpr float kDismountTime = 2.0f;  // real seconds from the press to standing beside it
constexpr float kStepRate = 6.0f;      // of the walk to the exit spot, per second

}  // namespace

HoverBikePlayer* HoverBikePlayer::Instance = nullptr;

HoverBikePlayer::HoverBikePlayer() {
    Bind("DriveHoverBike", &HoverBikePlayer::DriveHoverBike);
    Bind("ExitHoverBike", &HoverBikePlayer::ExitHoverBike);
    Bind("FireSnowBeam", &HoverBikePlayer::FireSnowBeam);
    Bind("StopSnowBeam", &HoverBikePlayer::StopSnowBeam);
    Bind("StartDriving", &HoverBikePlayer::StartDriving);
    Bind("StartExit", &HoverBikePlayer::StartExit);
}

void HoverBikePlayer::Awake() {
    Instance = this;
}

// Cleared only while it still names this rider, so nothing dangles once the scene is
// unloaded.
void HoverBikePlayer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void HoverBikePlayer::OnEnable() {
    CanThrowIce = true;
}

// A rider the scene seats on a prepared bike is riding from the start.
void HoverBikePlayer::Start() {
    if (IsInDrivingPosition && !mounted_) {
        mounted_ = true;
        Cruise(true);
    }
}

void HoverBikePlayer::Cruise(bool on) {
    if (engine::HoverVehicle* kit = rider::KitOf(PlayerSittingPositionOnHoverBike)) {
        kit->cruising = on;
        if (!on) {
            rider::Unlend(kit);
        } else if (Left && Right) {
            kit->leftButton = Left;
            kit->rightButton = Right;
            kit->reverseButton = Reverse;
        }
    }
}

void HoverBikePlayer::DriveHoverBike() {
    if (mounted_ && !exiting_) {
        return;  // already on the bike or on the way
    }
    // Getting on again while stepping off: the dismount is called off.
    StopCoroutine("StartExit");
    exiting_ = false;
    mounted_ = true;
    IsInDrivingPosition = false;
    if (engine::Rigidbody* body = rider::BodyOf(PlayerSittingPositionOnHoverBike)) {
        HoverBikeRigidbody = body;
    }

    rider::SetActive(hovericon, false);
    rider::Hold(HoverBikeRigidbody.get(), true);
    rider::SetBool(PlayerAnimator, "Exit", false);
    rider::SetBool(PlayerAnimator, "Jump", true);
    transform()->SetParent(nullptr, true);
    rider::PlaceAt(*transform(), PlayerGetOnBikePosition);
    Invoke("StartDriving", kMountTime);
}

void HoverBikePlayer::StartDriving() {
    if (!mounted_ || exiting_) {
        return;
    }
    if (engine::GameObject* seat = PlayerSittingPositionOnHoverBike.get()) {
        transform()->SetParent(seat->transform(), true);
        transform()->SetLocalPosition(engine::Vector3::zero());
        transform()->SetLocalRotation(engine::Quaternion::identity());
    }
    rider::Show(HoverControls);
    IsInDrivingPosition = true;
    rider::Hold(HoverBikeRigidbody.get(), false);
    Cruise(true);
}

void HoverBikePlayer::FixedUpdate() {
    if (!IsInDrivingPosition) {
        return;
    }
    // Left wins when both are held.
    const bool left = rider::Pressed(Left);
    const bool right = !left && rider::Pressed(Right);
    rider::SetBool(PlayerAnimator, "HoverLeft", left);
    rider::SetBool(PlayerAnimator, "HoverRight", right);
    rider::PlaceAt(*transform(), PlayerSittingPositionOnHoverBike);
    rider::BodyHome(PlayerAnimator, *transform());
}

void HoverBikePlayer::ExitHoverBike() {
    if (!mounted_ || exiting_) {
        return;  // not on a bike, or already stepping off
    }
    CancelInvoke("StartDriving");  // off again before sitting down
    exiting_ = true;
    rider::SetActive(hovericon, true);
    IsInDrivingPosition = false;
    Cruise(false);
    // The bike stops where the rider gets off, as the board and the car do, rather than
    // gliding on without anyone on it.
    rider::Hold(HoverBikeRigidbody.get(), true);
    StopSnowBeam();

    // The rider steps off towards the bike's exit marker, or the nearest spot a person can
    // stand on when that one is in a wall or over the water. The spot stays where it is
    // while the bike glides to a stop.
    engine::GameObject* spot = rider::ExitMarker(exitSpot_, *gameObject());
    const engine::GameObject* bike =
        HoverBikeRigidbody ? HoverBikeRigidbody->gameObject() : gameObject();
    const engine::Vector3 preferred =
        PlayerExitPosition ? PlayerExitPosition->transform()->position() : transform()->position();
    engine::Vector3 ground;
    DismountSpot::Find(runtime(), *bike->transform(), preferred, ground);
    spot->transform()->SetPositionAndRotation(ground, transform()->rotation());
    transform()->SetParent(spot->transform(), true);
    engine::Vector3 local = transform()->localPosition();
    local.y = 0.0f;
    transform()->SetLocalPosition(local);

    rider::SetBool(PlayerAnimator, "Jump", false);
    rider::SetBool(PlayerAnimator, "Exit", true);
    StartCoroutine("StartExit");
}

// The walk off the bike, in real time like the dismount's wait.
void HoverBikePlayer::Update() {
    if (!exiting_) {
        return;
    }
    const float dt = runtime().time().unscaledDeltaTime;
    engine::Transform* self = transform();
    self->SetLocalPosition(
        engine::Vector3::Lerp(self->localPosition(), engine::Vector3::zero(), kStepRate * dt));
}

engine::Routine HoverBikePlayer::StartExit() {
    co_await engine::RealSeconds(kDismountTime);
    transform()->SetLocalPosition(engine::Vector3::zero());
    exiting_ = false;
    mounted_ = false;
    rider::Hold(HoverBikeRigidbody.get(), false);
    if (LevelManager* director = LevelManager::Instance) {
        director->SetGlacivarPlayerOnExitFromHoverBike();
    }
    rider::Show(PlayerControls);
}

void HoverBikePlayer::FireSnowBeam() {
    rider::SetActive(SnowBeam, true);
}

void HoverBikePlayer::StopSnowBeam() {
    rider::SetActive(SnowBeam, false);
}

const char* HoverBikePlayer::StateName() const {
    return Instance == this ? "HoverBikePlayer" : nullptr;
}

void HoverBikePlayer::DumpState(engine::DumpWriter& out) const {
    out.Field("IsInDrivingPosition", IsInDrivingPosition);
    out.Field("mounted", mounted_);
    out.Field("exiting", exiting_);
    out.Field("SnowBeam", SnowBeam && SnowBeam->activeSelf());
    rider::DumpVehicle(out, HoverBikeRigidbody.get());
}

}  // namespace game

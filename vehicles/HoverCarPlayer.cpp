#include "vehicles/HoverCarPlayer.h"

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

constexpr float kSeatAfter = 2.2f;  // seconds from an activation to sitting on the seat
constexpr float kDoorTime = 2.0f;   // seconds of the door sequence, in and out
constexpr float kStepRate = 6.0f;   // of the walk from the seat to the door, per second

}  // namespace

HoverCarPlayer* HoverCarPlayer::Instance = nullptr;

HoverCarPlayer::HoverCarPlayer() {
    Bind("DriveHoverCar", &HoverCarPlayer::DriveHoverCar);
    Bind("GetOutFromCar", &HoverCarPlayer::GetOutFromCar);
    Bind("FireSnowBeam", &HoverCarPlayer::FireSnowBeam);
    Bind("StopSnowBeam", &HoverCarPlayer::StopSnowBeam);
    Bind("StartDriving", &HoverCarPlayer::StartDriving);
    Bind("MoveToDoorPosition", &HoverCarPlayer::MoveToDoorPosition);
    Bind("SetPlayerPosition", &HoverCarPlayer::SetPlayerPosition);
}

void HoverCarPlayer::Awake() {
    Instance = this;
}

// Cleared only while it still names this driver, so nothing dangles once the scene is
// unloaded.
void HoverCarPlayer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void HoverCarPlayer::OnEnable() {
    Invoke("SetPlayerPosition", kSeatAfter);
}

void HoverCarPlayer::Start() {
    Invoke("SetPlayerPosition", kSeatAfter);
    // A driver the scene seats in a prepared car is driving from the start.
    const engine::GameObject* seat = PlayerDrivingPositionOnCar.get();
    if (seat != nullptr && transform()->parent() == seat->transform()) {
        mounted_ = true;
    }
}

void HoverCarPlayer::SetPlayerPosition() {
    if (!IsExitButtonClick) {  // not in the middle of the walk to the door
        rider::PlaceAt(*transform(), PlayerDrivingPositionOnCar);
        rider::BodyHome(PlayerAnimator, *transform());
    }
}

void HoverCarPlayer::DriveHoverCar() {
    if (mounted_ && !exiting_) {
        return;  // already in the car or getting in
    }
    // Getting in again while getting out: the way out is called off.
    CancelInvoke("MoveToDoorPosition");
    IsExitButtonClick = false;
    exiting_ = false;
    mounted_ = true;
    if (engine::Rigidbody* body = rider::BodyOf(PlayerDrivingPositionOnCar)) {
        HoverCarRigidBody = body;
    }
    rider::Hold(HoverCarRigidBody.get(), false);
    if (engine::HoverVehicle* kit = rider::KitOf(PlayerDrivingPositionOnCar)) {
        if (Gas && Reverse && Left && Right) {
            kit->forwardButton = Gas;
            kit->reverseButton = Reverse;
            kit->leftButton = Left;
            kit->rightButton = Right;
        }
    }

    rider::SetActive(hovericon, false);
    if (engine::GameObject* seat = PlayerDrivingPositionOnCar.get()) {
        transform()->SetParent(seat->transform(), true);
    }
    rider::PlaceAt(*transform(), PlayerGetInCarPosition);
    rider::SetBool(PlayerAnimator, "DriveCar", true);
    rider::SetBool(HoverCarAnimator, "Driving", true);
    Invoke("StartDriving", kDoorTime);
}

void HoverCarPlayer::StartDriving() {
    if (!mounted_ || exiting_) {
        return;
    }
    transform()->SetLocalPosition(engine::Vector3::zero());
    transform()->SetLocalRotation(engine::Quaternion::identity());
    rider::BodyHome(PlayerAnimator, *transform());
    rider::Show(HoverControls);
    rider::SetBool(HoverCarAnimator, "Driving", false);
}

void HoverCarPlayer::GetOutFromCar() {
    if (!mounted_ || exiting_) {
        return;  // not in a car, or already on the way out
    }
    CancelInvoke("StartDriving");  // out again before sitting down
    exiting_ = true;
    rider::SetActive(hovericon, true);
    rider::Hold(HoverCarRigidBody.get(), true);
    rider::Unlend(rider::KitOf(PlayerDrivingPositionOnCar));
    rider::SetBool(PlayerAnimator, "DriveCar", false);
    rider::SetBool(HoverCarAnimator, "Driving", true);
    StopSnowBeam();

    // The walk ends at the door when a person can stand there, else at the nearest spot
    // that is walkable (a car parked against a wall or stopped over the water).
    engine::GameObject* spot = rider::ExitMarker(exitSpot_, *gameObject());
    const engine::GameObject* car =
        HoverCarRigidBody ? HoverCarRigidBody->gameObject() : gameObject();
    const engine::Vector3 preferred = PlayerGetInCarPosition
                                          ? PlayerGetInCarPosition->transform()->position()
                                          : transform()->position();
    engine::Vector3 ground;
    DismountSpot::Find(runtime(), *car->transform(), preferred, ground);
    spot->transform()->SetPositionAndRotation(ground, transform()->rotation());
    Invoke("MoveToDoorPosition", kDoorTime);
}

void HoverCarPlayer::MoveToDoorPosition() {
    if (!exiting_) {
        return;
    }
    IsExitButtonClick = true;
    rider::SetBool(HoverCarAnimator, "Driving", false);
}

void HoverCarPlayer::Update() {
    if (!IsExitButtonClick) {
        return;
    }
    const engine::GameObject* door = exitSpot_.get();
    const float dt = runtime().time().deltaTime;
    if (door != nullptr &&
        !rider::EaseTowards(*transform(), door->transform()->position(), kStepRate * dt)) {
        return;
    }
    IsExitButtonClick = false;
    exiting_ = false;
    mounted_ = false;
    rider::Hold(HoverCarRigidBody.get(), false);
    if (LevelManager* director = LevelManager::Instance) {
        director->SetGlacivarPlayerOnExitFromHoverCar();
    }
    rider::Show(PlayerControls);
    transform()->SetParent(nullptr, true);
}

void HoverCarPlayer::FireSnowBeam() {
    rider::SetActive(SnowBeam, true);
}

void HoverCarPlayer::StopSnowBeam() {
    rider::SetActive(SnowBeam, false);
}

const char* HoverCarPlayer::StateName() const {
    return Instance == this ? "HoverCarPlayer" : nullptr;
}

void HoverCarPlayer::DumpState(engine::DumpWriter& out) const {
    out.Field("IsExitButtonClick", IsExitButtonClick);
    out.Field("mounted", mounted_);
    out.Field("exiting", exiting_);
    out.Field("SnowBeam", SnowBeam && SnowBeam->activeSelf());
    rider::DumpVehicle(out, HoverCarRigidBody.get());
}

}  // namespace game

#include "tests/vehicles/RiderFixture.h"

#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"
#include "ui/PlayUI.h"
#include "vehicles/HoverBikeHelper.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverBoardHelper.h"
#include "vehicles/HoverBoardPlayer.h"
#include "vehicles/HoverCar.h"
#include "vehicles/HoverCarPlayer.h"

namespace game::test {

using engine::GameObject;
using engine::Vector3;

RiderTest::RiderTest() {
    LevelManager::Instance = nullptr;
    PlayUI::Instance = nullptr;
    HoverBoardPlayer::Instance = nullptr;
    HoverBikePlayer::Instance = nullptr;
    HoverCarPlayer::Instance = nullptr;
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    runtime.BeginBuild();
    engine::HoverControlButton** slots[] = {&gas, &reverse, &left, &right};
    const char* names[] = {"Gas", "Reverse", "Left", "Right"};
    for (int i = 0; i < 4; ++i) {
        *slots[i] = runtime.CreateObject(names[i])->AddComponent<engine::HoverControlButton>();
    }
    hoverControls = runtime.CreateObject("CarControls");
    playerControls = runtime.CreateObject("PlayerControls");
    runtime.EndBuild();
}

RiderTest::~RiderTest() {
    HoverBoardPlayer::Instance = nullptr;
    HoverBikePlayer::Instance = nullptr;
    HoverCarPlayer::Instance = nullptr;
}

GameObject* RiderTest::Box(const std::string& name, const Vector3& position, const Vector3& size,
                           const std::string& tag) {
    runtime.BeginBuild();
    GameObject* o = runtime.CreateObject(name);
    o->tag = tag;
    o->transform()->SetPosition(position);
    o->AddComponent<engine::BoxCollider>()->size = size;
    runtime.EndBuild();
    return o;
}

GameObject* RiderTest::Park(content::HoverKind kind, const Vector3& ground, float heading) {
    GameObject* group =
        content::PlaceParkedVehicle(runtime, kind, ground, heading, nullptr, "Parked");
    vehicle_ = content::VehicleOf(*group);
    kit()->canControl = true;
    Frames(50);
    return group;
}

engine::Rigidbody* RiderTest::body() const {
    return vehicle_->GetComponent<engine::Rigidbody>();
}

engine::HoverVehicle* RiderTest::kit() const {
    return vehicle_->GetComponent<engine::HoverVehicle>();
}

GameObject* RiderTest::Part(const char* path) const {
    engine::Transform* t = vehicle_->transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

GameObject* RiderTest::NewRider(const char* name) {
    rider_ = runtime.CreateObject(name);
    GameObject* model = runtime.CreateObject("Model", rider_->transform());
    animator = model->AddComponent<engine::Animator>();
    // It starts where the hero stood: beside the vehicle.
    rider_->transform()->SetPosition(vehicle_->transform()->position() + Vector3(-1.5f, -0.6f, 0));
    return rider_;
}

HoverBoardPlayer* RiderTest::BoardRider() {
    runtime.BeginBuild();
    auto* r = NewRider("BoardRider")->AddComponent<HoverBoardPlayer>();
    const auto* h = vehicle_->GetComponent<HoverBoardHelper>();
    r->HoverBody = h->HoverBody;
    r->PlayerStandingPositionOnHoverBoard = h->PlayerStandingPositionOnHoverBoard;
    r->PlayerExitPosition = h->PlayerExitPosition;
    r->Trails = h->Trails;
    r->Effect = h->Effect;
    r->hovericon = h->hovericon;
    r->HoverControls = hoverControls;
    r->PlayerControls = playerControls;
    r->HoverBodyRotationSpeed = 6.0f;
    r->PlayerAnimator = animator;
    r->Gas = gas;
    r->Reverse = reverse;
    r->Left = left;
    r->Right = right;
    runtime.EndBuild();
    return r;
}

HoverBikePlayer* RiderTest::BikeRider() {
    runtime.BeginBuild();
    auto* r = NewRider("BikeRider")->AddComponent<HoverBikePlayer>();
    const auto* h = vehicle_->GetComponent<HoverBikeHelper>();
    r->PlayerSittingPositionOnHoverBike = h->PlayerSittingPositionOnHoverBike;
    r->PlayerGetOnBikePosition = h->PlayerGetOnBikePosition;
    r->PlayerExitPosition = h->PlayerExitPosition;
    r->SnowBeam = h->snowBeam;
    r->hovericon = h->hovericon;
    r->HoverControls = hoverControls;
    r->PlayerControls = playerControls;
    r->PlayerAnimator = animator;
    r->Left = left;
    r->Right = right;
    r->Reverse = reverse;
    runtime.EndBuild();
    return r;
}

HoverCarPlayer* RiderTest::CarDriver() {
    runtime.BeginBuild();
    auto* r = NewRider("CarDriver")->AddComponent<HoverCarPlayer>();
    const auto* h = vehicle_->GetComponent<HoverCar>();
    r->PlayerGetInCarPosition = h->PlayerGetInCarPosition;
    r->PlayerDrivingPositionOnCar = h->PlayerDrivingPositionOnCar;
    r->SnowBeam = h->snowBeam;
    r->HoverCarAnimator = h->HoverCarAnimator;
    r->hovericon = h->hovericon;
    r->HoverControls = hoverControls;
    r->PlayerControls = playerControls;
    r->PlayerAnimator = animator;
    r->Gas = gas;
    r->Reverse = reverse;
    r->Left = left;
    r->Right = right;
    runtime.EndBuild();
    return r;
}

bool RiderTest::Param(const char* name) const {
    return animator->GetBool(name);
}

}  // namespace game::test

/*
 * Implements the shared test base that builds a small world in its constructor, parks a real
 * vehicle in it and mounts riders on that vehicle. The order is fixed: `Park` records the vehicle,
 * and the lookups and rider makers then read it, so they need a parked vehicle first. The hold
 * buttons and panels made in the constructor are handed to each rider, which is how a test's
 * presses reach it. Parking a second vehicle or mounting a second rider replaces the remembered
 * one, while the earlier objects stay in the runtime.
 */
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

// The static instances outlive a test, so they are cleared before anything is built and no test
// starts with one left by another. The ground box is centred at y = -0.5 and is 1 high, which puts
// its top at y = 0.
RiderTest::RiderTest() {
    LevelManager::Instance = nullptr;
    PlayUI::Instance = nullptr;
    HoverBoardPlayer::Instance = nullptr;
    HoverBikePlayer::Instance = nullptr;
    HoverCarPlayer::Instance = nullptr;
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    runtime.BeginBuild();
    // Pairs each member with its object name by index, so the two arrays must keep the same order.
    engine::HoverControlButton** slots[] = {&gas, &reverse, &left, &right};
    const char* names[] = {"Gas", "Reverse", "Left", "Right"};
    for (int i = 0; i < 4; ++i) {
        *slots[i] = runtime.CreateObject(names[i])->AddComponent<engine::HoverControlButton>();
    }
    hoverControls = runtime.CreateObject("CarControls");
    playerControls = runtime.CreateObject("PlayerControls");
    runtime.EndBuild();
}

// This body runs before `runtime` and its objects are destroyed, so the statics never point at
// riders that are gone.
RiderTest::~RiderTest() {
    HoverBoardPlayer::Instance = nullptr;
    HoverBikePlayer::Instance = nullptr;
    HoverCarPlayer::Instance = nullptr;
}

// `position` is the centre of the box, not its foot. The method opens and closes its own build, so
// the constructor calls it before starting the next one.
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

// The returned group is the parent object; the vehicle itself is found inside it and kept for
// `vehicle()`, `body()`, `kit()` and `Part()`. Control is enabled before the settling time, which
// is 50 frames of 0.02 s, one second in all.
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

// Gives null when the path names nothing below the vehicle, so a test can check for a part.
GameObject* RiderTest::Part(const char* path) const {
    engine::Transform* t = vehicle_->transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

// A rider named `name` for the parked vehicle, as walking into its zone makes one: it stands
// beside the vehicle with a body to animate; `copyParts` copies in the vehicle's own parts
// (`Helper` is the component that holds them), and every rider gets the icon, the two panels,
// its body and the hold buttons it has fields for.
template <class Rider, class Helper, class CopyParts>
Rider* RiderTest::Mount(const char* name, CopyParts copyParts) {
    runtime.BeginBuild();
    rider_ = runtime.CreateObject(name);
    GameObject* model = runtime.CreateObject("Model", rider_->transform());
    animator = model->AddComponent<engine::Animator>();
    rider_->transform()->SetPosition(vehicle_->transform()->position() + Vector3(-1.5f, -0.6f, 0));
    auto* r = rider_->AddComponent<Rider>();
    // `Helper` must be the component of the kind parked last, as its fields are read straight
    // away: a board rider needs a parked board.
    const Helper* h = vehicle_->GetComponent<Helper>();
    copyParts(*r, *h);
    r->hovericon = h->hovericon;
    r->HoverControls = hoverControls;
    r->PlayerControls = playerControls;
    r->PlayerAnimator = animator;
    if constexpr (requires { r->Gas; }) {
        r->Gas = gas;  // the bike has no gas button
    }
    r->Reverse = reverse;
    r->Left = left;
    r->Right = right;
    runtime.EndBuild();
    return r;
}

// `HoverBodyRotationSpeed` is set here by hand, unlike the other fields, which come from the
// vehicle's helper.
HoverBoardPlayer* RiderTest::BoardRider() {
    return Mount<HoverBoardPlayer, HoverBoardHelper>(
        "BoardRider", [](HoverBoardPlayer& r, const HoverBoardHelper& h) {
            r.HoverBody = h.HoverBody;
            r.PlayerStandingPositionOnHoverBoard = h.PlayerStandingPositionOnHoverBoard;
            r.PlayerExitPosition = h.PlayerExitPosition;
            r.Trails = h.Trails;
            r.Effect = h.Effect;
            r.HoverBodyRotationSpeed = 6.0f;
        });
}

HoverBikePlayer* RiderTest::BikeRider() {
    return Mount<HoverBikePlayer, HoverBikeHelper>(
        "BikeRider", [](HoverBikePlayer& r, const HoverBikeHelper& h) {
            r.PlayerSittingPositionOnHoverBike = h.PlayerSittingPositionOnHoverBike;
            r.PlayerGetOnBikePosition = h.PlayerGetOnBikePosition;
            r.PlayerExitPosition = h.PlayerExitPosition;
            r.SnowBeam = h.snowBeam;
        });
}

HoverCarPlayer* RiderTest::CarDriver() {
    return Mount<HoverCarPlayer, HoverCar>("CarDriver", [](HoverCarPlayer& r, const HoverCar& h) {
        r.PlayerGetInCarPosition = h.PlayerGetInCarPosition;
        r.PlayerDrivingPositionOnCar = h.PlayerDrivingPositionOnCar;
        r.SnowBeam = h.snowBeam;
        r.HoverCarAnimator = h.HoverCarAnimator;
    });
}

bool RiderTest::Param(const char* name) const {
    return animator->GetBool(name);
}

}  // namespace game::test

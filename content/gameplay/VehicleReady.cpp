/*
 * Builds the bike and the car a mission can start in, each as a complete group at the start
 * position with one rider per hero placed at its seat. Both go the same way: the shared hover
 * vehicle is filled in and lent the HUD's buttons, then riders are added and wired to the points,
 * beam and icon that the vehicle's helper holds. Riders and group are switched off, and the group
 * and its coin collector go to the director. The HUD and the director must therefore be set in the
 * build before this runs.
 */
#include "content/gameplay/VehicleReady.h"

#include <string>

#include "content/characters/HeroBodies.h"
#include "content/characters/HumanoidControllers.h"
#include "content/characters/PeopleKit.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/VehicleRigs.h"
#include "content/models/HoverModels.h"
#include "core/GameLayers.h"
#include "missions/CollectCoins.h"
#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "ui/PlayUI.h"
#include "vehicles/HoverBikeHelper.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverCar.h"
#include "vehicles/HoverCarPlayer.h"
#include "vehicles/HoverReadyChar.h"

namespace content {
namespace {

using engine::GameObject;

// The group and its vehicle, built like a parked one and then made ready to go: no boarding
// zone, under control from the start, its camera shown with it.
GameObject* ReadyGroup(GamePlayBuild& b, const char* name, HoverKind kind) {
    GameObject* group = b.runtime.CreateObject(name);
    group->transform()->SetPositionAndRotation(b.startPosition, b.startRotation);
    // Makes the vehicle and its camera, which end up as children 1 and 0. The group has to be
    // empty before this call, since VehicleOf and the GetChild(0) below go by index.
    FillHoverVehicle(*group, kind, false);
    GameObject* vehicle = VehicleOf(*group);
    auto* hover = vehicle->GetComponent<engine::HoverVehicle>();
    hover->canControl = true;
    LendControls(*hover, FindHoverControls(b.hud->CarControls.get()));
    // AddVehicleCamera leaves the camera switched off. With its own flag on, it shows or hides
    // with the group.
    group->transform()->GetChild(0)->gameObject()->SetActive(true);
    // Nothing to walk up to: no marker over it, no ring at its door.
    for (const char* marker : {"hovericon", "carDoorIndicator"}) {
        // One list serves both kinds, so a marker that this vehicle lacks is passed over.
        if (engine::Transform* m = vehicle->transform()->Find(marker)) {
            m->gameObject()->SetActive(false);
        }
    }
    return group;
}

// A hero body seated at `seat`, with the seated riding animations.
engine::Animator* SeatedHero(GamePlayBuild& b, GameObject& rider, int hero, HeroUse use,
                             RiderVehicle vehicle, bool seated) {
    const HeroModel model = BuildHeroModel(b.runtime, rider.transform(), hero, use);
    model.body.root->layer = game::layers::Player;
    // When not seated, the animator keeps whatever controller BuildHeroModel left it with.
    if (seated) {
        model.body.animator->SetController(PeopleKit::Of(b.runtime).Rider(vehicle, true));
    }
    return model.body.animator;
}

// Riders are appended in hero order, so the index in AllChars is the hero's number: entry 0 is
// "ReadyBikeRider1".
void BuildBikeReady(GamePlayBuild& b) {
    GameObject* group = ReadyGroup(b, "bikeReady", HoverKind::Bike);
    GameObject* bike = VehicleOf(*group);
    auto* helper = bike->GetComponent<game::HoverBikeHelper>();
    auto* ready = bike->AddComponent<game::HoverReadyChar>();
    const HoverControls controls = FindHoverControls(b.hud->CarControls.get());
    GameObject* seat = helper->PlayerSittingPositionOnHoverBike.get();
    for (int i = 0; i < kHeroCount; ++i) {
        GameObject* rider =
            b.runtime.CreateObject("ReadyBikeRider" + std::to_string(i + 1), seat->transform());
        rider->layer = game::layers::Player;
        engine::Animator* animator =
            SeatedHero(b, *rider, i, HeroUse::HoverBike, RiderVehicle::HoverBike, true);
        auto* r = rider->AddComponent<game::HoverBikePlayer>();
        // These points, the beam and the icon belong to this one bike, so they can be wired at
        // build time. BuildRiders has no such vehicle at hand and does not set them.
        r->PlayerSittingPositionOnHoverBike = helper->PlayerSittingPositionOnHoverBike;
        r->PlayerGetOnBikePosition = helper->PlayerGetOnBikePosition;
        r->PlayerExitPosition = helper->PlayerExitPosition;
        r->SnowBeam = helper->snowBeam;
        r->hovericon = helper->hovericon;
        r->HoverControls = b.hud->CarControls;
        r->PlayerControls = b.hud->PlayerControls;
        r->PlayerAnimator = animator;
        r->HoverBikeRigidbody = bike->GetComponent<engine::Rigidbody>();
        // The rider gets no gas button, since the bike's cruise of 1 keeps it moving by itself.
        r->Left = controls.left;
        r->Right = controls.right;
        r->Reverse = controls.reverse;
        r->IsInDrivingPosition = true;  // seated from the start
        // The heroes' bodies all share one seat, so each starts hidden.
        rider->SetActive(false);
        ready->AllChars.push_back(rider);
    }
    group->SetActive(false);
    b.director->bikeReady = group;
    // The collector was put on the vehicle by AddCollector while the group was filled.
    b.director->bike = bike->GetComponent<game::CollectCoins>();
}

// Follows the course of BuildBikeReady, but the driver is not seated, IsInDrivingPosition is left
// alone, and gas is wired because the car has a cruise of 0.
void BuildCarReady(GamePlayBuild& b) {
    GameObject* group = ReadyGroup(b, "carReady", HoverKind::Car);
    GameObject* car = VehicleOf(*group);
    auto* helper = car->GetComponent<game::HoverCar>();
    auto* ready = car->AddComponent<game::HoverReadyChar>();
    const HoverControls controls = FindHoverControls(b.hud->CarControls.get());
    GameObject* seat = helper->PlayerDrivingPositionOnCar.get();
    for (int i = 0; i < kHeroCount; ++i) {
        GameObject* rider =
            b.runtime.CreateObject("ReadyCarDriver" + std::to_string(i + 1), seat->transform());
        rider->layer = game::layers::Player;
        // Standing by the seat, so that the director's get-in (at the door, "DriveCar") plays
        // the way in before the driver sits down.
        engine::Animator* animator =
            SeatedHero(b, *rider, i, HeroUse::HoverCar, RiderVehicle::HoverCar, false);
        auto* r = rider->AddComponent<game::HoverCarPlayer>();
        r->PlayerGetInCarPosition = helper->PlayerGetInCarPosition;
        r->PlayerDrivingPositionOnCar = helper->PlayerDrivingPositionOnCar;
        r->SnowBeam = helper->snowBeam;
        // This is the car's own animator; PlayerAnimator below is the driver's.
        r->HoverCarAnimator = helper->HoverCarAnimator;
        r->hovericon = helper->hovericon;
        r->HoverControls = b.hud->CarControls;
        r->PlayerControls = b.hud->PlayerControls;
        r->PlayerAnimator = animator;
        r->HoverCarRigidBody = car->GetComponent<engine::Rigidbody>();
        r->Gas = controls.gas;
        r->Reverse = controls.reverse;
        r->Left = controls.left;
        r->Right = controls.right;
        rider->SetActive(false);
        ready->AllChars.push_back(rider);
    }
    group->SetActive(false);
    b.director->carReady = group;
    b.director->car = car->GetComponent<game::CollectCoins>();
}

}  // namespace

void BuildReadyVehicles(GamePlayBuild& b) {
    BuildBikeReady(b);
    BuildCarReady(b);
}

}  // namespace content

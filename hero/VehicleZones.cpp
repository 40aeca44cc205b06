/*
 * Turns a hero's step into or out of a vehicle's zone into changes on the HUD, the level director
 * and the hero's rider component. KindOf sorts the zone by its tag, and the two public functions
 * branch on the result; a zone with none of the three tags changes nothing and gives false. The
 * three Enter helpers keep one order: button, camera, control, and then the parts that need both
 * the vehicle's data component and the director. HUD, director and components are looked up on
 * each call and checked for null before use.
 */
#include "hero/VehicleZones.h"

#include <cstddef>
#include <vector>

#include "core/GameManager.h"
#include "missions/LevelManager.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/runtime/GameObject.h"
#include "ui/PlayUI.h"
#include "vehicles/HoverBikeHelper.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverBoardHelper.h"
#include "vehicles/HoverBoardPlayer.h"
#include "vehicles/HoverCar.h"
#include "vehicles/HoverCarPlayer.h"

namespace game {
namespace {

using ObjectRef = engine::Ref<engine::GameObject>;

enum class Zone { None, Car, Board, Bike };

Zone KindOf(const engine::GameObject& zone) {
    if (zone.CompareTag("HoverCar")) {
        return Zone::Car;
    }
    if (zone.CompareTag("HoverBoard")) {
        return Zone::Board;
    }
    if (zone.CompareTag("HoverBike")) {
        return Zone::Bike;
    }
    return Zone::None;
}

// A reference that yields null is skipped, so callers can pass scene references without testing
// them first.
void Show(const ObjectRef& object, bool on) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(on);
    }
}

void LetControl(engine::GameObject& zone, bool on) {
    if (auto* hover = zone.GetComponent<engine::HoverVehicle>()) {
        hover->canControl = on;
    }
}

// The vehicle's camera: the first child of the zone's parent.
engine::GameObject* VehicleCamera(const engine::GameObject& zone) {
    // Null when the zone has no parent; the Enter helpers store that null too, replacing the
    // camera of the zone entered before. The order of the children matters: a zone placed first
    // under its parent would be returned as its own camera.
    const engine::GameObject* parent = zone.parentObject();
    if (parent == nullptr || parent->transform()->childCount() == 0) {
        return nullptr;
    }
    return parent->transform()->GetChild(0)->gameObject();
}

// The rider component of the selected hero, from one of the director's lists.
template <class Rider>
Rider* SelectedRider(const LevelManager& director, const std::vector<ObjectRef>& riders) {
    // The index must fit the list of this vehicle kind: with three riders, 0 to 2 are accepted,
    // while -1 or 3 gives null and the caller skips the copying. An empty slot in the list gives
    // null as well.
    const int index = director.SelectedHero;
    if (index < 0 || static_cast<size_t>(index) >= riders.size()) {
        return nullptr;
    }
    engine::GameObject* rider = riders[static_cast<size_t>(index)].get();
    return rider != nullptr ? rider->GetComponentInChildren<Rider>(true) : nullptr;
}

// Asked both on entering and on leaving the car's zone, so the controls are hidden and shown under
// the same condition. Without a GameManager it counts as no tutorial.
bool InTutorialBeforeTheCar(const PlayUI& hud) {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->IsTutorialMode && !hud.IsCarUsed;
}

void EnterCar(engine::GameObject& zone, LevelManager* director, PlayUI* hud) {
    auto* car = zone.GetComponent<HoverCar>();
    if (hud != nullptr) {
        Show(hud->GetInCarButton, true);
    }
    if (director != nullptr) {
        director->HoverCarCamera = VehicleCamera(zone);
    }
    if (car != nullptr) {
        Show(car->carDoorIndicator, false);
    }
    LetControl(zone, true);
    // The button, the camera and the control above take effect even when the zone lacks its data
    // component; from here on both objects are dereferenced.
    if (car == nullptr || director == nullptr) {
        return;
    }
    if (auto* driver = SelectedRider<HoverCarPlayer>(*director, director->HoverCarPlayers)) {
        driver->PlayerGetInCarPosition = car->PlayerGetInCarPosition;
        driver->PlayerDrivingPositionOnCar = car->PlayerDrivingPositionOnCar;
        driver->HoverCarAnimator = car->HoverCarAnimator;
        driver->hovericon = car->hovericon;
        driver->SnowBeam = car->snowBeam;
    }
    if (hud != nullptr && InTutorialBeforeTheCar(*hud)) {
        hud->OnHideControlsForCar();
    }
    // Set outside the rider's block, so the director learns of the car even when no rider was
    // found for the selected hero.
    director->HoverCar = car->hoverBody;
}

void EnterBoard(engine::GameObject& zone, LevelManager* director, PlayUI* hud) {
    auto* board = zone.GetComponent<HoverBoardHelper>();
    if (hud != nullptr) {
        Show(hud->GetOnHoverBoardButton, true);
    }
    if (director != nullptr) {
        director->HoverBoardCamera = VehicleCamera(zone);
    }
    LetControl(zone, true);
    if (board == nullptr || director == nullptr) {
        return;
    }
    // The rider holds one set of board references, so entering another board's zone overwrites
    // them with that board's.
    if (auto* rider = SelectedRider<HoverBoardPlayer>(*director, director->HoverBoardPlayers)) {
        rider->PlayerStandingPositionOnHoverBoard = board->PlayerStandingPositionOnHoverBoard;
        rider->PlayerExitPosition = board->PlayerExitPosition;
        rider->HoverBody = board->HoverBody;
        rider->hovericon = board->hovericon;
        rider->Effect = board->Effect;
        rider->Trails = board->Trails;
    }
    director->HoverBoard = board->hoverBody;
}

void EnterBike(engine::GameObject& zone, LevelManager* director, PlayUI* hud) {
    auto* bike = zone.GetComponent<HoverBikeHelper>();
    if (hud != nullptr) {
        Show(hud->GetOnHoverBikeButton, true);
    }
    if (director != nullptr) {
        director->HoverBikeCamera = VehicleCamera(zone);
    }
    LetControl(zone, true);
    if (bike == nullptr || director == nullptr) {
        return;
    }
    // Same hand-over as for the board: the rider ends up with the parts of the bike whose zone was
    // entered last.
    if (auto* rider = SelectedRider<HoverBikePlayer>(*director, director->HoverBikePlayers)) {
        rider->PlayerSittingPositionOnHoverBike = bike->PlayerSittingPositionOnHoverBike;
        rider->PlayerGetOnBikePosition = bike->PlayerGetOnBikePosition;
        rider->PlayerExitPosition = bike->PlayerExitPosition;
        rider->hovericon = bike->hovericon;
        rider->SnowBeam = bike->snowBeam;
    }
    director->HoverBike = bike->hoverBody;
}

}  // namespace

bool EnterVehicleZone(engine::GameObject& zone) {
    LevelManager* director = LevelManager::Instance;
    PlayUI* hud = PlayUI::Instance;
    switch (KindOf(zone)) {
        case Zone::Car:
            EnterCar(zone, director, hud);
            return true;
        case Zone::Board:
            EnterBoard(zone, director, hud);
            return true;
        case Zone::Bike:
            EnterBike(zone, director, hud);
            return true;
        case Zone::None:
            break;
    }
    return false;
}

bool LeaveVehicleZone(engine::GameObject& zone) {
    PlayUI* hud = PlayUI::Instance;
    const Zone kind = KindOf(zone);
    // Returning here also lets the last arm of the choice below stand for the bike.
    if (kind == Zone::None) {
        return false;
    }
    if (hud != nullptr) {
        Show(kind == Zone::Car     ? hud->GetInCarButton
             : kind == Zone::Board ? hud->GetOnHoverBoardButton
                                   : hud->GetOnHoverBikeButton,
             false);
    }
    // Only control, button, door indicator and tutorial controls are turned back; the director's
    // vehicle and camera and the rider's copied parts stay as entering set them.
    LetControl(zone, false);
    if (kind == Zone::Car) {
        if (auto* car = zone.GetComponent<HoverCar>()) {
            Show(car->carDoorIndicator, true);
        }
        if (hud != nullptr && InTutorialBeforeTheCar(*hud)) {
            hud->OnShowControlsForCar();
        }
    }
    return true;
}

}  // namespace game

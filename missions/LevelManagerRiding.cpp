// Walking and riding: the director swaps the hero on foot for the rider of a vehicle and
// back. The riders (vehicles/) play getting on and off and call back when the hero is down.
#include "missions/ArrowFollowTarget.h"
#include "missions/LevelManager.h"
#include "platform/runtime/GameObject.h"
#include "ui/GameUI.h"
#include "ui/PlayUI.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverBoardPlayer.h"
#include "vehicles/HoverCarPlayer.h"

namespace game {
namespace {

using ObjectRef = engine::Ref<engine::GameObject>;

void SetActive(const ObjectRef& object, bool value) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(value);
    }
}

engine::GameObject* Entry(const std::vector<ObjectRef>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size()
               ? list[static_cast<size_t>(index)].get()
               : nullptr;
}

// The rider component on the riding model, or the one registered last.
template <class Rider>
Rider* RiderOn(engine::GameObject* model) {
    Rider* rider = model != nullptr ? model->GetComponent<Rider>() : nullptr;
    return rider != nullptr ? rider : Rider::Instance;
}

}  // namespace

void LevelManager::Mount(const std::vector<ObjectRef>& riders, const ObjectRef& camera) {
    engine::GameObject* rider = Entry(riders, SelectedHero);
    engine::GameObject* hero = Entry(GlacivarPlayers, SelectedHero);
    if (rider != nullptr && hero != nullptr) {
        rider->transform()->SetPositionAndRotation(hero->transform()->position(),
                                                   hero->transform()->rotation());
    }
    if (hero != nullptr) {
        hero->SetActive(false);
    }
    SetActive(ThirdPersonCamera, false);
    SetActive(camera, true);
    if (PlayUI* hud = PlayUI::Instance) {
        SetActive(hud->extraCam, false);
        // The hero's body leaves every boarding zone with no word from the physics: the
        // boarding buttons go, and only walking into a zone again brings one back (getting
        // off inside the vehicle's own zone counts as walking in).
        SetActive(hud->GetInCarButton, false);
        SetActive(hud->GetOnHoverBoardButton, false);
        SetActive(hud->GetOnHoverBikeButton, false);
    }
    if (rider != nullptr) {
        rider->SetActive(true);
    }
}

void LevelManager::Follow(const ObjectRef& target) {
    if (GameUI* map = MapUI.get()) {
        map->player = target;
    }
    if (Arrow && Arrow->activeSelf()) {
        if (ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
            arrow->PositionToFollow = target;
        }
    }
}

void LevelManager::BackOnFoot(const std::vector<ObjectRef>& riders, const ObjectRef& camera) {
    engine::GameObject* rider = Entry(riders, SelectedHero);
    engine::GameObject* hero = Entry(GlacivarPlayers, SelectedHero);
    if (rider != nullptr && hero != nullptr) {
        // The heading stays; any lean or tilt of the ride does not.
        const float yaw = rider->transform()->rotation().eulerAngles().y;
        hero->transform()->SetPositionAndRotation(rider->transform()->position(),
                                                  engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
    SetActive(camera, false);
    if (rider != nullptr) {
        rider->SetActive(false);
    }
    if (hero != nullptr) {
        hero->SetActive(true);
    }
    SetActive(ThirdPersonCamera, true);
    if (PlayUI* hud = PlayUI::Instance) {
        SetActive(hud->extraCam, false);
    }
    FollowHero(false);
    Follow(SelectedGlacivarPlayer);
}

void LevelManager::ActivateHoverBoardAndPlayer() {
    Mount(HoverBoardPlayers, HoverBoardCamera);
    if (HoverBoardPlayer* rider =
            RiderOn<HoverBoardPlayer>(Entry(HoverBoardPlayers, SelectedHero))) {
        rider->DriveHoverBoard();
    }
    Follow(HoverBoard);
}

void LevelManager::DeactivateHoverBoardAndPlayer() {
    if (HoverBoardPlayer* rider =
            RiderOn<HoverBoardPlayer>(Entry(HoverBoardPlayers, SelectedHero))) {
        rider->ExitHoverBoard();
    }
}

void LevelManager::SetGlacivarPlayerOnExitFromHoverBoard() {
    BackOnFoot(HoverBoardPlayers, HoverBoardCamera);
}

void LevelManager::ActivateHoverCarAndPlayer() {
    Mount(HoverCarPlayers, HoverCarCamera);
    if (HoverCarPlayer* driver = RiderOn<HoverCarPlayer>(Entry(HoverCarPlayers, SelectedHero))) {
        driver->DriveHoverCar();
    }
    Follow(HoverCar);
}

void LevelManager::DeactivateHoverCarAndPlayer() {
    if (HoverCarPlayer* driver = RiderOn<HoverCarPlayer>(Entry(HoverCarPlayers, SelectedHero))) {
        driver->GetOutFromCar();
    }
}

void LevelManager::SetGlacivarPlayerOnExitFromHoverCar() {
    BackOnFoot(HoverCarPlayers, HoverCarCamera);
}

void LevelManager::ActivateHoverBikeAndPlayer() {
    Mount(HoverBikePlayers, HoverBikeCamera);
    if (HoverBikePlayer* rider = RiderOn<HoverBikePlayer>(Entry(HoverBikePlayers, SelectedHero))) {
        rider->DriveHoverBike();
    }
    Follow(HoverBike);
}

void LevelManager::DeactivateHoverBikeAndPlayer() {
    if (HoverBikePlayer* rider = RiderOn<HoverBikePlayer>(Entry(HoverBikePlayers, SelectedHero))) {
        rider->ExitHoverBike();
    }
}

void LevelManager::SetGlacivarPlayerOnExitFromHoverBike() {
    BackOnFoot(HoverBikePlayers, HoverBikeCamera);
}

}  // namespace game

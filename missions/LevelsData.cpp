#include "missions/LevelsData.h"

#include "core/GameManager.h"
#include "missions/LevelManager.h"
#include "platform/runtime/GameObject.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(value);
    }
}

// The missions whose playing set-up comes in when the opening one goes.
bool RealAfterStart(int levelID) {
    return levelID == 3 || levelID == 8 || levelID == 9 || levelID == 10 || levelID == 12;
}

}  // namespace

LevelsData* LevelsData::Instance = nullptr;

LevelsData::LevelsData() {
    Bind("DisableStart", &LevelsData::DisableStart);
    Bind("StartMissionNow", &LevelsData::StartMissionNow);
    Bind("DisableRealCamera", &LevelsData::DisableRealCamera);
}

// The group activated last wins; there is no check for another descriptor.
void LevelsData::Awake() {
    Instance = this;
}

// Cleared only while it still names this descriptor, so nothing dangles once the scene is
// unloaded and a newer descriptor keeps its place.
void LevelsData::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void LevelsData::Start() {
    // 1. The opening set-up goes after 8 s.
    Invoke("DisableStart", 8.0f);
    // 2. A mission that starts riding ends its intro camera then too.
    if (UseHoverCar || UseHoverBike) {
        Invoke("DisableRealCamera", 8.0f);
    }
    // 3. Mission 3's getaway scene puts the ready hover car at the group's spawn point.
    const GameManager* gm = GameManager::Instance();
    if (gm != nullptr && gm->SelectedLevel && gm->SelectedLevel->Id == 3) {
        const LevelManager* director = LevelManager::Instance;
        engine::GameObject* car = director != nullptr ? director->carReady.get() : nullptr;
        if (car != nullptr && carSpawnPoint) {
            car->transform()->SetLocalPosition(carSpawnPoint->transform()->localPosition());
            car->transform()->SetLocalRotation(carSpawnPoint->transform()->localRotation());
        }
    }
}

void LevelsData::DisableStart() {
    SetActive(missionStart, false);
    if (RealAfterStart(levelID)) {
        SetActive(missionReal, true);
    }
}

void LevelsData::StartMissionNow() {
    if (levelID == 3 || levelID == 7) {
        return;
    }
    SetActive(missionReal, true);
    SetActive(StartCamera, true);
    SetActive(CameraPath, true);
    const GameManager* gm = GameManager::Instance();
    if ((gm == nullptr || !gm->IsFreeMode) && PlayUI::Instance != nullptr) {
        PlayUI::Instance->SetMissionDescription();
    }
    Invoke("DisableRealCamera", 5.0f);
}

void LevelsData::DisableRealCamera() {
    SetActive(StartCamera, false);
    SetActive(CameraPath, false);
}

}  // namespace game

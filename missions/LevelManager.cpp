#include "missions/LevelManager.h"

#include "platform/runtime/DumpWriter.h"

namespace game {

LevelManager* LevelManager::Instance = nullptr;

LevelManager::LevelManager() {
    Bind("ShowCars1", &LevelManager::ShowCars1);
    Bind("ShowCars2", &LevelManager::ShowCars2);
    Bind("CheckMode", &LevelManager::CheckMode);
    Bind("SetLevel", &LevelManager::SetLevel);
    Bind("SetHero", &LevelManager::SetHero);
    Bind("SetCameraFar", &LevelManager::SetCameraFar);
    Bind("ShowPlayerControls", &LevelManager::ShowPlayerControls);
    Bind("DisableAnimatedCamera", &LevelManager::DisableAnimatedCamera);
    Bind("StartBikeReady", &LevelManager::StartBikeReady);
    Bind("StartCarReady", &LevelManager::StartCarReady);
    Bind("SetHeroBikeAnimation", &LevelManager::SetHeroBikeAnimation);
    Bind("SetHeroCarAnimation", &LevelManager::SetHeroCarAnimation);
    Bind("SetArrow", &LevelManager::SetArrow);
    Bind("SetArrowTarget", &LevelManager::SetArrowTarget);
    Bind("CameraAnimationDisable", &LevelManager::CameraAnimationDisable);
    Bind("DisableMainCamera", &LevelManager::DisableMainCamera);
    Bind("SetTutorialModeCheckPoint", &LevelManager::SetTutorialModeCheckPoint);
    Bind("SetTutorialModeCar", &LevelManager::SetTutorialModeCar);
    Bind("SetTutorialModeParkingPoint", &LevelManager::SetTutorialModeParkingPoint);
    Bind("ActivateHoverBoardAndPlayer", &LevelManager::ActivateHoverBoardAndPlayer);
    Bind("DeactivateHoverBoardAndPlayer", &LevelManager::DeactivateHoverBoardAndPlayer);
    Bind("SetGlacivarPlayerOnExitFromHoverBoard",
         &LevelManager::SetGlacivarPlayerOnExitFromHoverBoard);
    Bind("ActivateHoverCarAndPlayer", &LevelManager::ActivateHoverCarAndPlayer);
    Bind("DeactivateHoverCarAndPlayer", &LevelManager::DeactivateHoverCarAndPlayer);
    Bind("SetGlacivarPlayerOnExitFromHoverCar", &LevelManager::SetGlacivarPlayerOnExitFromHoverCar);
    Bind("ActivateHoverBikeAndPlayer", &LevelManager::ActivateHoverBikeAndPlayer);
    Bind("DeactivateHoverBikeAndPlayer", &LevelManager::DeactivateHoverBikeAndPlayer);
    Bind("SetGlacivarPlayerOnExitFromHoverBike",
         &LevelManager::SetGlacivarPlayerOnExitFromHoverBike);
    Bind("SetOpenWorldChallenge", &LevelManager::SetOpenWorldChallenge);
    Bind("StarOpenWorldLevel", &LevelManager::StarOpenWorldLevel);
    Bind("DisableCutSceneCamera", &LevelManager::DisableCutSceneCamera);
    Bind("CameraAnimationDisableOpenWorld", &LevelManager::CameraAnimationDisableOpenWorld);
    Bind("DestroyOnDecline", &LevelManager::DestroyOnDecline);
    Bind("CompleteOpenWorldLevel", &LevelManager::CompleteOpenWorldLevel);
    Bind("EnablePlayerControlsNow", &LevelManager::EnablePlayerControlsNow);
    Bind("EnableThirdPersonPlayerAndControls", &LevelManager::EnableThirdPersonPlayerAndControls);
    Bind("StartOpenWorldNow", &LevelManager::StartOpenWorldNow);
}

void LevelManager::Awake() {
    Instance = this;
}

// Cleared only while it still names this director, so nothing dangles once the scene is
// unloaded.
void LevelManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void LevelManager::DumpState(engine::DumpWriter& out) const {
    out.Field("SelectedMission", SelectedMission);
    out.Field("SelectedHero", SelectedHero);
    out.Field("TotalCarsHitted", TotalCarsHitted);
    out.Field("TotalEnemiesKilled", TotalEnemiesKilled);
    out.Field("CashCollected", CashCollected);
    out.Field("currentLevelObj", static_cast<bool>(currentLevelObj));
}

// Built with the mission flow.
void LevelManager::Start() {}
void LevelManager::ShowCars1() {}
void LevelManager::ShowCars2() {}
void LevelManager::CheckMode() {}
void LevelManager::SetLevel() {}
void LevelManager::SetHero() {}
void LevelManager::SetCameraFar() {}
void LevelManager::ShowPlayerControls() {}
void LevelManager::DisableAnimatedCamera() {}
void LevelManager::StartBikeReady() {}
void LevelManager::StartCarReady() {}
void LevelManager::SetHeroBikeAnimation() {}
void LevelManager::SetHeroCarAnimation() {}
void LevelManager::SetArrow() {}
void LevelManager::SetArrowTarget() {}
void LevelManager::CameraAnimationDisable() {}
void LevelManager::DisableMainCamera() {}
void LevelManager::SetTutorialModeCheckPoint() {}
void LevelManager::SetTutorialModeCar() {}
void LevelManager::SetTutorialModeParkingPoint() {}
void LevelManager::ActivateHoverBoardAndPlayer() {}
void LevelManager::DeactivateHoverBoardAndPlayer() {}
void LevelManager::SetGlacivarPlayerOnExitFromHoverBoard() {}
void LevelManager::ActivateHoverCarAndPlayer() {}
void LevelManager::DeactivateHoverCarAndPlayer() {}
void LevelManager::SetGlacivarPlayerOnExitFromHoverCar() {}
void LevelManager::ActivateHoverBikeAndPlayer() {}
void LevelManager::DeactivateHoverBikeAndPlayer() {}
void LevelManager::SetGlacivarPlayerOnExitFromHoverBike() {}
void LevelManager::SetOpenWorldChallenge() {}
void LevelManager::StarOpenWorldLevel() {}
void LevelManager::DisableCutSceneCamera() {}
void LevelManager::CameraAnimationDisableOpenWorld() {}
void LevelManager::DestroyOnDecline() {}
void LevelManager::CompleteOpenWorldLevel() {}

engine::Routine LevelManager::EnablePlayerControlsNow() {
    co_return;
}

engine::Routine LevelManager::EnableThirdPersonPlayerAndControls() {
    co_return;
}

engine::Routine LevelManager::StartOpenWorldNow() {
    co_return;
}

}  // namespace game

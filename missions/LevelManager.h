#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class CollectCoins;
class DrawLineRenderer;
class GameUI;

// The mission director of the gameplay scene: it reads the mode, mission and hero chosen in
// the menu, activates the mission's group, places the hero, brings in the starting vehicle,
// hands over from the intro camera, swaps the hero for the riders and back, keeps the shared
// progress counters and starts and ends the open-city call missions.
class LevelManager : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static LevelManager* Instance;  // the director of the open gameplay scene

    // Missions and heroes -----------------------------------------------------------------
    std::vector<ObjectRef> Missions;               // the 30 career groups, index = Id - 1
    std::vector<ObjectRef> MissionStartPositions;  // hero start pose per mission
    int SelectedMission = 0;  // Id of the mission being played; 0 until one is chosen
    int SelectedHero = 0;     // index of the hero model in use (hero Id - 1)
    std::vector<ObjectRef> GlacivarPlayers;  // one hero-on-foot model per hero
    ObjectRef SelectedGlacivarPlayer;        // the hero model in use
    ObjectRef ThirdPersonCamera;             // follows the hero on foot

    // Vehicles ------------------------------------------------------------------------------
    ObjectRef HoverBoard, HoverCar, HoverBike;  // the bodies in use (replaced on contact)
    ObjectRef HoverBoardCamera, HoverCarCamera, HoverBikeCamera;
    std::vector<ObjectRef> HoverBoardPlayers, HoverCarPlayers, HoverBikePlayers;  // per hero
    ObjectRef carReady, bikeReady;  // a hover car and a hover bike with the hero seated

    // Modes, tutorial, fades ------------------------------------------------------------------
    ObjectRef tutorialMode, openWorldMode;  // the tutorial's and the free-roaming objects
    ObjectRef TutorialMode, TutorialModeCheckPoint, TutorialModeCarPickPoint, TutorialModeCar,
        TutorialModeParkingPoint;               // the pieces of the tutorial's guided steps
    ObjectRef BlackIn, BlackOut;                // fade overlays; each plays its fade when activated
    ObjectRef Arrow;                            // the guidance arrow
    ObjectRef PlayerControls;                   // the on-screen controls of the hero on foot
    ObjectRef ThirdPersonHeroCombatAndShooter;  // the hero body driven by the controller kit
    engine::Ref<GameUI> MapUI;                  // the minimap; its player is what it centres on
    ObjectRef cars1, cars2;                     // two traffic groups, inactive at start
    // The coin and checkpoint collectors on the six rideable vehicles.
    engine::Ref<CollectCoins> car, bike, hover, car1, bike2, hover3;
    engine::Ref<DrawLineRenderer> arrowNevigation;  // the route line; no operation uses it

    // Progress counters (0 when the scene opens) ------------------------------------------
    int TotalCarsHitted = 0;     // target vehicles stopped
    int TotalEnemiesKilled = 0;  // people dealt with and fires put out
    int CashCollected = 0;       // coin value collected, 50 per coin

    // Call missions --------------------------------------------------------------------------
    // Names of the call-mission templates (each carries a LevelsData), found through the
    // runtime's Resources; the random pick expects at least 12.
    std::vector<std::string> missionPrefabs;
    ObjectRef currentLevelObj;  // the copy now in the scene, or none

    LevelManager();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Start-up.
    void ShowCars1();
    void ShowCars2();
    void CheckMode();
    void SetLevel();
    void SetHero();
    void SetCameraFar();
    void ShowPlayerControls();
    void DisableAnimatedCamera();
    void StartBikeReady();
    void StartCarReady();
    void SetHeroBikeAnimation();
    void SetHeroCarAnimation();
    void SetArrow();
    void SetArrowTarget();
    void CameraAnimationDisable();
    void DisableMainCamera();

    // Tutorial steps.
    void SetTutorialModeCheckPoint();
    void SetTutorialModeCar();
    void SetTutorialModeParkingPoint();

    // Walking and riding.
    void ActivateHoverBoardAndPlayer();
    void DeactivateHoverBoardAndPlayer();
    void SetGlacivarPlayerOnExitFromHoverBoard();
    void ActivateHoverCarAndPlayer();
    void DeactivateHoverCarAndPlayer();
    void SetGlacivarPlayerOnExitFromHoverCar();
    void ActivateHoverBikeAndPlayer();
    void DeactivateHoverBikeAndPlayer();
    void SetGlacivarPlayerOnExitFromHoverBike();

    // Call missions.
    void SetOpenWorldChallenge();
    void StarOpenWorldLevel();
    void DisableCutSceneCamera();
    void CameraAnimationDisableOpenWorld();
    void DestroyOnDecline();
    void CompleteOpenWorldLevel();

    // Points the orbit camera at the hero in use (straight behind it with snap) and keeps the
    // controller kit's body on it.
    void FollowHero(bool snap);

    engine::Routine EnablePlayerControlsNow();
    engine::Routine EnableThirdPersonPlayerAndControls();
    engine::Routine StartOpenWorldNow();

    const char* StateName() const override { return "LevelManager"; }
    void DumpState(engine::DumpWriter& out) const override;

    // The seed of the call missions' pick: the same run offers the same calls.
    static constexpr uint32_t CallMissionSeed = 20240917u;

private:
    void StartReadyVehicle(const ObjectRef& vehicle, const char* animation);
    // The hero's rider on a vehicle takes the hero's place, with the vehicle's camera.
    void Mount(const std::vector<ObjectRef>& riders, const ObjectRef& camera);
    // The hero takes the rider's place again, upright, with the orbit camera.
    void BackOnFoot(const std::vector<ObjectRef>& riders, const ObjectRef& camera);
    // The minimap, and the arrow while it shows, follow `target`.
    void Follow(const ObjectRef& target);

    std::mt19937 callRandom_{CallMissionSeed};
};

}  // namespace game

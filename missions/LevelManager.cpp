/*
 * Sets up the gameplay scene from the choices held by GameManager. Awake publishes Instance,
 * through which other components reach the shared counters. Start repairs the selection, schedules
 * traffic and lets CheckMode branch on the mode; in a career mission the vehicles' collectors then
 * load their checkpoints. CheckMode finishes with SetHero and SetCameraFar in every mode, and
 * SetLevel has to come before SetHero because it stores the SelectedMission that picks the start
 * pose. Scene references that resolve to nothing are mostly skipped, so a partly filled scene
 * still starts.
 */
#include "missions/LevelManager.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "missions/CollectCoins.h"
#include "missions/LevelsData.h"
#include "missions/MissionSelection.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/render/Camera.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "ui/GameUI.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

// Does nothing for an empty reference, so callers need not test optional scene objects.
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(value);
    }
}

// A missing GameManager is not a career here, although CheckMode sends that case down its career
// branch, where SetLevel warns and returns.
bool IsCareer(const GameManager* gm) {
    return gm != nullptr && !gm->IsFreeMode && !gm->IsTutorialMode;
}

}  // namespace

LevelManager* LevelManager::Instance = nullptr;

LevelManager::LevelManager() {
    // Delayed calls name their operation by string, so renaming one means changing its Bind and
    // the matching Invoke together.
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
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMainMenuLoop();
    }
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
    out.Field("missionPrefabs", static_cast<int>(missionPrefabs.size()));
    const engine::GameObject* hero = SelectedGlacivarPlayer.get();
    // An empty name in the dump means that no hero model is in use.
    out.Field("SelectedGlacivarPlayer", hero != nullptr ? hero->name : std::string());
    out.Field("ArrowActive", Arrow && Arrow->activeSelf());
}

void LevelManager::Start() {
    GameManager* gm = GameManager::Instance(runtime());
    if (gm != nullptr) {
        // Must precede CheckMode, whose steps read the selected level and hero from this manager.
        MissionSelection::Repair(*gm);
    } else {
        engine::Log::Error("MISSION", "no GameManager: the gameplay scene runs without a mission");
    }
    // 1. Traffic comes in a little later.
    Invoke("ShowCars1", 3.0f);
    Invoke("ShowCars2", 5.0f);
    // 2. The mode decides the rest of the set-up.
    CheckMode();
    // 3. The vehicles' collectors take the career mission's checkpoints.
    if (IsCareer(gm)) {
        // Runs after CheckMode has switched on the mission's group, because SetCheckPoints copies
        // whatever list LevelsData::Instance offers at that moment and does not look again.
        for (const engine::Ref<CollectCoins>* collector :
             {&car, &bike, &hover, &car1, &bike2, &hover3}) {
            if (CollectCoins* c = collector->get()) {
                c->SetCheckPoints();
            }
        }
    }
}

void LevelManager::ShowCars1() {
    SetActive(cars1, true);
}

void LevelManager::ShowCars2() {
    SetActive(cars2, true);
}

void LevelManager::CheckMode() {
    GameManager* gm = GameManager::Instance();
    PlayUI* hud = PlayUI::Instance;
    // The tutorial is tested first, so it wins if both mode flags are set. With no GameManager the
    // last branch runs.
    if (gm != nullptr && gm->IsTutorialMode) {
        if (hud != nullptr) {
            hud->SetControlsForTutorialMode();
        }
        ShowPlayerControls();
        SetActive(tutorialMode, true);
        SetActive(openWorldMode, true);
    } else if (gm != nullptr && gm->IsFreeMode) {
        SetActive(tutorialMode, false);
        SetActive(openWorldMode, true);
        // The free city does without one piece of the shared set-up.
        if (engine::GameObject* world = openWorldMode.get()) {
            // The piece is found by position, as the third child of the first child of
            // openWorldMode. Reordering that hierarchy would switch off a different object.
            engine::Transform* setUp =
                world->transform()->childCount() > 0 ? world->transform()->GetChild(0) : nullptr;
            if (setUp != nullptr && setUp->childCount() > 2) {
                setUp->GetChild(2)->gameObject()->SetActive(false);
            }
        }
        ShowPlayerControls();
        if (hud != nullptr) {
            SetActive(hud->MainPanel, true);
        }
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->StartGamePlayLoop();
        }
    } else {
        SetActive(tutorialMode, false);
        SetLevel();
        // Mission 17's group hands over from its intro by itself.
        if (gm == nullptr || gm->selectedMission != 16) {
            Invoke("DisableAnimatedCamera", 5.0f);
        }
    }
    SetHero();
    SetCameraFar();
}

void LevelManager::SetLevel() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr || !gm->SelectedLevel) {
        engine::Log::Warning("MISSION", "no mission to set up");
        return;
    }
    // A reference, not a copy: the counts written below change the selected level item itself,
    // where other components read them.
    LevelItem& level = *gm->SelectedLevel;
    SelectedMission = level.Id;
    // Ids start at 1, so Id 1 uses group 0. An Id of 0 gives -1, which the sign test rejects
    // before the cast to an unsigned index.
    const int index = level.Id - 1;
    if (index >= 0 && static_cast<size_t>(index) < Missions.size() &&
        Missions[static_cast<size_t>(index)]) {
        Missions[static_cast<size_t>(index)]->SetActive(true);
    } else {
        engine::Log::Warning("MISSION", "the scene has no group for " + level.Name);
    }
    // The mission's intro flight is the only view until the hand-over: the establishing view
    // under it would be drawn every frame only to be painted over.
    const LevelsData* mission = LevelsData::Instance;
    const engine::GameObject* intro = mission != nullptr ? mission->StartCamera.get() : nullptr;
    // The intro camera must really be active, not just assigned; otherwise switching off the extra
    // camera could leave nothing drawing the scene.
    if (intro != nullptr && intro->activeInHierarchy() && PlayUI::Instance != nullptr) {
        SetActive(PlayUI::Instance->extraCam, false);
    }
    // Counts the scene's set-up of these missions asks for, whatever the catalogue says.
    switch (level.Id) {
        case 3:
        case 9:
        case 10:
        case 12:
            // With the target at 1, DestroyGameObject::CheckCarStatus completes the level on the
            // first vehicle it counts, as 1 >= 1.
            level.TotalCarsToHit = 1;
            break;
        case 4:
        case 11:
        case 13:
        case 15:
            // Changes the level item only; CollectCoins still walks as many checkpoints as the
            // descriptor lists.
            level.TotalCheckPoints = 3;
            break;
        case 7:
            level.TotalCheckPoints = 12;
            break;
        default:
            break;
    }
    // Comes after the overrides, so a description that uses these counts gets the final ones.
    if (PlayUI* hud = PlayUI::Instance) {
        hud->SetMissionDescription();
    }
}

void LevelManager::SetHero() {
    GameManager* gm = GameManager::Instance();
    // 1. The hero model of the chosen hero.
    const int chosen = gm != nullptr && gm->SelectedHero ? gm->SelectedHero->Id - 1 : 0;
    // An empty list has no valid index, so this return has to come before the lookup below.
    if (GlacivarPlayers.empty()) {
        engine::Log::Warning("MISSION", "the scene has no hero models");
        return;
    }
    // The chosen value is the hero's Id less one, so Id 3 asks for model 2. The result indexes the
    // list without another check, so HeroModelIndex must answer within the size it is given.
    SelectedHero = MissionSelection::HeroModelIndex(chosen, GlacivarPlayers.size());
    SelectedGlacivarPlayer = GlacivarPlayers[static_cast<size_t>(SelectedHero)];
    engine::GameObject* hero = SelectedGlacivarPlayer.get();
    if (hero == nullptr) {
        return;
    }
    // 2. The start pose.
    const bool tutorial = gm != nullptr && gm->IsTutorialMode;
    const bool free = gm != nullptr && gm->IsFreeMode;
    const engine::Transform* pose = nullptr;
    // The tutorial takes its pose from the first child of the HUD's tutorial object, not from the
    // mission list.
    if (tutorial) {
        const PlayUI* hud = PlayUI::Instance;
        const engine::GameObject* marks = hud != nullptr ? hud->tutorialObj.get() : nullptr;
        pose = marks != nullptr && marks->transform()->childCount() > 0
                   ? marks->transform()->GetChild(0)
                   : nullptr;
    } else {
        // Mission 5 uses pose 4. SelectedMission is still 0 when SetLevel has not set it, as at a
        // free-mode start, and then the first pose serves.
        const int index = SelectedMission > 0 ? SelectedMission - 1 : 0;
        if (static_cast<size_t>(index) < MissionStartPositions.size() &&
            MissionStartPositions[static_cast<size_t>(index)]) {
            pose = MissionStartPositions[static_cast<size_t>(index)]->transform();
        }
    }
    // Without a pose the hero stays where the scene put it.
    if (pose != nullptr) {
        hero->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
    }
    // 3. On foot unless the mission starts seated in a ready vehicle.
    const LevelsData* mission = LevelsData::Instance;
    // A hoverboard is not counted as seated: the hero stays visible and the board is placed nearby
    // in step 5.
    const bool seated = mission != nullptr && (mission->UseHoverCar || mission->UseHoverBike);
    hero->SetActive(tutorial || free || !seated);
    // Follows the placement above, so the camera snaps behind the start pose and not behind the
    // model's old position.
    FollowHero(true);
    // 4. The minimap centres on the hero.
    if (GameUI* map = MapUI.get()) {
        map->player = SelectedGlacivarPlayer;
    }
    // 5. The vehicle the mission starts with.
    if (mission == nullptr) {
        return;
    }
    if (mission->UseHoverBoard) {
        if (engine::GameObject* board = HoverBoard.get()) {
            // The offset is along the world's axes and ignores the hero's turn: a hero at (10, 0,
            // 5) gets the board at (10, 1, 7).
            board->transform()->SetPosition(hero->transform()->position() +
                                            engine::Vector3(0.0f, 1.0f, 2.0f));
            board->SetActive(true);
        }
    } else if (mission->UseHoverBike || mission->UseHoverCar) {
        if (PlayUI* hud = PlayUI::Instance) {
            // Set at once, although the vehicle itself only arrives after the delay below.
            hud->IsDriving = true;
        }
        // The bike wins if both flags are set. Outside free mode the 7.2 seconds end after the
        // 5-second intro hand-over that CheckMode schedules; free mode schedules none and waits
        // only 3.
        Invoke(mission->UseHoverBike ? "StartBikeReady" : "StartCarReady", free ? 3.0f : 7.2f);
    }
}

void LevelManager::FollowHero(bool snap) {
    engine::GameObject* hero = SelectedGlacivarPlayer.get();
    if (hero == nullptr) {
        return;
    }
    // The controller kit's body is updated even when there is no orbit camera to point.
    ThirdPersonHeroCombatAndShooter = hero;
    engine::GameObject* camera = ThirdPersonCamera.get();
    auto* orbit = camera != nullptr ? camera->GetComponent<engine::ThirdPersonCamera>() : nullptr;
    if (orbit != nullptr) {
        orbit->target = hero;
        // Without snap only the target changes, and the camera is not repositioned here.
        if (snap) {
            orbit->SnapBehindTarget();
        }
    }
}

void LevelManager::SetCameraFar() {
    const GameManager* gm = GameManager::Instance();
    // Without a GameManager the view distance falls back to 150.
    const float far = gm != nullptr ? gm->GetCameraFar() : 150.0f;
    // The walking camera and the three vehicle cameras get the same distance, so it does not jump
    // when the view passes between them. An entry without an object or a Camera component is
    // passed over.
    for (const ObjectRef* object :
         {&ThirdPersonCamera, &HoverCarCamera, &HoverBoardCamera, &HoverBikeCamera}) {
        if (engine::GameObject* o = object->get()) {
            if (auto* camera = o->GetComponent<engine::Camera>()) {
                camera->farClipPlane = far;
            }
        }
    }
}

}  // namespace game

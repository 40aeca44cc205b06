// The director's hand-over from the intro to play: the fades, the cameras, the controls, the
// ready vehicles of missions that start riding, the guidance arrow and the tutorial's steps.
#include <algorithm>
#include <array>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "ui/GameUI.h"
#include "ui/PlayUI.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverCarPlayer.h"

namespace game {
namespace {

// Does nothing for an empty reference, so each step below runs on even when a scene lacks one of
// its objects.
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(value);
    }
}

bool IsFree() {
    const GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->IsFreeMode;
}

void StartGamePlayMusic() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StartGamePlayLoop();
    }
}

// The missions the guidance arrow points the way in.
constexpr std::array<int, 17> kArrowMissions = {1,  2,  3,  4,  5,  7,  9,  11, 12,
                                                13, 15, 16, 17, 18, 21, 26, 28};

}  // namespace

void LevelManager::ShowPlayerControls() {
    StartCoroutine("EnablePlayerControlsNow");
}

// Does more than the name says: it starts the whole hand-over, with fade, cameras, controls, arrow
// and clock.
void LevelManager::DisableAnimatedCamera() {
    StartCoroutine("EnableThirdPersonPlayerAndControls");
}

// The short hand-over, 0.4 s in all. The camera and controls change after the first wait, while
// the black-in is still active, so the switch is hidden. Unlike EnableThirdPersonPlayerAndControls
// it leaves the intro cameras, the arrow and the clock alone.
engine::Routine LevelManager::EnablePlayerControlsNow() {
    SetActive(BlackIn, true);
    co_await engine::Seconds(0.2);
    StartGamePlayMusic();
    if (PlayUI* hud = PlayUI::Instance) {
        SetActive(hud->extraCam, false);
    }
    SetActive(ThirdPersonCamera, true);
    SetActive(PlayerControls, true);
    SetActive(BlackIn, false);
    SetActive(BlackOut, true);
    co_await engine::Seconds(0.2);
    SetActive(BlackOut, false);
}

// Takes 3 s: 2 s going to black, then 1 s coming back. The clock starts last, so none of this time
// is taken from the player.
engine::Routine LevelManager::EnableThirdPersonPlayerAndControls() {
    // 1. Fade to black.
    SetActive(BlackIn, true);
    co_await engine::Seconds(2.0);
    // 2. From the intro camera to the hero's.
    if (LevelsData* mission = LevelsData::Instance) {
        SetActive(mission->StartCamera, false);
        SetActive(mission->CameraPath, false);
    }
    StartGamePlayMusic();
    SetActive(ThirdPersonCamera, true);
    if (PlayUI* hud = PlayUI::Instance) {
        SetActive(hud->extraCam, false);
    }
    SetActive(PlayerControls, true);
    SetActive(BlackIn, false);
    SetActive(BlackOut, true);
    co_await engine::Seconds(1.0);
    // 3. The arrow and the clock.
    SetArrow();
    SetActive(BlackOut, false);
    if (PlayUI* hud = PlayUI::Instance) {
        hud->StartTimeLeft();
    }
}

void LevelManager::StartBikeReady() {
    StartReadyVehicle(bikeReady, "SetHeroBikeAnimation");
}

void LevelManager::StartCarReady() {
    StartReadyVehicle(carReady, "SetHeroCarAnimation");
}

// A missing vehicle skips only steps 1 and 2; the cameras, controls, clock and pose are still
// handled. The animation is the name of the method that Invoke runs at the end.
void LevelManager::StartReadyVehicle(const ObjectRef& vehicle, const char* animation) {
    // 1. The vehicle at the mission's spawn point.
    engine::GameObject* ready = vehicle.get();
    if (ready != nullptr) {
        const LevelsData* mission = LevelsData::Instance;
        if (mission != nullptr && mission->carSpawnPoint) {
            const engine::Transform* spawn = mission->carSpawnPoint->transform();
            // The local pose is copied without conversion, so the vehicle lands on the spawn point
            // only if the parents of both have the same pose. It is set before the vehicle is
            // switched on, which keeps it from showing at its old place.
            ready->transform()->SetLocalPosition(spawn->localPosition());
            ready->transform()->SetLocalRotation(spawn->localRotation());
        }
        ready->SetActive(true);
        // 2. The minimap follows its seated hero.
        if (GameUI* map = MapUI.get(); map != nullptr && ready->transform()->childCount() > 1) {
            map->player = ready->transform()->GetChild(1)->gameObject();
        }
    }
    // 3. The vehicle's cameras and controls.
    if (PlayUI* hud = PlayUI::Instance) {
        SetActive(hud->extraCam, false);
        SetActive(ThirdPersonCamera, false);
        SetActive(hud->MainPanel, true);
        SetActive(hud->MiniMapCamera, true);
        hud->EnableCarControls();
        SetActive(hud->PlayerControls, false);
        SetActive(hud->ThrowIceFromHoverBoardButton, false);
        SetActive(hud->FireSnowBeamButton, true);
        // 4. The clock, in career missions.
        if (!IsFree()) {
            hud->StartTimeLeft();
        }
    }
    // 5. The seated hero's first pose.
    Invoke(animation, 0.2f);
}

// Runs 0.2 s after StartBikeReady and looks up the rider only then. With no rider or no animator
// it does nothing; with no boarding point the body stays where it is but still takes the pose.
void LevelManager::SetHeroBikeAnimation() {
    HoverBikePlayer* rider = HoverBikePlayer::Instance;
    engine::Animator* body = rider != nullptr ? rider->PlayerAnimator.get() : nullptr;
    if (body == nullptr) {
        return;
    }
    if (const engine::GameObject* point = rider->PlayerGetOnBikePosition.get()) {
        body->transform()->SetPosition(point->transform()->position());
    }
    body->SetBool("Jump", true);
}

// The car's counterpart of SetHeroBikeAnimation, with the same handling of missing pieces but its
// own animator flag.
void LevelManager::SetHeroCarAnimation() {
    HoverCarPlayer* driver = HoverCarPlayer::Instance;
    engine::Animator* body = driver != nullptr ? driver->PlayerAnimator.get() : nullptr;
    if (body == nullptr) {
        return;
    }
    if (const engine::GameObject* point = driver->PlayerGetInCarPosition.get()) {
        body->transform()->SetPosition(point->transform()->position());
    }
    body->SetBool("DriveCar", true);
}

// Goes by SelectedMission, not by the active descriptor, so that must be set first. For a mission
// outside the list, such as 6, 8, 10 or 14, it returns without touching the arrow, and one that is
// already showing stays on.
void LevelManager::SetArrow() {
    if (std::find(kArrowMissions.begin(), kArrowMissions.end(), SelectedMission) ==
        kArrowMissions.end()) {
        return;
    }
    SetActive(Arrow, true);
    // The target is set a second after the arrow is switched on, and SetArrowTarget looks up the
    // arrow's instance only at that point.
    Invoke("SetArrowTarget", 1.0f);
}

void LevelManager::SetArrowTarget() {
    ArrowFollowTarget* arrow = ArrowFollowTarget::Instance;
    if (arrow == nullptr) {
        return;
    }
    arrow->UpdateArrowTarget();
    // Reads the chosen hero when the delay ends, so a hero picked during that second is the one
    // followed. Mounting a vehicle later moves this to the vehicle through Follow.
    arrow->PositionToFollow = SelectedGlacivarPlayer;
}

void LevelManager::CameraAnimationDisable() {
    if (LevelsData* mission = LevelsData::Instance) {
        SetActive(mission->CameraPath, false);
        SetActive(mission->StartCamera, false);
    }
}

// Only the camera component is turned off; the object stays active, unlike in the hand-over
// methods, which switch the whole object.
void LevelManager::DisableMainCamera() {
    if (engine::GameObject* o = ThirdPersonCamera.get()) {
        if (auto* camera = o->GetComponent<engine::Camera>()) {
            camera->SetEnabled(false);
        }
    }
}

// Tutorial steps --------------------------------------------------------------------------

void LevelManager::SetTutorialModeCheckPoint() {
    // The tutorial steps set the arrow directly instead of through SetArrow, so the mission list
    // does not apply, and they follow the tutorial's own hero object rather than the selected one.
    SetActive(TutorialMode, true);
    SetActive(Arrow, true);
    if (ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
        arrow->CanLookAtPlayer = true;
        arrow->Target = TutorialModeCheckPoint;
        arrow->PositionToFollow = ThirdPersonHeroCombatAndShooter;
    }
}

void LevelManager::SetTutorialModeCar() {
    SetActive(TutorialModeCarPickPoint, true);
    SetActive(TutorialModeCar, true);
    SetActive(Arrow, true);
    if (ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
        arrow->CanLookAtPlayer = true;
        arrow->Target = TutorialModeCar;
        arrow->PositionToFollow = ThirdPersonHeroCombatAndShooter;
    }
}

void LevelManager::SetTutorialModeParkingPoint() {
    // Changes only the arrow's target. The arrow being on, its look-at flag and the hero it
    // follows all carry over from SetTutorialModeCar, so that step has to come first.
    SetActive(TutorialModeCarPickPoint, false);
    SetActive(TutorialModeParkingPoint, true);
    if (ArrowFollowTarget* arrow = ArrowFollowTarget::Instance) {
        arrow->Target = TutorialModeParkingPoint;
    }
}

}  // namespace game

/*
 * Swaps the HUD between the hero's panel and the one panel the three vehicles share, and passes
 * button presses on to the hero or the ride. A way on pops the hero's panel off, has the
 * LevelManager put the hero on the vehicle, sets the vehicle buttons and shows their panel; the
 * way off undoes this. The state lies in PlayUI: IsDriving tells GameUI which panel to hide under
 * the big map, and GetOutHoverBikeButton helps decide which vehicle fires the beam.
 */
#include "ui/ControlPanels.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "hero/GlacivarPlayer.h"
#include "missions/LevelManager.h"
#include "missions/MyArrowLookAt.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenService.h"
#include "ui/HudTools.h"
#include "ui/PlayUI.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverBoardPlayer.h"
#include "vehicles/HoverCarPlayer.h"

namespace game {
namespace {

using hud::SetActive;

LevelManager* Director() {
    return LevelManager::Instance;
}

// The hero in use: the director's, or the one registered last.
GlacivarPlayer* Hero() {
    const LevelManager* director = Director();
    engine::GameObject* body =
        director != nullptr ? director->SelectedGlacivarPlayer.get() : nullptr;
    GlacivarPlayer* hero = body != nullptr ? body->GetComponent<GlacivarPlayer>() : nullptr;
    // A selected body without a GlacivarPlayer falls back to Instance just as a missing director
    // does; the result can still be null, so callers test it.
    return hero != nullptr ? hero : GlacivarPlayer::Instance;
}

}  // namespace

void ControlPanels::ShowVehiclePanel() {
    SetActive(ui_.CarControls, true);
    ui_.PopUpOnPanel(ui_.CarControls.get());
}

void ControlPanels::GetOnHoverBoard() {
    ui_.PopUpOffPanel(ui_.PlayerControls.get());
    ui_.Invoke("SetActiveFalsePlayerControls", 1.5f);
    if (LevelManager* director = Director()) {
        director->ActivateHoverBoardAndPlayer();
    }
    // The board, the bike and the car set the same five buttons on the way on, since the shared
    // panel would otherwise keep those of the last ride: the board shows its exit and the ice
    // throw, the other two their exit and the beam.
    SetActive(ui_.GetOutCarButton, false);
    SetActive(ui_.GetOutHoverBikeButton, false);
    SetActive(ui_.FireSnowBeamButton, false);
    SetActive(ui_.GetOutHoverBoardButton, true);
    SetActive(ui_.ThrowIceFromHoverBoardButton, true);
    ui_.IsDriving = true;
    ShowVehiclePanel();
    ui_.Invoke("ResetControlsPosition", 1.4f);
    SetActive(ui_.PlayerControls, false);
}

void ControlPanels::GetOutHoverBoard() {
    // Getting on switched this object off, so it has to be active again before the panel can be
    // seen.
    SetActive(ui_.PlayerControls, true);
    ui_.PopUpOffPanel(ui_.CarControls.get());
    ui_.PopUpOnPanel(ui_.PlayerControls.get());
    if (LevelManager* director = Director()) {
        director->DeactivateHoverBoardAndPlayer();
    }
    ui_.IsDriving = false;
}

void ControlPanels::GetOnHoverBike() {
    ui_.PopUpOffPanel(ui_.PlayerControls.get());
    if (LevelManager* director = Director()) {
        director->ActivateHoverBikeAndPlayer();
    }
    SetActive(ui_.GetOutCarButton, false);
    SetActive(ui_.GetOutHoverBoardButton, false);
    SetActive(ui_.ThrowIceFromHoverBoardButton, false);
    SetActive(ui_.FireSnowBeamButton, true);
    // Besides offering the exit, this button is what BeamFromBike reads: while it shows, the beam
    // goes to the bike, so the other two ways on must switch it off.
    SetActive(ui_.GetOutHoverBikeButton, true);
    ui_.IsDriving = true;
    ui_.Invoke("ResetControlsPosition", 1.4f);
    SetActive(ui_.PlayerControls, false);
    ShowVehiclePanel();
}

void ControlPanels::GetOutHoverBike() {
    SetActive(ui_.PlayerControls, true);
    ui_.PopUpOffPanel(ui_.CarControls.get());
    if (LevelManager* director = Director()) {
        director->DeactivateHoverBikeAndPlayer();
    }
    ui_.IsDriving = false;
    ui_.PopUpOnPanel(ui_.PlayerControls.get());
}

void ControlPanels::GetInHoverCraft() {
    ui_.PopUpOffPanel(ui_.PlayerControls.get());
    // The tutorial's step for the first ride in the car: the arrow now shows the way on.
    if (hud::TutorialMode() && !ui_.IsCarUsed) {
        // Set at once, so a second ride in the tutorial skips this block.
        ui_.IsCarUsed = true;
        SetActive(ui_.checkPoint2, true);
        if (MyArrowLookAt* arrow = ui_.myArrow.get()) {
            // The arrow is hidden as it takes its new target, so it points to checkPoint2 when it
            // is next shown.
            arrow->gameObject()->SetActive(false);
            arrow->target = ui_.checkPoint2;
        }
        ui_.Invoke("showCarTutorial", 2.0f);
    }
    if (LevelManager* director = Director()) {
        director->ActivateHoverCarAndPlayer();
    }
    SetActive(ui_.GetOutCarButton, true);
    SetActive(ui_.GetOutHoverBoardButton, false);
    SetActive(ui_.GetOutHoverBikeButton, false);
    SetActive(ui_.ThrowIceFromHoverBoardButton, false);
    SetActive(ui_.FireSnowBeamButton, true);
    ui_.IsDriving = true;
    SetActive(ui_.PlayerControls, false);
    ShowVehiclePanel();
    ui_.Invoke("ResetControlsPosition", 2.0f);
}

void ControlPanels::GetOutHoverCraft() {
    ui_.PopUpOffPanel(ui_.CarControls.get());
    // Brings back the six hero buttons, whatever a vehicle zone had hidden, before the hero's
    // panel returns.
    HideHeroActions(false);
    if (LevelManager* director = Director()) {
        director->DeactivateHoverCarAndPlayer();
    }
    ui_.IsDriving = false;
    ui_.PopUpOnPanel(ui_.PlayerControls.get());
    SetActive(ui_.PlayerControls, true);
}

void ControlPanels::EnableCarControls() {
    ui_.PopUpOffPanel(ui_.PlayerControls.get());
    ShowVehiclePanel();
    ui_.Invoke("ResetControlsPosition", 1.4f);
    // This way in sets IsCarControlsOn and leaves IsDriving and the exit buttons alone. It does
    // not switch the hero's panel object off either, so DisableCarControls has no need to switch
    // it on.
    ui_.IsCarControlsOn = true;
    const LevelManager* director = Director();
    engine::GameObject* body =
        director != nullptr ? director->ThirdPersonHeroCombatAndShooter.get() : nullptr;
    // The topmost parent tells whether the hero's body hangs under the car; a body with no parent
    // is its own root.
    if (body != nullptr && body->transform()->root()->gameObject()->name == "PlayerCar") {
        ui_.SetCarParkingTutorial();
    }
}

void ControlPanels::DisableCarControls() {
    ui_.PopUpOffPanel(ui_.CarControls.get());
    ui_.PopUpOnPanel(ui_.PlayerControls.get());
    ui_.IsCarControlsOn = false;
}

void ControlPanels::HideHeroActions(bool hide) {
    for (const PlayUI::ObjectRef* button :
         {&ui_.RopeButton, &ui_.EyeFireButton, &ui_.AttackButton, &ui_.SprintButton,
          &ui_.JumpButton, &ui_.snowThrowButton}) {
        SetActive(*button, !hide);
    }
}

// Switches things on and none off, so after SetShootingControls it brings back the rope button and
// bar.
void ControlPanels::SetRopeControls() {
    for (const PlayUI::ObjectRef* shown :
         {&ui_.AttackButton, &ui_.RopeButton, &ui_.RopeBar, &ui_.EyeFireButton, &ui_.ShopButton,
          &ui_.CameraTargetCursor}) {
        SetActive(*shown, true);
    }
}

void ControlPanels::SetShootingControls() {
    SetActive(ui_.AttackButton, true);
    SetActive(ui_.ShopButton, true);
    SetActive(ui_.RopeButton, false);
    SetActive(ui_.RopeBar, false);
}

void ControlPanels::DisableControls() {
    engine::GameObject* panel = ui_.PlayerControls.get();
    auto* tweens = ui_.runtime().FindService<engine::TweenService>();
    if (panel != nullptr && tweens != nullptr) {
        // Shrinks the panel to nothing but leaves it active; with an EaseTime of 0.5, say, that
        // takes 0.4 s. Without a tween service the panel stays as it is.
        tweens->DOScale(panel->transform(), 0.0f, ui_.EaseTime - 0.1f).SetEase(ui_.EaseOut);
    }
}

bool ControlPanels::BeamFromBike() const {
    const GameManager* gm = hud::Game();
    // With no level selected the id is 0, which matches neither mission, so the button decides
    // alone.
    const int id = gm != nullptr && gm->SelectedLevel ? gm->SelectedLevel->Id : 0;
    // Missions 9 and 14 start on the bike; elsewhere the bike's own exit button tells that
    // the hero rides it, so the beam never comes out of a car nobody drives.
    return id == 9 || id == 14 || hud::IsActive(ui_.GetOutHoverBikeButton);
}

void ControlPanels::FireSnowBeam() {
    if (BeamFromBike()) {
        if (HoverBikePlayer* rider = HoverBikePlayer::Instance) {
            rider->FireSnowBeam();
        }
    } else if (HoverCarPlayer* driver = HoverCarPlayer::Instance) {
        driver->FireSnowBeam();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StartEyesFireSound();
    }
}

void ControlPanels::StopSnowBeam() {
    if (BeamFromBike()) {
        if (HoverBikePlayer* rider = HoverBikePlayer::Instance) {
            rider->StopSnowBeam();
        }
    } else if (HoverCarPlayer* driver = HoverCarPlayer::Instance) {
        driver->StopSnowBeam();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopEyesFireSound();
    }
}

void ControlPanels::ThrowIceFromHoverBoard() {
    if (HoverBoardPlayer* rider = HoverBoardPlayer::Instance) {
        rider->ThrowIce();
    }
}

void ControlPanels::OnThrowSnowButtonClick() {
    if (GlacivarPlayer* hero = Hero()) {
        hero->SetIceEffect();
    }
}

void ControlPanels::EnableEyeFire() {
    if (GlacivarPlayer* hero = Hero()) {
        hero->EnableEyeFire();
    }
}

void ControlPanels::DisableEyeFire() {
    if (GlacivarPlayer* hero = Hero()) {
        hero->DisableEyeFire();
    }
    // The tutorial flag is set when the fire ends, not when it starts, and does not depend on a
    // hero being found.
    if (hud::TutorialMode()) {
        ui_.IsEyeFireUsed2 = true;
    }
}

}  // namespace game

/*
 * Leads the player through the tutorial one control at a time, with hint pictures, an arrow and
 * typed descriptions. SetControlsForTutorialMode hides the controls and schedules the map hint,
 * and Tick later brings the joystick and the snow button by watching flags on ui_ and the rope
 * stock. The car part tells LevelManager where to lead and types its text through a coroutine
 * paired with a timed close. The Enable steps do nothing outside tutorial mode, and the flags keep
 * many of them from running twice.
 */
#include "ui/TutorialGuide.h"

#include <string_view>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "missions/LevelManager.h"
#include "missions/MyArrowLookAt.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "ui/HudTools.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

using hud::SetActive;
using ObjectRef = PlayUI::ObjectRef;

// Seconds from the start of the tutorial to its first hint, once the controls are in.
constexpr float kFirstHintDelay = 2.0f;
// Counted from the start of the typing, not its end: at 0.05 seconds a character, about 140
// characters fit in before the panel closes.
constexpr float kDescriptionSeconds = 7.0f;
constexpr double kLetterSeconds = 0.05;

// The joystick's second child: the hint of where to drag it.
void ShowDragHint(const PlayUI& ui, bool shown) {
    // The hint is found by position, so changing the order of the stick's children would switch
    // the wrong object. With fewer than two children nothing happens.
    engine::GameObject* stick = ui.joyStickObj.get();
    if (stick != nullptr && stick->transform()->childCount() > 1) {
        stick->transform()->GetChild(1)->gameObject()->SetActive(shown);
    }
}

void PointArrow(const PlayUI& ui, const ObjectRef& target, bool shown) {
    if (MyArrowLookAt* arrow = ui.myArrow.get()) {
        // Set before the arrow is shown, so it does not appear with the previous target.
        arrow->target = target;
        arrow->gameObject()->SetActive(shown);
    }
}

LevelManager* Director() {
    return LevelManager::Instance;
}

}  // namespace

void TutorialGuide::ResetLookAxes() {
    // EnableSnowButton and EnableAllButton call this as they change the controls on screen, so no
    // look value set earlier carries over.
    if (auto* input = ui_.runtime().FindService<engine::Input>()) {
        input->SetAxisZero("Mouse X");
        input->SetAxisZero("Mouse Y");
    }
}

// Start -----------------------------------------------------------------------------------------

void TutorialGuide::SetControlsForTutorialMode() {
    // This list is hidden, and the panels below are shown, in any mode; the tutorial test further
    // down guards only the rope's parts and the first hint.
    for (const ObjectRef* hidden : {&ui_.JumpButton, &ui_.SprintButton, &ui_.ConvertToHeroButton,
                                    &ui_.EyeFireButton, &ui_.snowThrowButton, &ui_.AttackButton,
                                    &ui_.MiniMap, &ui_.MiniMapCamera, &ui_.joyStickObj}) {
        SetActive(*hidden, false);
    }
    SetActive(ui_.TutorialPanelForTutorialMode, true);
    SetActive(ui_.PlayerControls, true);
    SetActive(ui_.MainPanel, true);
    if (!hud::TutorialMode()) {
        return;
    }
    // The rope has its own step: it comes with its hint once the map was looked at.
    for (const ObjectRef* hidden : {&ui_.RopeButton, &ui_.RopeBar, &ui_.CameraTargetCursor}) {
        SetActive(*hidden, false);
    }
    ui_.Invoke("EnableMapButton", kFirstHintDelay);
}

// The steps ---------------------------------------------------------------------------------------

void TutorialGuide::EnableRopeButton() {
    if (!hud::TutorialMode() || ui_.IsRopeUsed) {
        return;
    }
    // Set when the rope is offered, not when it is thrown. Tick takes this flag together with a
    // stock below 1 as the sign of the first throw.
    ui_.IsRopeUsed = true;
    for (const ObjectRef* shown :
         {&ui_.CameraTargetCursor, &ui_.RopeBar, &ui_.RopeButton, &ui_.UseRopeImage}) {
        SetActive(*shown, true);
    }
    SetActive(ui_.UseMapImage, false);
}

void TutorialGuide::EnableArrow() {
    if (!hud::TutorialMode() || ui_.IsArrowEnabled) {
        return;
    }
    // Set even when there is no director, so the checkpoint is asked for at most once through this
    // step.
    ui_.IsArrowEnabled = true;
    if (LevelManager* director = Director()) {
        director->SetTutorialModeCheckPoint();
    }
}

void TutorialGuide::EnableEyeFireButton() {
    if (!hud::TutorialMode() || ui_.IsEyeFireUsed) {
        return;
    }
    // Tick reads this flag as the cue to finish the joystick step, so setting it moves the
    // tutorial on as well as guarding this method.
    ui_.IsEyeFireUsed = true;
    SetActive(ui_.EyeFireButton, true);
    SetActive(ui_.UseEyeFireImage, true);
    SetActive(ui_.UseRopeImage, false);
}

void TutorialGuide::EnableJoyStick() {
    if (!hud::TutorialMode() || ui_.IsJoystickDragUsed) {
        return;
    }
    // The guard above tests IsJoystickDragUsed, which only DisableJoyStickTut sets in this class.
    // This separate flag is what stops Tick from showing the joystick again in every pass.
    joystickShown_ = true;
    SetActive(ui_.UseJoystickImage, true);
    SetActive(ui_.joyStickObj, true);
    ShowDragHint(ui_, true);
    SetActive(ui_.UseRopeImage, false);
}

void TutorialGuide::DisableJoyStickTut() {
    if (!hud::TutorialMode() || ui_.IsJoystickDragUsed) {
        return;
    }
    // Closes both joystick steps and opens Tick's third cue.
    ui_.IsJoystickDragUsed = true;
    SetActive(ui_.UseEyeFireImage, true);
    SetActive(ui_.EyeFireButton, true);
    ShowDragHint(ui_, false);
    SetActive(ui_.UseJoystickImage, false);
    // The arrow points at the object whose disappearance Tick waits for next.
    PointArrow(ui_, ui_.Heli, true);
}

void TutorialGuide::EnableSnowButton() {
    if (!hud::TutorialMode()) {
        return;
    }
    // Keeps Tick from calling this again; the method itself has no guard against a repeated call.
    snowShown_ = true;
    SetActive(ui_.snowThrowButton, true);
    SetActive(ui_.UseSnowBtnImage, true);
    SetActive(ui_.UseJoystickImage, false);
    SetActive(ui_.UseEyeFireImage, false);
    ui_.DisableEyeFire();
    PointArrow(ui_, ui_.Car, true);
    ResetLookAxes();
}

void TutorialGuide::EnableAllButton() {
    if (!hud::TutorialMode()) {
        return;
    }
    for (const ObjectRef* hint :
         {&ui_.UseSnowBtnImage, &ui_.UseJoystickImage, &ui_.UseEyeFireImage}) {
        SetActive(*hint, false);
    }
    ResetLookAxes();
    // Both buttons appear below without their hints. Marking them as used makes EnableAttackButton
    // and EnableSprintButton return early, so those hints do not come up afterwards.
    ui_.IsAttackUsed = true;
    ui_.IsSprintUsed = true;
    for (const ObjectRef* shown :
         {&ui_.snowThrowButton, &ui_.EyeFireButton, &ui_.joyStickObj, &ui_.RopeButton,
          &ui_.JumpButton, &ui_.SprintButton, &ui_.ConvertToHeroButton, &ui_.AttackButton,
          &ui_.MiniMap, &ui_.MiniMapCamera}) {
        SetActive(*shown, true);
    }
}

void TutorialGuide::EnableCarTutorial() {
    if (!hud::TutorialMode()) {
        return;
    }
    SetActive(ui_.UseCarImage, true);
    SetActive(ui_.carCheckpoint, true);
    // Clears the earlier hints and gives the controls back. The car picture is not among the hints
    // it hides, so it stays up until closeCarImage runs two seconds later.
    EnableAllButton();
    PointArrow(ui_, ui_.checkPoint, true);
    ui_.Invoke("closeCarImage", 2.0f);
}

// The car's picture goes, and the walk to the car begins.
void TutorialGuide::closeCarImage() {
    SetActive(ui_.UseCarImage, false);
    SetCarPickTutorial();
}

// The driving card comes in place of the typed description, which would show under it.
void TutorialGuide::showCarTutorial() {
    // The typing and the pending close must both be stopped: the routine would go on writing into
    // a hidden panel, and the close could bring the crosshair back while the card is up.
    ui_.StopCoroutine("PlayTutorialText");
    ui_.CancelInvoke("DisableCarTutorialDescription");
    SetActive(ui_.TutorialDescriptionPanel, false);
    SetActive(ui_.carTutorialPanal, true);
}

// Closing the driving card sends the car on to the parking bay, typing its description
// (again, when getting in typed it under the card).
void TutorialGuide::CloseCarTutorial() {
    hud::PlayClick();
    SetActive(ui_.carTutorialPanal, false);
    SetActive(ui_.UsecarCheckpoint2, true);
    ui_.Invoke("DisableCarSecondCheckPoint", 3.0f);
    // SetCarParkingTutorial does its work only once, so when its flag is already set the text is
    // typed directly. Outside the tutorial the other branch is taken and returns at its own guard.
    if (hud::TutorialMode() && ui_.IsCarParkingShowed) {
        TypeDescription(ui_.CarParkingTutorialDescription);
    } else {
        SetCarParkingTutorial();
    }
}

void TutorialGuide::DisableCarSecondCheckPoint() {
    SetActive(ui_.UsecarCheckpoint2, false);
}

void TutorialGuide::SetCarPickTutorial() {
    if (!hud::TutorialMode() || ui_.IsCarPickShowed) {
        return;
    }
    ui_.IsCarPickShowed = true;
    // The crosshair comes back through DisableCarTutorialDescription when the text's seven seconds
    // are over, unless the player is driving by then.
    SetActive(ui_.CameraTargetCursor, false);
    SetActive(ui_.UseEyeFireImage, false);
    if (LevelManager* director = Director()) {
        director->SetTutorialModeCar();
    }
    TypeDescription(ui_.CarPickTutorialDescription);
}

void TutorialGuide::SetCarParkingTutorial() {
    if (!hud::TutorialMode() || ui_.IsCarParkingShowed) {
        return;
    }
    // CloseCarTutorial also reads this flag, to tell a first showing from a repeat.
    ui_.IsCarParkingShowed = true;
    SetActive(ui_.CameraTargetCursor, false);
    if (LevelManager* director = Director()) {
        director->SetTutorialModeParkingPoint();
    }
    TypeDescription(ui_.CarParkingTutorialDescription);
}

void TutorialGuide::TypeDescription(const std::string& description) {
    const auto* words = ui_.runtime().FindService<engine::Localization>();
    // The description serves as the lookup key and, without a localization service, as the text
    // itself.
    ui_.story = words != nullptr ? words->GetTranslation(description) : description;
    SetActive(ui_.TutorialDescriptionPanel, true);
    // Stopping before starting keeps two routines from adding letters to the same text. The old
    // close is cancelled for a similar reason: left pending, it would cut the new description's
    // seven seconds short.
    ui_.StopCoroutine("PlayTutorialText");
    ui_.StartCoroutine("PlayTutorialText");
    ui_.CancelInvoke("DisableCarTutorialDescription");
    ui_.Invoke("DisableCarTutorialDescription", kDescriptionSeconds);
}

engine::Routine TutorialGuide::PlayTutorialText() {
    // A copy, so the text being typed and the index into it stay valid across the waits even if
    // ui_.story is replaced.
    const std::string story = ui_.story;
    hud::SetText(ui_.TutorialDescriptionText, "");
    size_t at = 0;
    while (at < story.size()) {
        // Moves by whole characters, which can be longer than one byte: with a length of 2, both
        // bytes are added together, at goes up by 2 and one wait follows.
        const size_t length = hud::CharacterLength(story, at);
        // Fetched again after each wait, because the text object may be gone by then.
        if (engine::Text* text = ui_.TutorialDescriptionText.get()) {
            text->text += std::string_view(story.data() + at, length);
        }
        at += length;
        co_await engine::Seconds(kLetterSeconds);
    }
}

void TutorialGuide::DisableCarTutorialDescription() {
    SetActive(ui_.TutorialDescriptionPanel, false);
    // The crosshair belongs to the hero on foot; it stays away while the car is driven.
    if (!ui_.IsDriving) {
        SetActive(ui_.CameraTargetCursor, true);
    }
}

void TutorialGuide::SetTutorialComplete() {
    if (completed_) {
        return;
    }
    // Also stops Tick, so no further cue can bring a hint up behind the end card.
    completed_ = true;
    // The hints and the typed words are done with; the end card stands alone.
    SetActive(ui_.TutorialDescriptionPanel, false);
    SetActive(ui_.TutorialPanelForTutorialMode, false);
    SetActive(ui_.TutorialCompleteMainPanel, true);
    const engine::PlayerPrefs* prefs = hud::Prefs(ui_.runtime());
    const bool rated = prefs != nullptr && prefs->GetInt(PrefKeys::RateUs, 0) == 1;
    // Only a stored 1 counts as rated; with no prefs service the panel that asks for a rating is
    // shown.
    SetActive(rated ? ui_.TutorialCompletePanel : ui_.RateUsOnTutorialPanel, true);
    if (GameManager* gm = hud::Game()) {
        gm->IsGameEnded = true;
    }
    ui_.runtime().SetTimeScale(0.5f);
}

// The second chain -----------------------------------------------------------------------------

void TutorialGuide::EnableSprintButton() {
    if (!hud::TutorialMode() || ui_.IsSprintUsed) {
        return;
    }
    // As in the steps below, the flag is set when the hint appears, not when the player has used
    // the control. After EnableAllButton it is already set and this step is skipped.
    ui_.IsSprintUsed = true;
    SetActive(ui_.UseJoystickImage, false);
    SetActive(ui_.SprintButton, true);
    SetActive(ui_.UseSprintImage, true);
}

void TutorialGuide::EnableJumpButton() {
    if (!hud::TutorialMode() || ui_.IsJumpUsed) {
        return;
    }
    ui_.IsJumpUsed = true;
    // Each step in this chain takes away the hint of the one before it, so the pictures do not
    // pile up.
    SetActive(ui_.UseSprintImage, false);
    SetActive(ui_.JumpButton, true);
    SetActive(ui_.UseJumpImage, true);
}

void TutorialGuide::EnableConvertButton() {
    if (!hud::TutorialMode() || ui_.IsConvertToHeroUsed) {
        return;
    }
    ui_.IsConvertToHeroUsed = true;
}

void TutorialGuide::EnableAttackButton() {
    if (!hud::TutorialMode() || ui_.IsAttackUsed) {
        return;
    }
    ui_.IsAttackUsed = true;
    SetActive(ui_.UseConvertImage, false);
    // The attack button takes the place of the convert button, which is hidden together with its
    // hint.
    SetActive(ui_.ConvertToHeroButton, false);
    SetActive(ui_.AttackButton, true);
    SetActive(ui_.UseAttackImage, true);
}

void TutorialGuide::EnableMapButton() {
    if (!hud::TutorialMode() || ui_.IsMapUsed) {
        return;
    }
    // SetControlsForTutorialMode schedules this step as the first hint, and the flag makes a later
    // call from the second chain do nothing.
    ui_.IsMapUsed = true;
    SetActive(ui_.UseAttackImage, false);
    SetActive(ui_.MiniMap, true);
    SetActive(ui_.MiniMapCamera, true);
    SetActive(ui_.UseMapImage, true);
}

// Cues --------------------------------------------------------------------------------------------

void TutorialGuide::Tick() {
    if (!hud::TutorialMode() || completed_) {
        return;
    }
    // 1. The first rope throw (the stock drops below full) brings the joystick.
    if (ui_.IsRopeUsed && !joystickShown_ && ui_.RopeThrowAmount < 1.0f) {
        // A throw costs 0.2, so the first one takes a full stock from 1 to 0.8 and meets the test.
        // EnableJoyStick sets joystickShown_, so the cue does not repeat while the stock refills.
        EnableJoyStick();
    }
    // 2. At the checkpoint the eye fire comes; the joystick is there by then whatever
    //    the way up was, and the arrow turns to the target.
    if (ui_.IsEyeFireUsed && !ui_.IsJoystickDragUsed) {
        // This has to come before DisableJoyStickTut, which sets IsJoystickDragUsed; after that
        // EnableJoyStick would return without showing the stick.
        if (!joystickShown_) {
            EnableJoyStick();
        }
        DisableJoyStickTut();
    }
    // 3. The target burnt (or frozen, and gone) brings the ice.
    const engine::GameObject* target = ui_.Heli.get();
    // A missing target counts as gone. The second cue may have set IsJoystickDragUsed just above,
    // so both cues can fire in one pass when the target has already disappeared.
    if (ui_.IsJoystickDragUsed && !snowShown_ && (target == nullptr || !target->activeSelf())) {
        // Makes a later EnableEyeFireButton return early, so it cannot put its hint back over the
        // snow step. This matters when the joystick step was finished by a direct call and not by
        // the second cue.
        ui_.IsEyeFireUsed = true;
        EnableSnowButton();
    }
}

}  // namespace game

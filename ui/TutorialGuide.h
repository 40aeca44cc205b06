#pragma once

#include <string>

#include "platform/runtime/Routine.h"

namespace game {

class PlayUI;

// The tutorial's guidance: the interface starts with almost every button hidden and shows
// the controls one at a time, each with a pointing hint, as the player does the step before:
// open and close the map, throw the rope, walk to the checkpoint, burn the target with the
// eye fire, freeze a car with ice, get into the hover car and park it. Each step runs once.
// The director places the tutorial's checkpoint, car and parking bay; the steps that the
// scene binds to events (the first rope throw, the checkpoint reached, the target burnt) are
// cued from the frame tick.
class TutorialGuide {
public:
    explicit TutorialGuide(PlayUI& ui) : ui_(ui) {}

    void SetControlsForTutorialMode();
    void EnableRopeButton();
    void EnableArrow();
    void EnableEyeFireButton();
    void EnableJoyStick();
    void DisableJoyStickTut();
    void EnableSnowButton();
    void EnableCarTutorial();
    void EnableAllButton();
    void closeCarImage();
    void showCarTutorial();
    void CloseCarTutorial();
    void DisableCarSecondCheckPoint();
    void SetCarParkingTutorial();
    void SetCarPickTutorial();
    void DisableCarTutorialDescription();
    void SetTutorialComplete();
    void EnableSprintButton();
    void EnableJumpButton();
    void EnableConvertButton();
    void EnableAttackButton();
    void EnableMapButton();
    engine::Routine PlayTutorialText();

    // The cues, each frame in the tutorial: the first rope throw brings the joystick, the
    // checkpoint the eye-fire step, the burnt target the ice step.
    void Tick();
    bool completed() const { return completed_; }

private:
    // Types `description` (a term of the interface, in the current language) on the
    // description panel for 7 seconds.
    void TypeDescription(const std::string& description);
    void ResetLookAxes();

    PlayUI& ui_;
    bool joystickShown_ = false;
    bool snowShown_ = false;
    bool completed_ = false;
};

}  // namespace game

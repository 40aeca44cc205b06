#pragma once

namespace game {

class PlayUI;

// The two control panels, the hero's (PlayerControls) and the vehicles' (CarControls), and
// what switches between them: getting on and off the hoverboard, the hover bike and the hover
// car, a ready vehicle at the start of a mission, the vehicle zones that hide the hero's
// action buttons, the rope and shooting button sets, and the attacks the buttons call.
class ControlPanels {
public:
    explicit ControlPanels(PlayUI& ui) : ui_(ui) {}

    void GetOnHoverBoard();
    void GetOutHoverBoard();
    void GetOnHoverBike();
    void GetOutHoverBike();
    void GetInHoverCraft();
    void GetOutHoverCraft();
    void EnableCarControls();
    void DisableCarControls();
    // The six hero action buttons off (true) or on (false).
    void HideHeroActions(bool hide);
    void SetRopeControls();
    void SetShootingControls();
    void DisableControls();

    void FireSnowBeam();
    void StopSnowBeam();
    void ThrowIceFromHoverBoard();
    void OnThrowSnowButtonClick();
    void EnableEyeFire();
    void DisableEyeFire();

private:
    // The vehicle panel comes in: switched on (a won call mission leaves it off) and faded in.
    void ShowVehiclePanel();
    // Whether the beam button belongs to the hover bike rather than the hover car.
    bool BeamFromBike() const;

    PlayUI& ui_;
};

}  // namespace game

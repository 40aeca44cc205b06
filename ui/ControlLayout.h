#pragma once

namespace game {

class PlayUI;

// Where the controls sit: layout 0 puts the stick bottom left and the action buttons right,
// layout 1 mirrors them; the choice is saved as "UserControls". Also the climb lock, which
// takes the attacks away while the hero hangs on a wall.
class ControlLayout {
public:
    explicit ControlLayout(PlayUI& ui) : ui_(ui) {}

    void Select(int index);  // SelectControls
    void SetLeft();          // SetLeftControls
    void SetRight();         // SetRightControls
    void Apply();            // ResetControlsPosition: the saved layout again

    void FindClimb();  // GetClimbReff
    void LockForClimb(bool locked);

private:
    // The steering pair takes the places marked by the layout's reference group.
    void PlaceSteering(bool right);
    // A scene without a mirrored cluster of its own gets the one cluster mirrored.
    void MirrorCluster(bool mirrored);

    PlayUI& ui_;
    bool mirrored_ = false;
};

}  // namespace game

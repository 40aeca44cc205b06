#include "vehicles/HoverCarPlayer.h"

namespace game {

HoverCarPlayer* HoverCarPlayer::Instance = nullptr;

HoverCarPlayer::HoverCarPlayer() {
    Bind("DriveHoverCar", &HoverCarPlayer::DriveHoverCar);
    Bind("GetOutFromCar", &HoverCarPlayer::GetOutFromCar);
    Bind("FireSnowBeam", &HoverCarPlayer::FireSnowBeam);
    Bind("StopSnowBeam", &HoverCarPlayer::StopSnowBeam);
    Bind("StartDriving", &HoverCarPlayer::StartDriving);
    Bind("MoveToDoorPosition", &HoverCarPlayer::MoveToDoorPosition);
    Bind("SetPlayerPosition", &HoverCarPlayer::SetPlayerPosition);
}

void HoverCarPlayer::Awake() {
    Instance = this;
}

// Cleared only while it still names this driver, so nothing dangles once the scene is
// unloaded.
void HoverCarPlayer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Built with the vehicles.
void HoverCarPlayer::OnEnable() {}
void HoverCarPlayer::Start() {}
void HoverCarPlayer::Update() {}
void HoverCarPlayer::DriveHoverCar() {}
void HoverCarPlayer::GetOutFromCar() {}
void HoverCarPlayer::FireSnowBeam() {}
void HoverCarPlayer::StopSnowBeam() {}
void HoverCarPlayer::StartDriving() {}
void HoverCarPlayer::MoveToDoorPosition() {}
void HoverCarPlayer::SetPlayerPosition() {}

}  // namespace game

#include "vehicles/HoverBikePlayer.h"

namespace game {

HoverBikePlayer* HoverBikePlayer::Instance = nullptr;

HoverBikePlayer::HoverBikePlayer() {
    Bind("DriveHoverBike", &HoverBikePlayer::DriveHoverBike);
    Bind("ExitHoverBike", &HoverBikePlayer::ExitHoverBike);
    Bind("FireSnowBeam", &HoverBikePlayer::FireSnowBeam);
    Bind("StopSnowBeam", &HoverBikePlayer::StopSnowBeam);
    Bind("StartDriving", &HoverBikePlayer::StartDriving);
    Bind("StartExit", &HoverBikePlayer::StartExit);
}

void HoverBikePlayer::Awake() {
    Instance = this;
}

// Cleared only while it still names this rider, so nothing dangles once the scene is
// unloaded.
void HoverBikePlayer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Built with the vehicles.
void HoverBikePlayer::OnEnable() {}
void HoverBikePlayer::FixedUpdate() {}
void HoverBikePlayer::DriveHoverBike() {}
void HoverBikePlayer::ExitHoverBike() {}
void HoverBikePlayer::FireSnowBeam() {}
void HoverBikePlayer::StopSnowBeam() {}
void HoverBikePlayer::StartDriving() {}

engine::Routine HoverBikePlayer::StartExit() {
    co_return;
}

}  // namespace game

#include "vehicles/HoverBoardPlayer.h"

namespace game {

HoverBoardPlayer* HoverBoardPlayer::Instance = nullptr;

HoverBoardPlayer::HoverBoardPlayer() {
    Bind("DriveHoverBoard", &HoverBoardPlayer::DriveHoverBoard);
    Bind("ExitHoverBoard", &HoverBoardPlayer::ExitHoverBoard);
    Bind("ThrowIce", &HoverBoardPlayer::ThrowIce);
    Bind("StartJump", &HoverBoardPlayer::StartJump);
    Bind("StartExit", &HoverBoardPlayer::StartExit);
    Bind("ShowIceEffect", &HoverBoardPlayer::ShowIceEffect);
    Bind("HitRaycast", &HoverBoardPlayer::HitRaycast);
    Bind("DisableIceEffect", &HoverBoardPlayer::DisableIceEffect);
    Bind("DisableIceThrowAnimation", &HoverBoardPlayer::DisableIceThrowAnimation);
}

void HoverBoardPlayer::Awake() {
    Instance = this;
}

// Cleared only while it still names this rider, so nothing dangles once the scene is
// unloaded.
void HoverBoardPlayer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Built with the vehicles.
void HoverBoardPlayer::OnEnable() {}
void HoverBoardPlayer::FixedUpdate() {}
void HoverBoardPlayer::DriveHoverBoard() {}
void HoverBoardPlayer::ExitHoverBoard() {}
void HoverBoardPlayer::ThrowIce() {}
void HoverBoardPlayer::StartJump() {}
void HoverBoardPlayer::StartExit() {}
void HoverBoardPlayer::ShowIceEffect() {}
void HoverBoardPlayer::HitRaycast() {}
void HoverBoardPlayer::DisableIceEffect() {}

engine::Routine HoverBoardPlayer::DisableIceThrowAnimation() {
    co_return;
}

}  // namespace game

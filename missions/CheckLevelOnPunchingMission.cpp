#include "missions/CheckLevelOnPunchingMission.h"

namespace game {

CheckLevelOnPunchingMission::CheckLevelOnPunchingMission() {
    Bind("ChecKLevel", &CheckLevelOnPunchingMission::ChecKLevel);
    Bind("OnlyChecKLevel", &CheckLevelOnPunchingMission::OnlyChecKLevel);
    Bind("DestroyMan", &CheckLevelOnPunchingMission::DestroyMan);
    Bind("DestroyNow", &CheckLevelOnPunchingMission::DestroyNow);
}

// Built with the mission flow.
void CheckLevelOnPunchingMission::ChecKLevel() {}
void CheckLevelOnPunchingMission::OnlyChecKLevel() {}
void CheckLevelOnPunchingMission::DestroyMan() {}
void CheckLevelOnPunchingMission::DestroyNow() {}

}  // namespace game

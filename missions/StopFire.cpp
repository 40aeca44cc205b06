#include "missions/StopFire.h"

namespace game {

StopFire::StopFire() {
    Bind("SetSmoke", &StopFire::SetSmoke);
    Bind("CheckLevel", &StopFire::CheckLevel);
}

// Built with the mission flow.
void StopFire::SetSmoke() {}
void StopFire::CheckLevel() {}

}  // namespace game

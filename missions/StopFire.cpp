#include "missions/StopFire.h"

#include "missions/ObjectiveReport.h"
#include "platform/runtime/GameObject.h"

namespace game {

StopFire::StopFire() {
    Bind("SetSmoke", &StopFire::SetSmoke);
    Bind("CheckLevel", &StopFire::CheckLevel);
}

// Every call counts: the fire's hit collider sits on `fire`, so once it is hidden the ice
// finds nothing more to put out there.
void StopFire::SetSmoke() {
    CheckLevel();
    if (engine::GameObject* s = smoke.get()) {
        s->SetActive(true);
    }
    if (engine::GameObject* f = fire.get()) {
        f->SetActive(false);
    }
}

void StopFire::CheckLevel() {
    objective::CountPerson();
}

}  // namespace game

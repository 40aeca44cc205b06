#include "missions/DestroyHuman.h"

namespace game {

DestroyHuman::DestroyHuman() {
    Bind("FireHuman", &DestroyHuman::FireHuman);
    Bind("CheckLevelNew", &DestroyHuman::CheckLevelNew);
    Bind("CheckLevel", &DestroyHuman::CheckLevel);
}

// Built with the mission flow.
void DestroyHuman::FireHuman() {}
void DestroyHuman::CheckLevelNew() {}
void DestroyHuman::CheckLevel() {}

}  // namespace game

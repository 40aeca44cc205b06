#include "missions/CollectCoins.h"

namespace game {

CollectCoins::CollectCoins() {
    Bind("SetCheckPoints", &CollectCoins::SetCheckPoints);
    Bind("CheckLevel", &CollectCoins::CheckLevel);
    Bind("UpdateNextCheckPoints", &CollectCoins::UpdateNextCheckPoints);
}

// Built with the mission flow.
void CollectCoins::OnTriggerEnter(engine::Collider* /*other*/) {}
void CollectCoins::SetCheckPoints() {}
void CollectCoins::CheckLevel() {}
void CollectCoins::UpdateNextCheckPoints() {}

}  // namespace game

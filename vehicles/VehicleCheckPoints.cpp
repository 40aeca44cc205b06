/*
 * Start queues Load by name for half a second later; Load then has the CollectCoins on the same
 * object set its checkpoints, unless the game is in free or tutorial mode or the director already
 * holds that collector.
 */
#include "vehicles/VehicleCheckPoints.h"

#include "core/GameManager.h"
#include "missions/CollectCoins.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/runtime/GameObject.h"

namespace game {
namespace {

// After the director has activated the mission's group, which registers its descriptor.
constexpr float kAfterSetUp = 0.5f;

}  // namespace

VehicleCheckPoints::VehicleCheckPoints() {
    // The string is the key Invoke uses in Start, so the two must stay the same.
    Bind("Load", &VehicleCheckPoints::Load);
}

void VehicleCheckPoints::Start() {
    Invoke("Load", kAfterSetUp);
}

void VehicleCheckPoints::Load() {
    const GameManager* gm = GameManager::Instance();
    auto* collector = GetComponent<CollectCoins>();
    if (gm == nullptr || gm->IsFreeMode || gm->IsTutorialMode || collector == nullptr ||
        LevelsData::Instance == nullptr) {
        return;
    }
    // The director's own six are loaded already.
    if (const LevelManager* director = LevelManager::Instance) {
        // Compared by address; collector is non-null by now, so an empty slot cannot match it.
        for (const CollectCoins* held :
             {director->car.get(), director->bike.get(), director->hover.get(),
              director->car1.get(), director->bike2.get(), director->hover3.get()}) {
            if (held == collector) {
                return;
            }
        }
    }
    collector->SetCheckPoints();
}

}  // namespace game

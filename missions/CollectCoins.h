#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// The coin and checkpoint collector on a rideable vehicle: coins and checkpoints that touch
// the vehicle count for the mission, and it walks the mission's checkpoints in order.
class CollectCoins : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> CoinParticle;          // played on each coin
    std::vector<engine::Ref<engine::GameObject>> CheckPoints;  // loaded from the descriptor
    int TotalCheckPoints = 0;
    int CurrentCheckPoint = 0;  // index of the checkpoint to reach next

    CollectCoins();

    void OnTriggerEnter(engine::Collider* other) override;

    void SetCheckPoints();
    void CheckLevel();
    void UpdateNextCheckPoints();

private:
    void CollectCoin(engine::GameObject& coin);
    void ReachCheckPoint(engine::GameObject& checkPoint);
    // The checkpoint at `index`, or none when a count set from outside runs past the list.
    engine::Ref<engine::GameObject> CheckPointAt(int index) const;
};

}  // namespace game

#pragma once

#include "platform/runtime/Component.h"

namespace game {

// Pays a rewarded video once a network reports its reward, by the saved reward kind.
class OnRewardedComplete : public engine::Component {
public:
    static constexpr int FreeCoins = 500;

    static OnRewardedComplete* instance;

    void Awake() override;
    void OnDestroy() override;

    void GiveReward();
};

}  // namespace game

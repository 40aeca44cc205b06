/*
 * Keeps one component reachable through _instance and hands out each network's identifiers by
 * index.
 */
#include "services/AdIds.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace game {

AdIds* AdIds::_instance = nullptr;

void AdIds::Awake() {
    if (_instance == nullptr) {
        _instance = this;
    } else if (_instance != this) {
        runtime().Destroy(gameObject());
    }
}

void AdIds::OnDestroy() {
    // A rejected duplicate is destroyed as well and must not clear the slot the first one holds.
    if (_instance == this) {
        _instance = nullptr;
    }
}

std::vector<std::string> AdIds::IdsOfNetwork(int network) const {
    switch (network) {
        case 0:
            return {QuorlAppId, QuorlBannerId, QuorlInterstitialId, QuorlRewardedVideoId,
                    QuorlNativeId};
        case 1:
            return {PellixInterstitialAdID, PellixRewardedAdID};
        case 2:
            return {TalvoAdId};
        case 3:
            return {VondraAdId};
        default:
            // An index outside 0 to 3 gives an empty list, not an error.
            return {};
    }
}

}  // namespace game

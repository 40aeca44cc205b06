#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace game {

// The ad networks' identifiers of the scene. One per scene that has ads: a second one
// destroys its own scene object.
class AdIds : public engine::Component {
public:
    std::string QuorlAppId = "quorl-app-glacivar";
    std::string QuorlBannerId = "quorl-banner-main";
    std::string QuorlInterstitialId = "quorl-interstitial-main";
    std::string QuorlRewardedVideoId = "quorl-rewarded-main";
    std::string QuorlNativeId = "quorl-native-billboard";
    std::string TalvoAdId = "talvo-game-glacivar";
    std::string VondraAdId = "vondra-app-glacivar";
    std::string PellixInterstitialAdID = "merrow-interstitial-main";
    std::string PellixRewardedAdID = "merrow-rewarded-main";

    static AdIds* _instance;

    void Awake() override;
    void OnDestroy() override;

    // What each network is initialised with, by network index (0 to 3).
    std::vector<std::string> IdsOfNetwork(int network) const;
};

}  // namespace game

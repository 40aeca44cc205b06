/*
 * Sets up the advertising networks from the settings, then moves them on once per frame. The
 * constructor fills one Config per slot and passes screen_ to each network it builds. BeginFrame
 * advances the screen first and the networks second, then makes the overlay match the screen's
 * state, so the overlay follows showing() and needs no call of its own.
 */
#include "platform/services/AdServices.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/HouseAdOverlay.h"
#include "platform/ui/UiSystem.h"

namespace engine {

AdServices::AdServices(const ServicesSettings& settings) {
    // Placement names of each network's kit, in the order of ServicesSettings::NetworkNames.
    static constexpr std::array<std::array<const char*, 2>, Count> kPlacements = {{
        {"interstitial", "rewarded video"},
        {"interstitial", "rewarded interstitial"},
        {"video", "rewardedVideo"},
        {"interstitial", "rewarded video"},
    }};
    for (size_t i = 0; i < Count; ++i) {
        AdNetwork::Config config;
        config.index = static_cast<int>(i);
        config.name = ServicesSettings::NetworkNames[i];
        config.interstitialPlacement = kPlacements[i][0];
        config.rewardedPlacement = kPlacements[i][1];
        config.fillRate = settings.fillRates[i];
        config.loadSeconds = settings.adLoadSeconds;
        config.retrySeconds = settings.adRetrySeconds;
        config.interstitialSeconds = settings.interstitialSeconds;
        config.rewardedSeconds = settings.rewardedSeconds;
        // The seed differs by slot: 7919 for index 0, 15838 for index 1.
        config.seed = 7919u * static_cast<uint32_t>(i + 1);
        networks_[i] = std::make_unique<AdNetwork>(std::move(config), screen_);
    }
}

void AdServices::BeginFrame(Runtime& runtime) {
    const float step = runtime.time().unscaledDeltaTime;
    screen_.Advance(step);
    for (auto& n : networks_) {
        n->Advance(step);
    }
    // Tested every frame, so an advert that starts before a UiSystem exists still gets its overlay
    // once one is found.
    if (screen_.showing() && !overlay_ && runtime.FindService<UiSystem>() != nullptr) {
        overlay_ = HouseAdOverlay::Create(runtime, screen_);
    } else if (!screen_.showing() && overlay_) {
        runtime.Destroy(overlay_.get());
        overlay_ = nullptr;
    }
}

}  // namespace engine

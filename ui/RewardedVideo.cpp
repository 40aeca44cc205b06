/*
 * Decides whether a rewarded video can play and keeps the stored reward state in step with the
 * answer. Request refuses when offline, stores the reward index, and refuses again if an advert is
 * already up. It then has AdsLoader ask, falls back on the house advert off phones, and takes the
 * pending mark back if nothing plays. A true result means a video is showing, not that it has been
 * paid.
 */
#include "ui/RewardedVideo.h"

#include <string>

#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdServices.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/ServicesSettings.h"
#include "services/AdsLoader.h"
#include "services/OnRewardedComplete.h"
#include "ui/HudTools.h"

namespace game {
namespace {

bool Offline(engine::Runtime& runtime) {
    // With no device service the game counts as online, so the request goes on.
    const auto* device = runtime.FindService<engine::DeviceServices>();
    return device != nullptr &&
           device->internetReachability == engine::NetworkReachability::NotReachable;
}

bool OnPhone(engine::Runtime& runtime) {
    // With no platform service this counts as no phone, which lets the house advert play.
    const auto* platform = runtime.FindService<engine::PlatformInfo>();
    return platform != nullptr && platform->isPhone();
}

// The desktop's stand-in for a network's video: the house advert, paid when watched.
bool ShowHouseVideo(engine::Runtime& runtime, engine::AdServices& ads) {
    engine::HouseAdScreen& screen = ads.screen();
    engine::HouseAd ad = engine::HouseAdScreen::Pick(screen.shownCount());
    ad.network = -1;
    ad.networkName = "Glacivar";
    ad.format = engine::AdFormat::Rewarded;
    ad.placement = "rewarded";
    // Without settings the picked advert keeps its own length.
    if (const auto* settings = runtime.FindService<engine::ServicesSettings>()) {
        ad.seconds = settings->rewardedSeconds;
    }
    return screen.Show(
        std::move(ad),
        [] {
            // The payer is looked up when the video has been watched, not when it starts, because
            // it may have gone or been replaced in between.
            if (OnRewardedComplete* payer = OnRewardedComplete::instance) {
                payer->GiveReward();
            } else {
                engine::Log::Warning("ADS", "a video was watched with nobody to pay it");
            }
        },
        nullptr);
}

}  // namespace

bool RewardedVideo::Request(engine::Runtime& runtime, int rewardIndex) {
    if (Offline(runtime)) {
        hud::Toast(runtime, NoInternet);
        return false;
    }
    engine::PlayerPrefs* prefs = hud::Prefs(runtime);
    if (prefs != nullptr) {
        // Stored before a video is asked for, so the index is in place by the time the reward is
        // paid.
        prefs->SetInt(PrefKeys::RewardIndex, rewardIndex);
        prefs->Save();
    }
    auto* ads = runtime.FindService<engine::AdServices>();
    if (ads != nullptr && ads->screen().showing()) {
        // Another advert is still up; this request would pay nothing.
        hud::Toast(runtime, NoVideo);
        return false;
    }
    if (AdsLoader* loader = AdsLoader::instance) {
        loader->FreeCash();  // marks the reward as waiting and asks the networks
    } else if (prefs != nullptr) {
        // FreeCash sets this mark when there is a loader; without one it has to be set here,
        // before the house advert can play.
        prefs->SetInt(PrefKeys::PendingReward, 1);
        prefs->Save();
    }
    // Asked a second time because FreeCash gives no result here: a showing screen is the sign that
    // a video came up.
    if (ads != nullptr && ads->screen().showing()) {
        return true;
    }
    // The phone test comes before the call, so a phone build does not put the house advert up. On
    // success the pending mark stays set for the payment.
    if (ads != nullptr && !OnPhone(runtime) && ShowHouseVideo(runtime, *ads)) {
        return true;
    }
    // Nothing plays: no reward may wait for a later, unrelated video.
    if (prefs != nullptr) {
        prefs->SetInt(PrefKeys::PendingReward, 0);
        prefs->Save();
    }
    hud::Toast(runtime, NoVideo);
    engine::Log::Info("ADS",
                      "no rewarded video to show for reward kind " + std::to_string(rewardIndex));
    return false;
}

}  // namespace game

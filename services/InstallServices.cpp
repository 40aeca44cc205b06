/*
 * Fills the runtime with the services the game needs and connects the ad networks to the reward
 * payer. Each service is added only when the runtime has none of that type, so one registered
 * earlier stays in place and a repeated call adds nothing new. The settings come first because the
 * platform, remote settings and ad services are built from them. The reward callbacks end in
 * PayReward, whichever network reports the finished video.
 */
#include "services/InstallServices.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdServices.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/NotificationService.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ServicesSettings.h"
#include "services/OnRewardedComplete.h"

namespace game {
namespace {

// The payer is looked up when the event arrives, not when the callback is bound, so the networks
// can be bound before the component exists, and a later replacement is picked up.
void PayReward() {
    if (OnRewardedComplete* payer = OnRewardedComplete::instance) {
        payer->GiveReward();
    } else {
        engine::Log::Warning("ADS", "a rewarded video finished with nobody to pay it");
    }
}

}  // namespace

void BindRewardEvents(engine::AdServices& ads) {
    ads.network(0).onRewarded = PayReward;
    // This network reports through one general event text, so the reward is recognised by a
    // case-sensitive substring and other events pass without effect.
    ads.network(1).onEvent = [](const std::string& event) {
        if (event.find("REWARDAPPROVEDINFO") != std::string::npos) {
            PayReward();
        }
    };
    ads.network(2).onShowFinished = [](const std::string& placement, bool watched) {
        // Both conditions must hold: a video that was not watched pays nothing, nor does a
        // finished show of another placement.
        if (placement == "rewardedVideo" && watched) {
            PayReward();
        }
    };
    ads.network(3).onRewarded = PayReward;
}

void InstallServices(engine::Runtime& runtime, const std::string& dataDir,
                     const std::string& platform) {
    if (runtime.FindService<engine::ServicesSettings>() == nullptr) {
        engine::ServicesSettings loaded =
            dataDir.empty() ? engine::ServicesSettings{} : engine::ServicesSettings::Load(dataDir);
        if (!platform.empty()) {
            loaded.platform = platform;
        }
        runtime.AddService<engine::ServicesSettings>(std::move(loaded));
    }
    const engine::ServicesSettings& settings = runtime.Service<engine::ServicesSettings>();
    if (runtime.FindService<engine::PlatformInfo>() == nullptr) {
        // The argument is checked again here because settings that were already registered did not
        // receive it above; a non-empty argument therefore wins in both cases.
        runtime.AddService<engine::PlatformInfo>(
            engine::PlatformInfo::FromName(platform.empty() ? settings.platform : platform));
    }
    if (runtime.FindService<engine::RemoteSettings>() == nullptr) {
        runtime.AddService<engine::RemoteSettings>(dataDir, settings.remoteSettingsUrl,
                                                   settings.requestTimeoutSeconds);
    }
    if (runtime.FindService<engine::AnalyticsSink>() == nullptr) {
        runtime.AddService<engine::AnalyticsSink>(dataDir);
    }
    if (runtime.FindService<engine::NotificationService>() == nullptr) {
        runtime.AddService<engine::NotificationService>(dataDir);
    }
    if (runtime.FindService<engine::DeviceClock>() == nullptr) {
        runtime.AddService<engine::DeviceClock>();
    }
    if (runtime.FindService<engine::AdServices>() == nullptr) {
        // Binding happens only for ad services created here; ones registered beforehand keep the
        // callbacks they came with.
        BindRewardEvents(runtime.AddService<engine::AdServices>(settings));
    }
}

}  // namespace game

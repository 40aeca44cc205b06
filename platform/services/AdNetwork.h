#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/services/HouseAdScreen.h"

namespace engine {

enum class BannerPosition {
    Top,
    TopLeft,
    TopRight,
    Bottom,
    BottomLeft,
    BottomRight,
    Center,
    Custom
};

// A native advert as a network hands it over: texts, pictures (one colour each, as our house
// adverts have) and a star rating.
struct NativeAd {
    std::string headline;
    std::string callToAction;
    std::string store;
    Color icon = Color::white();
    std::vector<Color> images;
    double starRating = 0.0;
};

// One advertising network of the game's own. Once initialised with its identifiers it keeps
// one interstitial and one rewarded advert loading in the background; each load takes
// `loadSeconds` of real time and fills with the chance `fillRate` (0 never, 1 always), and
// after no fill it tries again `retrySeconds` later. Asked to show, it answers true and puts
// the advert on the house-ad screen when one is ready (and starts loading the next), or
// answers false and starts loading. A rewarded advert reports its reward only when its
// countdown ran to the end.
//
// Every happening is told three ways, so each network can be bound the way its own kit
// reports rewards: onRewarded (a rewarded advert was watched to its reward), onEvent (a text
// per happening: "INTERSTITIALSHOWN", "REWARDEDSHOWN", "REWARDAPPROVEDINFO", "CLOSED", ...)
// and onShowFinished (the placement and whether it was watched to the end, when it closes).
class AdNetwork {
public:
    struct Config {
        int index = 0;
        std::string name;
        std::string interstitialPlacement = "interstitial";
        std::string rewardedPlacement = "rewarded";
        float fillRate = 1.0f;
        float loadSeconds = 1.0f;
        float retrySeconds = 10.0f;
        float interstitialSeconds = 5.0f;
        float rewardedSeconds = 15.0f;
        uint32_t seed = 1;
    };

    AdNetwork(Config config, HouseAdScreen& screen);

    // Identifiers from the game (the first is the application's). Starts both loads.
    void Initialize(std::vector<std::string> ids);
    bool initialized() const { return initialized_; }
    const std::vector<std::string>& ids() const { return ids_; }

    bool IsInterstitialReady() const { return interstitial_.ready; }
    bool IsRewardedReady() const { return rewarded_.ready; }
    bool ShowInterstitial();
    bool ShowRewarded();
    // Starts a load unless one is ready or under way (a pause after no fill is cut short).
    void LoadInterstitial() { Load(interstitial_); }
    void LoadRewarded() { Load(rewarded_); }

    // Banners: one at a time, at a position or at the network's own position codes.
    bool ShowBanner(BannerPosition position, int x = 0, int y = 0);
    void HideBanner();
    void DestroyBanner();
    bool bannerLoaded() const { return bannerLoaded_; }
    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }

    // One native advert for this unit; the answer comes after a load time.
    using NativeLoaded = std::function<void(const NativeAd&)>;
    using NativeFailed = std::function<void(const std::string& message)>;
    void RequestNativeAd(const std::string& unitId, NativeLoaded loaded, NativeFailed failed);

    // Real time passes for the loads.
    void Advance(float realStep);

    std::function<void()> onRewarded;
    std::function<void(const std::string& event)> onEvent;
    std::function<void(const std::string& placement, bool watched)> onShowFinished;

    const Config& config() const { return config_; }
    void SetFillRate(float rate);
    int showCount() const { return shows_; }
    int requestCount() const { return requests_; }

private:
    struct Slot {
        AdFormat format;
        bool ready = false;
        bool loading = false;
        float wait = 0.0f;  // real seconds until the load answers
    };
    struct NativeRequest {
        std::string unitId;
        NativeLoaded loaded;
        NativeFailed failed;
        float wait = 0.0f;
    };

    void Load(Slot& slot);
    void Deliver(NativeRequest& request);
    void Answer(Slot& slot);
    bool Fills();
    bool Show(Slot& slot);
    void Emit(const std::string& event);

    Config config_;
    HouseAdScreen& screen_;
    std::mt19937 random_;
    std::vector<std::string> ids_;
    bool initialized_ = false;
    Slot interstitial_{AdFormat::Interstitial};
    Slot rewarded_{AdFormat::Rewarded};
    std::vector<NativeRequest> native_;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    int shows_ = 0;
    int requests_ = 0;
};

}  // namespace engine

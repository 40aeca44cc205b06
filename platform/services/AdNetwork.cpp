/*
 * Plays the part of an advert network, with countdowns and a random draw deciding whether an
 * advert arrives. Load starts a slot's countdown, Advance runs it down, and Answer marks the slot
 * ready or starts a longer wait. Show uses up a ready slot, hands the advert to the house-ad
 * screen and loads the next one. Initialize must come before loads and shows. Callbacks run inside
 * these calls, so game code can re-enter the network from them.
 */
#include "platform/services/AdNetwork.h"

#include <cmath>
#include <utility>

#include "platform/runtime/Log.h"

namespace engine {
namespace {

float Sane(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace

AdNetwork::AdNetwork(Config config, HouseAdScreen& screen)
    : config_(std::move(config)), screen_(screen), random_(config_.seed) {
    SetFillRate(config_.fillRate);
    config_.loadSeconds = Sane(config_.loadSeconds);
    config_.retrySeconds = Sane(config_.retrySeconds);
}

// A rate that is not finite becomes 0, infinity included. The draw happens when a load ends, so a
// new rate also applies to loads already under way.
void AdNetwork::SetFillRate(float rate) {
    config_.fillRate = std::isfinite(rate) ? std::fmin(std::fmax(rate, 0.0f), 1.0f) : 0.0f;
}

void AdNetwork::Initialize(std::vector<std::string> ids) {
    ids_ = std::move(ids);
    if (!initialized_) {
        initialized_ = true;
        Log::Info("ADS", config_.name + " initialised");
    }
    Load(interstitial_);
    Load(rewarded_);
}

// Rates 0 and 1 are settled without a draw, which makes them exact and leaves the random sequence
// where it was.
bool AdNetwork::Fills() {
    if (config_.fillRate >= 1.0f) {
        return true;
    }
    if (config_.fillRate <= 0.0f) {
        return false;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < config_.fillRate;
}

void AdNetwork::Load(Slot& slot) {
    if (!initialized_ || slot.ready) {
        return;
    }
    // The length of the wait tells a load from a pause. With a load of 1 s and a retry of 10 s, no
    // fill sets the wait to 11; a request while more than 1 is left restarts it at 1, and after
    // that it counts as a load.
    if (slot.loading && slot.wait <= config_.loadSeconds) {
        return;  // a load is under way
    }
    // A new load, or one asked for during the pause after no fill: the pause is cut short,
    // since the game wants an advert now.
    slot.loading = true;
    slot.wait = config_.loadSeconds;
    if (slot.wait <= 0.0f) {
        Answer(slot);
    }
}

void AdNetwork::Answer(Slot& slot) {
    slot.loading = false;
    if (Fills()) {
        // Set before the event goes out, so a handler can show the advert at once.
        slot.ready = true;
        Emit(slot.format == AdFormat::Rewarded ? "REWARDEDLOADED" : "INTERSTITIALLOADED");
        return;
    }
    Emit(slot.format == AdFormat::Rewarded ? "REWARDEDFAILEDTOLOAD" : "INTERSTITIALFAILEDTOLOAD");
    // No fill: the next attempt waits, so an empty network is not hammered.
    slot.loading = true;
    slot.wait = config_.loadSeconds + config_.retrySeconds;
    if (slot.wait <= 0.0f) {
        slot.loading = false;  // tried again at the next request
    }
}

void AdNetwork::Advance(float realStep) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(realStep > 0.0f)) {
        return;
    }
    for (Slot* slot : {&interstitial_, &rewarded_}) {
        if (slot->loading) {
            slot->wait -= realStep;
            // A long step gives a slot one answer at most; time left over is not carried into the
            // next wait.
            if (slot->wait <= 0.0f) {
                Answer(*slot);
            }
        }
    }
    for (size_t i = 0; i < native_.size();) {
        native_[i].wait -= realStep;
        if (native_[i].wait > 0.0f) {
            ++i;
            continue;
        }
        // Taken out of the list before its callbacks run, since they may request another advert
        // and make the vector reallocate. The index stays, as the next request has moved into this
        // place.
        NativeRequest request = std::move(native_[i]);
        native_.erase(native_.begin() + static_cast<std::ptrdiff_t>(i));
        Deliver(request);
    }
}

void AdNetwork::Deliver(NativeRequest& request) {
    if (!Fills()) {
        if (request.failed) {
            request.failed("No fill");
        }
        return;
    }
    const HouseAd look = HouseAdScreen::Pick(config_.index);
    NativeAd ad;
    ad.headline = look.title;
    ad.callToAction = "PLAY NOW";
    ad.store = "Glacivar Store";
    ad.icon = look.picture;
    ad.images = {look.picture, HouseAdScreen::Pick(config_.index + 1).picture};
    ad.starRating = 4.0;
    if (request.loaded) {
        request.loaded(ad);
    }
}

bool AdNetwork::ShowInterstitial() {
    return Show(interstitial_);
}
bool AdNetwork::ShowRewarded() {
    return Show(rewarded_);
}

bool AdNetwork::Show(Slot& slot) {
    ++requests_;
    if (!initialized_) {
        Log::Warning("ADS", config_.name + " asked to show before it was initialised");
        return false;
    }
    if (!slot.ready) {
        // The answer stays false even if a zero load time makes the slot ready right here; a later
        // request can show it.
        Load(slot);
        return false;
    }
    if (screen_.showing()) {
        return false;
    }
    const bool rewarded = slot.format == AdFormat::Rewarded;
    HouseAd ad = HouseAdScreen::Pick(shows_ + config_.index);
    ad.network = config_.index;
    ad.networkName = config_.name;
    ad.format = slot.format;
    ad.placement = rewarded ? config_.rewardedPlacement : config_.interstitialPlacement;
    ad.seconds = rewarded ? config_.rewardedSeconds : config_.interstitialSeconds;
    // The advert is moved into the screen below, so the closing callback carries its own copy of
    // the placement.
    const std::string placement = ad.placement;
    slot.ready = false;
    ++shows_;
    Emit(rewarded ? "REWARDEDSHOWN" : "INTERSTITIALSHOWN");
    // Both callbacks hold this, so the network must stay alive until the advert has closed.
    screen_.Show(
        std::move(ad),
        [this, rewarded] {
            if (!rewarded) {
                return;
            }
            Emit("REWARDAPPROVEDINFO");
            if (onRewarded) {
                onRewarded();
            }
        },
        [this, placement](bool watched) {
            Emit(watched ? "CLOSED" : "CLOSEDEARLY");
            if (onShowFinished) {
                onShowFinished(placement, watched);
            }
        });
    Load(slot);
    return true;
}

bool AdNetwork::ShowBanner(BannerPosition position, int x, int y) {
    if (!initialized_) {
        Log::Warning("ADS", config_.name + " banner asked before the network was initialised");
        return false;
    }
    bannerLoaded_ = true;
    bannerVisible_ = true;
    bannerPosition_ = position;
    if (position == BannerPosition::Custom) {
        Log::Info("ADS",
                  config_.name + " banner at " + std::to_string(x) + ", " + std::to_string(y));
    }
    Emit("BANNERSHOWN");
    return true;
}

void AdNetwork::HideBanner() {
    if (bannerVisible_) {
        bannerVisible_ = false;
        Emit("BANNERHIDDEN");
    }
}

void AdNetwork::DestroyBanner() {
    // A visible banner goes without BANNERHIDDEN here; BANNERDESTROYED is the one event sent.
    bannerVisible_ = false;
    if (bannerLoaded_) {
        bannerLoaded_ = false;
        Emit("BANNERDESTROYED");
    }
}

// Before Initialize, or with no load time, the callback runs before this call returns.
void AdNetwork::RequestNativeAd(const std::string& unitId, NativeLoaded loaded,
                                NativeFailed failed) {
    if (!initialized_) {
        if (failed) {
            failed("network not initialised");
        }
        return;
    }
    NativeRequest request{unitId, std::move(loaded), std::move(failed), config_.loadSeconds};
    if (request.wait <= 0.0f) {
        Deliver(request);
    } else {
        native_.push_back(std::move(request));
    }
}

void AdNetwork::Emit(const std::string& event) {
    Log::Debug("ADS", config_.name + ": " + event);
    if (onEvent) {
        onEvent(event);
    }
}

}  // namespace engine

/*
 * Runs the one advert that can be on screen and reports its end through two callbacks. Show stores
 * the advert and its callbacks, Advance counts the time down to Watch, and Close takes the advert
 * off and tells the caller whether it had been watched. Each callback is moved out of its member
 * before it is called, so it fires at most once per advert.
 */
#include "platform/services/HouseAdScreen.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/runtime/Log.h"

namespace engine {

HouseAd HouseAdScreen::Pick(int n) {
    struct Entry {
        const char* title;
        Color picture;
    };
    static constexpr std::array<Entry, 4> kAds = {{
        {"Freeze the city: play every mission", {0.55f, 0.85f, 1.0f, 1.0f}},
        {"New hero suits in the main menu", {0.95f, 0.55f, 0.2f, 1.0f}},
        {"Ride the hover bike through downtown", {0.4f, 0.9f, 0.5f, 1.0f}},
        {"Come back tomorrow for your daily coins", {0.95f, 0.85f, 0.3f, 1.0f}},
    }};
    // Turns wrap around the four entries: 5 gives entry 1, and -5 does too because the sign is
    // dropped first.
    const Entry& e = kAds[static_cast<size_t>(n < 0 ? -n : n) % kAds.size()];
    HouseAd ad;
    ad.title = e.title;
    ad.picture = e.picture;
    return ad;
}

bool HouseAdScreen::Show(HouseAd ad, Watched onWatched, Closed onClosed) {
    if (showing_) {
        return false;
    }
    current_ = std::move(ad);
    // Also catches NaN and infinity, with which the countdown could never end.
    if (!std::isfinite(current_.seconds) || current_.seconds < 0.0f) {
        current_.seconds = 0.0f;
    }
    onWatched_ = std::move(onWatched);
    onClosed_ = std::move(onClosed);
    remaining_ = current_.seconds;
    showing_ = true;
    watched_ = false;
    ++shown_;
    Log::Info("ADS", current_.networkName + " shows '" + current_.title + "'");
    // Even an advert of no length is watched at the next Advance, never inside the request
    // that showed it: the caller may still be writing what the reward pays.
    return true;
}

void HouseAdScreen::Watch() {
    watched_ = true;
    remaining_ = 0.0f;
    if (Watched w = std::exchange(onWatched_, nullptr)) {
        w();
    }
}

void HouseAdScreen::FinishCountdown() {
    if (showing_ && !watched_) {
        Watch();
    }
}

void HouseAdScreen::Advance(float realStep) {
    if (!showing_ || watched_) {
        return;
    }
    remaining_ -= realStep;
    if (remaining_ <= 0.0f) {
        Watch();
    }
}

void HouseAdScreen::Close() {
    if (!showing_) {
        return;
    }
    // Cleared before the callback runs, so the callback can already show the next advert.
    showing_ = false;
    onWatched_ = nullptr;
    Log::Info("ADS", current_.networkName + " advert closed" + (watched_ ? "" : " early"));
    if (Closed c = std::exchange(onClosed_, nullptr)) {
        c(watched_);
    }
}

}  // namespace engine

#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Color.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded };

// One full-screen advert of the game's own: what the renderer draws (a title, a picture in
// one colour, a countdown) and who showed it.
struct HouseAd {
    int network = 0;
    std::string networkName;
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    std::string title;
    Color picture = Color::white();
    float seconds = 5.0f;
};

// The screen the ad networks show their adverts on, one at a time. The countdown runs in
// real seconds (an advert plays while the game is paused); when it runs out the advert
// counts as watched (at the earliest at the first Advance after Show). The player closes the advert
// at any time: a rewarded advert closed before the end pays nothing. Scripts and tests close it
// through the overlay's close button or Close(), and can end the countdown at once with
// FinishCountdown().
class HouseAdScreen {
public:
    using Watched = std::function<void()>;
    using Closed = std::function<void(bool watched)>;

    // False while another advert is on screen.
    bool Show(HouseAd ad, Watched onWatched, Closed onClosed);
    void Close();
    void FinishCountdown();
    void Advance(float realStep);

    bool showing() const { return showing_; }
    const HouseAd& current() const { return current_; }
    float remaining() const { return remaining_; }
    bool watched() const { return watched_; }
    int shownCount() const { return shown_; }

    // The game's own adverts, in turn.
    static HouseAd Pick(int n);

private:
    void Watch();

    HouseAd current_;
    Watched onWatched_;
    Closed onClosed_;
    float remaining_ = 0.0f;
    bool showing_ = false;
    bool watched_ = false;
    int shown_ = 0;
};

}  // namespace engine

#pragma once

#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// Asks for a rewarded video that pays reward kind `rewardIndex` (the "RewardIndex" key):
// with no network a toast says so and nothing is asked. On a phone build the ad sequencer
// asks the networks in turn; on the desktop, where no network is asked, the game's own
// house advert plays the part of the video and pays the same way once watched to its end.
// When no video can be shown, a toast says "No video available" and no reward is left
// waiting. True when a video is on screen.
class RewardedVideo {
public:
    static constexpr const char* NoInternet = "No Internet Available";
    static constexpr const char* NoVideo = "No video available";

    static bool Request(engine::Runtime& runtime, int rewardIndex);
};

}  // namespace game

#pragma once

namespace game {

// What the mission results screen offers a completed rewarded video: the doubled mission
// reward (kind 1) and the skipped mission (kind 3). The gameplay scene's results component
// derives from it, and the payment finds it in the loaded scene.
class MissionRewardScreen {
public:
    virtual ~MissionRewardScreen() = default;
    virtual void DoubleRewardNotification() = 0;
    virtual void SkipLevelNow() = 0;
};

}  // namespace game

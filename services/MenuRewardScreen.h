#pragma once

namespace game {

// The main menu's notice that a rewarded video paid its coins (kind 2). The menu's view
// component derives from it, and the payment finds it in the loaded scene.
class MenuRewardScreen {
public:
    virtual ~MenuRewardScreen() = default;
    virtual void ShowRewardedNotification() = 0;
};

}  // namespace game

#pragma once

// The way from the first screen through the main menu into the gameplay scene, as a player
// clicks it, for the fixtures that play the real scenes: the consent, the hero, the mode, the
// mission (the career only), the loading screen's way on, then a stretch played in the scene.

#include <string>

namespace game::testing {

struct MenuPath {
    // A fresh data directory shows the consent first; false starts on the hero screen.
    bool consent = true;
    // The mode button's operation, e.g. "OnFreeModeButtonClicked"; empty for the career.
    std::string mode;
    // In the career's mission list, OnLevelButtonClick(mission) first; 0 plays the one the
    // list preselects.
    int mission = 0;
    // Seconds played once the loading screen has let the scene through.
    int settleSeconds = 9;
};

inline MenuPath FreeRoaming() {
    return MenuPath{.mode = "OnFreeModeButtonClicked"};
}

// The script of the path, one step a line, each click given a second to take effect and the
// loading screen three seconds to reach the point where it lets the player on.
inline std::string MenuPathScript(const MenuPath& path) {
    std::string script;
    if (path.consent) {
        script += "wait 1\nclick @AcceptPrivacy\nwait 4\n";
    }
    script += "click @OnHeroSelectionPlayButtonClicked\nwait 1\n";
    if (!path.mode.empty()) {
        script += "click @" + path.mode + "\nwait 1\n";
    }
    script += "click @OnModeSelectionPlayButtonClicked\n";
    if (path.mode.empty()) {
        script += "wait 1\n";
        if (path.mission != 0) {
            script += "click @OnLevelButtonClick(" + std::to_string(path.mission) + ")\nwait 1\n";
        }
        script += "click @OnLevelSelectionPlayClicked\n";
    }
    script += "wait 3\nclick @SwitchScene\nwait " + std::to_string(path.settleSeconds) + "\n";
    return script;
}

}  // namespace game::testing

#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace game {

// Keyboard shortcuts for the menu's buttons: a key press clicks the one button in play
// that is bound to the key's operation, through the same path as a touch, so a covered or
// refusing button stays unreachable. Escape (the back key) is the menu view's own.
class MenuKeyboard : public engine::Component {
public:
    struct Shortcut {
        std::string key;        // as the window layer names keys: "Return", "Left"
        std::string operation;  // a button's bound operation: "OnClickRight"
    };
    std::vector<Shortcut> Shortcuts;

    // Enter plays or continues, the arrow keys browse the heroes and the mission row.
    static std::vector<Shortcut> MenuDefaults();

    void Update() override;
};

}  // namespace game

/*
 * Runs through the shortcut list on each update and turns a pressed key into a click on a button
 * found by its bound operation.
 */
#include "menu/MenuKeyboard.h"

#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace game {

// Several rows share a key. Each row is looked up on its own, so the buttons on screen decide
// which operation Return or an arrow key reaches.
std::vector<MenuKeyboard::Shortcut> MenuKeyboard::MenuDefaults() {
    return {
        {"Return", "OnHeroSelectionPlayButtonClicked"},
        {"Return", "OnModeSelectionPlayButtonClicked"},
        {"Return", "OnLevelSelectionPlayClicked"},
        {"Return", "SwitchScene"},
        {"Left", "OnClickLeft"},
        {"Right", "OnClickRight"},
        {"Left", "ScrollLeft"},
        {"Right", "ScrollRight"},
    };
}

void MenuKeyboard::Update() {
    auto* input = runtime().FindService<engine::Input>();
    auto* ui = runtime().FindService<engine::UiSystem>();
    if (input == nullptr || ui == nullptr) {
        return;
    }
    for (const Shortcut& shortcut : Shortcuts) {
        if (!input->GetKeyDown(shortcut.key)) {
            continue;
        }
        const auto buttons = ui->FindButtonsByOperation(shortcut.operation);
        // No match, or two and more, clicks nothing, as the operation name alone cannot tell them
        // apart.
        if (buttons.size() == 1) {
            ui->Click(buttons.front());
        }
    }
}

}  // namespace game

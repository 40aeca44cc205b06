#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector2.h"

namespace engine {
class Component;
class Runtime;
}  // namespace engine

namespace app {

// One line of the controls table. An axis binding feeds `target` with `value` while the
// key is held; a button binding holds the virtual button or game action `target`.
struct KeyBinding {
    const char* key;     // SDL's key name ("W", "Space", "Left Shift")
    const char* target;  // virtual button, axis or action
    float value;         // 0 for a button
    const char* what;    // for the README
};

struct PadBinding {
    const char* control;  // SDL's gamepad name ("a", "leftx", "rightshoulder")
    const char* target;
    float scale;  // axes: factor (the sticks' y runs down); buttons: 0
    const char* what;
};

// A game action and the on-screen controls that perform it, by scene object name. A key or
// pad button bound to the action presses the first of them that is showing, the way a
// finger would (down while held, a click on release); when none is showing it holds the
// virtual button of the action's name instead.
struct ActionBinding {
    const char* action;
    std::array<const char*, 6> screenControls;
};

// The desktop controls: keys and the gamepad drive the same virtual axes, buttons and
// on-screen controls as touches do. The mouse is the primary pointer (left button) and
// turns the camera while the right button is held, or always once Tab captured it; F11
// toggles fullscreen.
std::span<const KeyBinding> KeyTable();
std::span<const PadBinding> GamepadTable();
std::span<const ActionBinding> ActionTable();
// The action a key or pad button is bound to, or null.
const char* ActionForKey(std::string_view key);
const char* ActionForPadButton(std::string_view button);

// The names a QA script may press, release or tap, and set as axes: the keys and targets of
// the tables above, the virtual buttons and keys the game reads by name that no table binds
// (the list beside the tables, to extend when gameplay reads a new one), and whatever the
// input layer already knows. A script may say "Enter" for SDL's "Return".
bool IsScriptButton(const engine::Input& input, std::string_view name);
bool IsScriptAxis(const engine::Input& input, std::string_view name);
// The input layer's name for a script's button or key name (an alias resolved).
std::string_view ScriptButtonName(std::string_view name);

// Replaces the input layer's bindings with the tables above (actions excepted: those go
// through ActionPresser).
void ApplyBindings(engine::Input& input);

// Presses and releases game actions for the keyboard and the gamepad.
class ActionPresser {
public:
    ActionPresser(engine::Runtime& runtime, engine::Input& input)
        : runtime_(runtime), input_(input) {}

    void Down(std::string_view action, engine::InputSource source);
    void Up(std::string_view action, engine::InputSource source);
    // Lets go of everything the source holds (focus lost, a gamepad went away).
    void ReleaseAll(engine::InputSource source);

    // The handler of the first on-screen control of the action that is showing and not
    // covered at its centre, and that centre; null when there is none.
    engine::Component* FindShowing(std::string_view action, engine::Vector2* centre) const;

private:
    struct Held {
        std::string action;
        engine::InputSource source;
        engine::Ref<engine::Component> handler;  // unset: the virtual button is held
        engine::Vector2 position;
    };
    void Let(const Held& held);

    engine::Runtime& runtime_;
    engine::Input& input_;
    std::vector<Held> held_;
};

}  // namespace app

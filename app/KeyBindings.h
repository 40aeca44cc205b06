#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/RuntimeSystem.h"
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

// The first on-screen control of that scene object name that is showing and not covered at
// its centre (a finger there would reach it): its pointer handler and that centre, or null.
engine::Component* FindShowingControl(engine::Runtime& runtime, std::string_view name,
                                      engine::Vector2* centre);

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

// While a vehicle's control panel shows, the movement axes hold its buttons the way thumbs
// on them would: "Vertical" forward holds "Gas" and back "Reverse", "Horizontal" left holds
// "Left" and right "Right". So the movement keys (W A S D, the arrows), the left stick and a
// script's `axis` drive a hover vehicle, and on foot they walk as before (no vehicle panel
// shows then). A button is let go when its axis comes back or the panel goes away. Runs at
// the start of each frame after the input layer and the interface (add it after them).
class VehicleStickPresser : public engine::RuntimeSystem {
public:
    explicit VehicleStickPresser(engine::Runtime& runtime) : runtime_(runtime) {}

    void BeginFrame(engine::Runtime& runtime) override;

    // An axis beyond this presses its button; back inside `release` lets it go.
    static constexpr float kPress = 0.35f;
    static constexpr float kRelease = 0.25f;

private:
    struct Hold {
        const char* axis;
        float sign;
        const char* control;
        engine::Ref<engine::Component> handler;  // set while held
        engine::Vector2 position;
    };
    void Let(Hold& hold);

    engine::Runtime& runtime_;
    std::array<Hold, 4> holds_{{{"Vertical", 1.0f, "Gas", {}, {}},
                                {"Vertical", -1.0f, "Reverse", {}, {}},
                                {"Horizontal", -1.0f, "Left", {}, {}},
                                {"Horizontal", 1.0f, "Right", {}, {}}}};
};

}  // namespace app

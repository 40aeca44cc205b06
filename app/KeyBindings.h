#pragma once

#include <span>

namespace engine {
class Input;
}

namespace app {

// One line of the controls table. An axis binding feeds `target` with `value` while the
// key is held; a button binding holds the virtual button `target`.
struct KeyBinding {
    const char* key;     // SDL's key name ("W", "Space", "Left Shift")
    const char* target;  // virtual button or axis
    float value;         // 0 for a button
    const char* what;    // for the README
};

struct PadBinding {
    const char* control;  // SDL's gamepad name ("a", "leftx", "rightshoulder")
    const char* target;
    float scale;  // axes: factor (the sticks' y runs down); buttons: 0
    const char* what;
};

// The desktop controls: keys and the gamepad drive the same virtual axes and buttons as
// the on-screen controls. The mouse is the primary pointer (left button) and turns the
// camera while the right button is held; F11 toggles fullscreen.
std::span<const KeyBinding> KeyTable();
std::span<const PadBinding> GamepadTable();

// Replaces the input layer's bindings with the tables above.
void ApplyBindings(engine::Input& input);

}  // namespace app

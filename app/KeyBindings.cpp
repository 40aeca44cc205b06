#include "app/KeyBindings.h"

#include <cstring>

#include "platform/input/Input.h"

namespace app {
namespace {

constexpr KeyBinding kKeys[] = {
    {"W", "Vertical", 1.0f, "move forward"},
    {"S", "Vertical", -1.0f, "move back"},
    {"A", "Horizontal", -1.0f, "move left"},
    {"D", "Horizontal", 1.0f, "move right"},
    {"Up", "Vertical", 1.0f, "move forward"},
    {"Down", "Vertical", -1.0f, "move back"},
    {"Left", "Horizontal", -1.0f, "move left"},
    {"Right", "Horizontal", 1.0f, "move right"},
    {"E", "Rope", 0.0f, "throw the rope"},
    {"Q", "IceThrow", 0.0f, "ice throw"},
    {"R", "EyeBeam", 0.0f, "eye beam (hold)"},
    {"Space", "Jump", 0.0f, "jump"},
    {"Left Shift", "Sprint", 0.0f, "sprint (hold)"},
    {"F", "Punch", 0.0f, "punch"},
    {"G", "GetOnOff", 0.0f, "get on / get off the vehicle whose button is showing"},
    {"M", "BigMap", 0.0f, "big map"},
    {"P", "Pause", 0.0f, "pause"},
    {"Escape", "Escape", 0.0f, "back"},
    {"AC Back", "Escape", 0.0f, "back (a phone's back key)"},
    {"X", "X", 0.0f, "let go of a wall"},
};

constexpr PadBinding kPad[] = {
    {"leftx", "Horizontal", 1.0f, "move"},
    {"lefty", "Vertical", -1.0f, "move"},
    {"rightx", "Mouse X", 1.0f, "turn the camera"},
    {"righty", "Mouse Y", -1.0f, "turn the camera"},
    {"x", "Rope", 0.0f, "throw the rope"},
    {"y", "IceThrow", 0.0f, "ice throw"},
    {"rightshoulder", "EyeBeam", 0.0f, "eye beam (hold)"},
    {"a", "Jump", 0.0f, "jump"},
    {"leftshoulder", "Sprint", 0.0f, "sprint (hold)"},
    {"b", "Punch", 0.0f, "punch"},
    {"dpdown", "GetOnOff", 0.0f, "get on / get off"},
    {"dpup", "BigMap", 0.0f, "big map"},
    {"start", "Pause", 0.0f, "pause"},
    {"back", "Escape", 0.0f, "back"},
};

}  // namespace

std::span<const KeyBinding> KeyTable() {
    return kKeys;
}

std::span<const PadBinding> GamepadTable() {
    return kPad;
}

void ApplyBindings(engine::Input& input) {
    input.ClearBindings();
    for (const KeyBinding& k : kKeys) {
        if (std::strcmp(k.key, k.target) == 0) {
            continue;  // a key is already the button of its own name
        }
        if (k.value != 0.0f) {
            input.BindKeyAxis(k.key, k.target, k.value);
        } else {
            input.BindKey(k.key, k.target);
        }
    }
    for (const PadBinding& p : kPad) {
        if (p.scale != 0.0f) {
            input.BindGamepadAxis(p.control, p.target, p.scale);
        } else {
            input.BindGamepadButton(p.control, p.target);
        }
    }
}

}  // namespace app

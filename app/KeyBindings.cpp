/*
 * Holds the tables that tie keys, gamepad controls and on-screen controls to the game's names, and
 * the code that acts on them. ApplyBindings hands plain buttons and axes to the input layer. Names
 * found in kActions are left out there and belong to ActionPresser, which presses the matching
 * control on screen like a finger, or the virtual button when none shows. VehicleStickPresser
 * holds vehicle panel buttons down from an axis, checked in BeginFrame. Script names are checked
 * against the same tables, so a new row is known to scripts at once.
 */
#include "app/KeyBindings.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HoverControlButton.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiSystem.h"

namespace app {
namespace {

// The number decides how a row is bound: 0 makes the target a button, anything else an axis that
// the key feeds with that value. W and S give Vertical 1 and -1, while = feeds MapZoomIn as an
// axis although it is a single key.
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
    {"F", "Punch", 0.0f, "punch (or shoot, with a gun)"},
    {"G", "GetOnOff", 0.0f, "get on / get off: the vehicle button that is showing"},
    {"M", "BigMap", 0.0f, "big map (open and close)"},
    {"=", "MapZoomIn", 1.0f, "zoom the big map in (hold)"},
    {"-", "MapZoomOut", 1.0f, "zoom the big map out (hold)"},
    {"P", "Pause", 0.0f, "pause"},
    {"Escape", "Escape", 0.0f, "back"},
    {"AC Back", "Escape", 0.0f, "back (a phone's back key)"},
    {"X", "X", 0.0f, "let go of a wall"},
};

constexpr PadBinding kPad[] = {
    {"leftx", "Horizontal", 1.0f, "move"},
    {"lefty", "Vertical", -1.0f, "move"},
    {"rightx", "Mouse X", 1.0f, "turn the camera (pan the open big map)"},
    {"righty", "Mouse Y", -1.0f, "turn the camera (pan the open big map)"},
    {"x", "Rope", 0.0f, "throw the rope"},
    {"y", "IceThrow", 0.0f, "ice throw"},
    {"rightshoulder", "EyeBeam", 0.0f, "eye beam (hold)"},
    {"a", "Jump", 0.0f, "jump"},
    {"leftshoulder", "Sprint", 0.0f, "sprint (hold)"},
    {"b", "Punch", 0.0f, "punch"},
    {"dpdown", "GetOnOff", 0.0f, "get on / get off"},
    {"dpup", "BigMap", 0.0f, "big map (open and close)"},
    {"righttrigger", "MapZoomIn", 1.0f, "zoom the big map in"},
    {"lefttrigger", "MapZoomOut", 1.0f, "zoom the big map out"},
    {"start", "Pause", 0.0f, "pause"},
    {"back", "Escape", 0.0f, "back"},
};

// The gameplay interface's controls for each action, in order of preference.
constexpr ActionBinding kActions[] = {
    {"Rope", {"RopeButton"}},
    {"IceThrow", {"snowThrowButton", "ThrowIceFromHoverBoardButton"}},
    {"EyeBeam", {"EyeFireButton", "FireSnowBeamButton"}},
    {"Jump", {"JumpButton"}},
    {"Sprint", {"SprintButton"}},
    {"Punch", {"AttackButton", "ShootingButton"}},
    {"GetOnOff",
     {"GetOnHoverBoardButton", "GetOutHoverBoardButton", "GetInCarButton", "GetOutCarButton",
      "GetOnHoverBikeButton", "GetOutHoverBikeButton"}},
    {"BigMap", {"MiniMap", "CloseBigMapButton"}},
    {"Pause", {"PauseButton"}},
};

// Virtual buttons and keys the game reads by name that no table above binds (the menu's
// Enter and arrows are keys of their own; "Fire1" is the input layer's default fire button).
// Gameplay code that reads a new one by name adds it here.
constexpr const char* kReadButtons[] = {"Return", "Left",  "Right", "Up", "Down",
                                        "Escape", "Fire1", "Tab",   "F11"};
// Axes read by name that no table feeds.
constexpr const char* kReadAxes[] = {"Mouse X", "Mouse Y"};

struct KeyAlias {
    const char* name;
    const char* key;
};
constexpr KeyAlias kKeyAliases[] = {{"Enter", "Return"}};

// Null means the name is no action, which is how the code below tells controls pressed on screen
// from plain bindings.
const ActionBinding* FindAction(std::string_view name) {
    for (const ActionBinding& a : kActions) {
        if (name == a.action) {
            return &a;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const KeyBinding> KeyTable() {
    return kKeys;
}

std::span<const PadBinding> GamepadTable() {
    return kPad;
}

std::span<const ActionBinding> ActionTable() {
    return kActions;
}

// E gives Rope and Space gives Jump; W gives null, since Vertical is no action, and so does
// Escape.
const char* ActionForKey(std::string_view key) {
    for (const KeyBinding& k : kKeys) {
        if (key == k.key && FindAction(k.target) != nullptr) {
            return k.target;
        }
    }
    return nullptr;
}

// The scale test keeps axis rows out, so a trigger gives null. x gives Rope, and back gives null
// because Escape is bound as a plain button.
const char* ActionForPadButton(std::string_view button) {
    for (const PadBinding& p : kPad) {
        if (p.scale == 0.0f && button == p.control && FindAction(p.target) != nullptr) {
            return p.target;
        }
    }
    return nullptr;
}

// The view returned may be the caller's own text, so it must not outlive name.
std::string_view ScriptButtonName(std::string_view name) {
    for (const KeyAlias& alias : kKeyAliases) {
        if (name == alias.name) {
            return alias.key;
        }
    }
    return name;
}

// Comparison is exact, including case. The value test keeps axis targets out: = passes as a key,
// while Vertical finds no match in the tables and passes only if the input layer has such a
// control.
bool IsScriptButton(const engine::Input& input, std::string_view name) {
    name = ScriptButtonName(name);
    if (input.HasControl(name) || FindAction(name) != nullptr) {
        return true;
    }
    for (const KeyBinding& k : kKeys) {
        if (name == k.key || (k.value == 0.0f && name == k.target)) {
            return true;
        }
    }
    for (const PadBinding& p : kPad) {
        if (p.scale == 0.0f && name == p.target) {
            return true;
        }
    }
    return std::find(std::begin(kReadButtons), std::end(kReadButtons), name) !=
           std::end(kReadButtons);
}

// The counterpart of IsScriptButton: here only rows with a number other than 0 count, so MapZoomIn
// matches a row and Jump does not.
bool IsScriptAxis(const engine::Input& input, std::string_view name) {
    if (input.HasAxis(name)) {
        return true;
    }
    for (const KeyBinding& k : kKeys) {
        if (k.value != 0.0f && name == k.target) {
            return true;
        }
    }
    for (const PadBinding& p : kPad) {
        if (p.scale != 0.0f && name == p.target) {
            return true;
        }
    }
    return std::find(std::begin(kReadAxes), std::end(kReadAxes), name) != std::end(kReadAxes);
}

void ApplyBindings(engine::Input& input) {
    input.ClearBindings();
    for (const KeyBinding& k : kKeys) {
        if (std::strcmp(k.key, k.target) == 0 || FindAction(k.target) != nullptr) {
            continue;  // a key is already the button of its own name; actions are pressed
        }
        if (k.value != 0.0f) {
            input.BindKeyAxis(k.key, k.target, k.value);
        } else {
            // With the present tables only AC Back arrives here, bound to Escape.
            input.BindKey(k.key, k.target);
        }
    }
    for (const PadBinding& p : kPad) {
        if (p.scale != 0.0f) {
            input.BindGamepadAxis(p.control, p.target, p.scale);
        } else if (FindAction(p.target) == nullptr) {
            input.BindGamepadButton(p.control, p.target);
        }
    }
}

// Several graphics can share a name, so the search goes on until one passes the hit test at its
// own centre. centre is written only on success. The handler returned has been checked to be a
// PointerHandler, and callers rely on that when they cast it without a test.
engine::Component* FindShowingControl(engine::Runtime& runtime, std::string_view name,
                                      engine::Vector2* centre) {
    auto* ui = runtime.FindService<engine::UiSystem>();
    if (ui == nullptr) {
        return nullptr;
    }
    const std::vector<engine::UiDrawItem>& items = ui->BuildDrawList();
    for (const engine::UiDrawItem& item : items) {
        if (!item.takesTouches || item.graphic->gameObject()->name != name) {
            continue;
        }
        // Showing means a finger at its centre would reach it: nothing covers it.
        const engine::Vector2 at = item.bounds.center();
        const engine::UiSystem::Hit hit = ui->HitTest(at);
        if (hit.graphic == item.graphic && hit.handler != nullptr &&
            dynamic_cast<engine::PointerHandler*>(hit.handler) != nullptr) {
            *centre = at;
            return hit.handler;
        }
    }
    return nullptr;
}

engine::Component* ActionPresser::FindShowing(std::string_view action,
                                              engine::Vector2* centre) const {
    const ActionBinding* binding = FindAction(action);
    if (binding == nullptr) {
        return nullptr;
    }
    // The first name that shows wins: Punch takes AttackButton when it is there and ShootingButton
    // otherwise. A null name marks the end of a shorter list.
    for (const char* name : binding->screenControls) {
        if (name == nullptr) {
            break;
        }
        if (engine::Component* handler = FindShowingControl(runtime_, name, centre)) {
            return handler;
        }
    }
    return nullptr;
}

// A repeated press from the same source is ignored, so one Up ends it; another source pressing the
// same action gets an entry of its own. The choice between a control and the virtual button is
// made here and kept in held, so the release follows it even if another control shows by then.
void ActionPresser::Down(std::string_view action, engine::InputSource source) {
    for (const Held& h : held_) {
        if (h.action == action && h.source == source) {
            return;
        }
    }
    Held held{std::string(action), source, nullptr, {}};
    if (engine::Component* handler = FindShowing(action, &held.position)) {
        held.handler = handler;
        const engine::PointerEventData event{held.position, held.position, {}};
        dynamic_cast<engine::PointerHandler*>(handler)->OnPointerDown(event);
    } else {
        input_.Press(action, source);
    }
    held_.push_back(std::move(held));
}

void ActionPresser::Let(const Held& held) {
    if (!held.handler) {
        input_.Release(held.action, held.source);
        return;
    }
    auto* handler = dynamic_cast<engine::PointerHandler*>(held.handler.get());
    const engine::PointerEventData event{held.position, held.position, {}};
    // Up comes before the active test, so a control that turns itself off while handling it gets
    // no click.
    handler->OnPointerUp(event);
    // A release on a control that is still in play is a click, as with a finger.
    if (held.handler->isActiveAndEnabled()) {
        handler->OnPointerClick(event);
    }
}

void ActionPresser::Up(std::string_view action, engine::InputSource source) {
    for (size_t i = 0; i < held_.size(); ++i) {
        if (held_[i].action == action && held_[i].source == source) {
            // Taken out of the list before Let runs, because the click may start game code that
            // comes back to this object and must not find the entry still held.
            const Held held = std::move(held_[i]);
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
            Let(held);
            return;
        }
    }
}

// Lets go of what one source holds, without the click that Up would give. Walking from the back
// keeps erase from shifting entries not yet visited: with three, i is 2, 1, 0. The test before the
// decrement also ends the loop at once on an empty list.
void ActionPresser::ReleaseAll(engine::InputSource source) {
    for (size_t i = held_.size(); i-- > 0;) {
        if (held_[i].source == source) {
            const Held held = std::move(held_[i]);
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
            if (held.handler) {
                auto* handler = dynamic_cast<engine::PointerHandler*>(held.handler.get());
                const engine::PointerEventData event{held.position, held.position, {}};
                handler->OnPointerUp(event);  // let go, no click
            } else {
                input_.Release(held.action, held.source);
            }
        }
    }
}

// Ends a hold without a click. A handler that is already empty fails the cast and is only cleared.
void VehicleStickPresser::Let(Hold& hold) {
    if (auto* handler = dynamic_cast<engine::PointerHandler*>(hold.handler.get())) {
        handler->OnPointerUp({hold.position, hold.position, {}});
    }
    hold.handler = nullptr;
}

void VehicleStickPresser::BeginFrame(engine::Runtime& /*runtime*/) {
    const auto* input = runtime_.FindService<engine::Input>();
    if (input == nullptr) {
        return;
    }
    for (Hold& hold : holds_) {
        // The sign turns the hold's direction into a positive number: -0.8 with sign -1 gives 0.8.
        // Press and release have separate thresholds.
        const float v = input->GetAxisFromControls(hold.axis) * hold.sign;
        if (hold.handler) {
            // Scratch only: hold.position keeps the place of the press, where the pointer up will
            // be sent.
            engine::Vector2 at;
            // Let go when the axis comes back, or the panel is gone from under the thumb.
            if (v < kRelease ||
                FindShowingControl(runtime_, hold.control, &at) != hold.handler.get()) {
                Let(hold);
            }
        } else if (v > kPress) {
            engine::Component* handler = FindShowingControl(runtime_, hold.control, &hold.position);
            // Only the hold buttons of a vehicle panel: a menu's "Left" is none of its business.
            if (dynamic_cast<engine::HoverControlButton*>(handler) != nullptr) {
                hold.handler = handler;
                dynamic_cast<engine::PointerHandler*>(handler)->OnPointerDown(
                    {hold.position, hold.position, {}});
            }
        }
    }
}

}  // namespace app

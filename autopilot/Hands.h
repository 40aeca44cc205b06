#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Vector2.h"

namespace app {
class ActionPresser;
}
namespace engine {
class Input;
class Runtime;
}  // namespace engine

namespace autopilot {

// The player's controls and nothing else: the movement stick ("Horizontal", "Vertical"), the
// camera's look axes ("Mouse X", "Mouse Y"), the on-screen controls of the game's actions
// pressed and let go the way the keys press them (app::ActionPresser: the control of the
// action that is showing, down while held, a click on release), and the interface's buttons
// clicked through its hit testing like a tap. All of it is the script source of the input
// layer, so a person at the keyboard and the autopilot never undo each other.
//
// The sticks are held for one frame at a time: BeginFrame lets them go, and whatever a task
// wants this frame it sets again, so a task that ends leaves the hero standing.
class Hands {
public:
    explicit Hands(engine::Runtime& runtime);
    ~Hands();
    Hands(const Hands&) = delete;
    Hands& operator=(const Hands&) = delete;

    // Before the tasks of a frame run: the sticks come back to the middle.
    void BeginFrame();

    // The movement stick for this frame: x to the right of the view, y ahead of it (-1..1).
    void Move(engine::Vector2 stick);
    // The look axes for this frame (degrees turned = value x the camera's sensitivity).
    void Look(float x, float y);

    // Game actions by the controls table's names ("Rope", "IceThrow", "EyeBeam", "Jump",
    // "Sprint", "Punch", "GetOnOff", "BigMap", "Pause"): the showing control is held until Let.
    void Hold(std::string_view action);
    void Let(std::string_view action);
    bool Holding(std::string_view action) const;
    // Whether a control of the action shows where a finger can reach it.
    bool Showing(std::string_view action) const;
    // Whether the on-screen control of this scene object name shows and can be reached.
    bool ShowingControl(std::string_view name) const;

    // Taps the one interface button bound to `operation` ("OnSkipClick", "OnNextLevelClick"),
    // through the interface's hit testing; false when there is no such button to tap.
    bool Click(std::string_view operation);
    // Whether exactly one button bound to `operation` is in play and reachable.
    bool CanClick(std::string_view operation) const;
    // Why a tap on `operation` would not land ("2 buttons", "covered by Canvas/Panel", ...),
    // for the notes; "" when it would.
    std::string WhyNot(std::string_view operation) const;

    // Lets go of everything: the sticks and every held control.
    void LetGoOfEverything();

private:
    engine::Runtime& runtime_;
    engine::Input& input_;
    std::unique_ptr<app::ActionPresser> presser_;
    std::vector<std::string> held_;
};

}  // namespace autopilot

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/RuntimeSystem.h"
#include "platform/runtime/Vector2.h"

namespace engine {

// Who is holding a control or feeding an axis. Each source keeps its own state, so the
// keyboard, a gamepad, the on-screen widgets and the script driver never undo each other.
enum class InputSource : uint8_t { Game, Script, Keyboard, Gamepad };
inline constexpr int kInputSourceCount = 4;

// The input layer the game reads: named virtual axes, named buttons and keys (one table:
// "Jump", "X", "Fire1", "Escape" ...) and the primary pointer (mouse button 0 or the first
// touch). The window layer, a gamepad, the on-screen widgets and the script driver feed it.
//
// Presses, releases and pointer events are queued and take effect at the start of the next
// frame; a control changes state at most once a frame, so a press and a release that arrive
// together (a tap, a quick click) give one frame down and the next frame up. Axes take
// effect at once. Pointer positions are screen pixels with the origin at the bottom left.
class Input : public RuntimeSystem {
public:
    Input();

    // Reading ---------------------------------------------------------------------------
    // The value of the source with the largest magnitude; 0 for a name nobody feeds.
    float GetAxis(std::string_view name) const;
    // The same without the primary pointer's movement: what the keyboard, a gamepad, a
    // script and the widgets feed. A camera that turns only where the screen is dragged for
    // it reads this, so dragging the movement stick does not also turn the view.
    float GetAxisFromControls(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;  // only in the frame it went down
    bool GetButtonUp(std::string_view name) const;    // only in the frame it came up
    bool GetKey(std::string_view key) const { return GetButton(key); }
    bool GetKeyDown(std::string_view key) const { return GetButtonDown(key); }
    bool GetKeyUp(std::string_view key) const { return GetButtonUp(key); }

    // Only button 0, the primary pointer, is tracked.
    // Whether the layer knows a control or an axis of that name: bound, pressed, held or fed
    // so far. Tools that take names from outside (QA scripts) tell typing errors by it.
    bool HasControl(std::string_view name) const { return FindControl(name) != nullptr; }
    bool HasAxis(std::string_view name) const { return FindAxis(name) != nullptr; }

    bool GetMouseButton(int button) const { return button == 0 && pointer_.held; }
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    int touchCount() const { return pointer_.held ? 1 : 0; }
    Vector2 mousePosition() const { return pointer_.position; }
    Vector2 pointerPressPosition() const { return pointer_.pressPosition; }
    // Movement of the pointer this frame, in pixels. A press at a new place is a new touch:
    // it moves the pointer without counting as movement.
    Vector2 pointerDelta() const { return pointer_.delta; }

    // Game code, on-screen widgets, script driver ------------------------------------------
    // Non-finite values are refused with a log line.
    void SetAxis(std::string_view name, float value, InputSource source = InputSource::Game);
    // Zeroes one axis for every source.
    void SetAxisZero(std::string_view name);
    // Every axis reads 0 until its sources feed it again: held keys and pointer movement
    // come back from the next frame, values that were set stay 0 until set again.
    void ResetInputAxes();
    void Press(std::string_view name, InputSource source = InputSource::Game);
    void Release(std::string_view name, InputSource source = InputSource::Game);
    // Down for one frame, then up.
    void Tap(std::string_view name, InputSource source = InputSource::Script);
    // Lets go of everything the source holds (the window lost focus, a gamepad went away).
    void ReleaseAll(InputSource source);

    // The window layer --------------------------------------------------------------------
    // Key names as SDL spells them ("A", "Space", "Escape", "Left"). A key is a control of
    // its own name and also presses the controls and feeds the axes bound to it. Repeats of
    // a key already down are ignored.
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    void PointerDown(Vector2 screenPosition);
    void PointerUp(Vector2 screenPosition);
    void PointerMove(Vector2 screenPosition);
    // Converts window pixels (origin top left, as SDL reports them) to screen pixels.
    Vector2 FromWindowPixels(float x, float yFromTop) const;
    // Gamepad controls by SDL's names ("a", "back", "leftx"); axis values -1..1 (triggers
    // 0..1). They act only through their bindings.
    void GamepadButton(std::string_view button, bool down);
    void GamepadAxis(std::string_view axis, float value);

    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    Vector2 screenSize() const {
        return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    }

    // Bindings (the defaults are set up by the constructor) --------------------------------
    void BindKey(std::string_view key, std::string_view control);
    void BindKeyAxis(std::string_view key, std::string_view axis, float value);
    void BindGamepadButton(std::string_view button, std::string_view control);
    void BindGamepadAxis(std::string_view padAxis, std::string_view axis, float scale);
    void ClearBindings();

    // "Mouse X"/"Mouse Y" per pixel of pointer movement on a 1080-pixel-high screen.
    float pointerAxisSensitivity = 0.1f;
    // Gamepad stick values below this magnitude read 0.
    float gamepadDeadZone = 0.15f;

    // The input frame (advanced by BeginFrame) and the runtime frame it belongs to.
    uint64_t frame() const { return frame_; }
    uint64_t runtimeFrame() const { return runtimeFrame_; }

    void BeginFrame(Runtime& runtime) override;

private:
    static constexpr uint64_t kNever = ~uint64_t{0};

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    struct Control {
        std::string name;
        std::array<uint8_t, kInputSourceCount> holds{};
        uint64_t downFrame = kNever;
        uint64_t upFrame = kNever;
        uint64_t changedFrame = kNever;  // the frame of its last state change
        uint64_t blockedFrame = kNever;  // a later event waits for the next frame
        bool physicallyDown = false;     // a key or pad button reported down (repeat filter)
        bool held() const;
    };
    struct Axis {
        std::string name;
        std::array<float, kInputSourceCount> values{};
        float pointer = 0.0f;  // pointer movement, for "Mouse X" and "Mouse Y"
    };
    enum class EventKind : uint8_t { Press, Release, PointerDown, PointerUp, PointerMove };
    struct Event {
        EventKind kind;
        InputSource source;
        int control;
        Vector2 position;
    };
    struct Pointer {
        bool held = false;
        Vector2 position;
        Vector2 pressPosition;
        Vector2 delta;
        uint64_t downFrame = kNever;
        uint64_t upFrame = kNever;
        uint64_t changedFrame = kNever;
    };
    struct KeyBinding {
        int key;
        int control;
    };
    struct KeyAxisBinding {
        int key;
        int axis;
        float value;
    };
    struct PadAxisBinding {
        std::string padAxis;
        int axis;
        float scale;
    };

    int ControlIndex(std::string_view name);  // interns the name
    int AxisIndex(std::string_view name);
    const Control* FindControl(std::string_view name) const;
    const Axis* FindAxis(std::string_view name) const;
    void Queue(EventKind kind, InputSource source, int control, Vector2 position = {});
    // Queues the event for control, then for every control bound to it.
    void QueueBound(EventKind kind, InputSource source, int control,
                    const std::vector<KeyBinding>& bindings);
    bool ApplyControlEvent(const Event& e);  // false: it must wait for the next frame
    bool ApplyPointerEvent(const Event& e);
    void FeedKeyboardAxes();
    void FeedPointerAxes();

    std::vector<Control> controls_;
    NameIndex controlIndex_;
    std::vector<Axis> axes_;
    NameIndex axisIndex_;
    std::vector<Event> events_;
    std::vector<Event> deferred_;
    std::vector<KeyBinding> keyBindings_;
    std::vector<KeyAxisBinding> keyAxisBindings_;
    std::vector<KeyBinding> padBindings_;  // pad button control -> bound control
    std::vector<PadAxisBinding> padAxisBindings_;
    Pointer pointer_;
    int mouseXAxis_ = 0;
    int mouseYAxis_ = 0;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    uint64_t frame_ = 0;
    uint64_t runtimeFrame_ = kNever;
};

}  // namespace engine

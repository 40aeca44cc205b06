/*
 * Turns keyboard, gamepad, pointer and scripted input into per-frame state that is read by name.
 * Button and pointer events are queued, and BeginFrame applies them, holding back one that would
 * flip the same control twice in a frame, so a quick tap still shows as a down and then, in a
 * later frame, an up. SetAxis and GamepadAxis skip the queue and write at once, while bound
 * keyboard axes and the mouse axes are recomputed at the end of BeginFrame. Names are interned to
 * indices, which events and bindings store.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

namespace {

// Keyboard and gamepad sources count their holds (two keys bound to "Jump"); the game and
// the script press idempotently, as the engine's virtual buttons do.
bool Counts(InputSource source) {
    return source == InputSource::Keyboard || source == InputSource::Gamepad;
}

constexpr float kReferenceScreenHeight = 1080.0f;

// The index of the entry called name, appending a new one the first time the name is seen.
template <class Item, class Index>
int Intern(std::vector<Item>& items, Index& index, std::string_view name) {
    auto it = index.find(name);
    if (it != index.end()) {
        return it->second;
    }
    // The position serves as a lasting index, so entries must not be erased or reordered while
    // bindings and queued events hold it. References are another matter: the push_back may
    // reallocate and leave earlier ones dangling.
    const int at = static_cast<int>(items.size());
    items.push_back({});
    items.back().name = std::string(name);
    index.emplace(std::string(name), at);
    return at;
}

}  // namespace

bool Input::Control::held() const {
    return std::any_of(holds.begin(), holds.end(), [](uint8_t h) { return h > 0; });
}

Input::Input() {
    // The two queues swap every frame; both start with room for a busy frame of events.
    events_.reserve(64);
    deferred_.reserve(64);
    // These indices are kept so that FeedPointerAxes can write both axes each frame without a
    // lookup.
    mouseXAxis_ = AxisIndex("Mouse X");
    mouseYAxis_ = AxisIndex("Mouse Y");

    // Desktop defaults: arrows and WASD move, space jumps, the phone's back key is Escape.
    BindKeyAxis("A", "Horizontal", -1.0f);
    BindKeyAxis("Left", "Horizontal", -1.0f);
    BindKeyAxis("D", "Horizontal", 1.0f);
    BindKeyAxis("Right", "Horizontal", 1.0f);
    BindKeyAxis("W", "Vertical", 1.0f);
    BindKeyAxis("Up", "Vertical", 1.0f);
    BindKeyAxis("S", "Vertical", -1.0f);
    BindKeyAxis("Down", "Vertical", -1.0f);
    BindKey("Space", "Jump");
    BindKey("Left Ctrl", "Fire1");
    BindKey("AC Back", "Escape");

    BindGamepadAxis("leftx", "Horizontal", 1.0f);
    BindGamepadAxis("lefty", "Vertical", -1.0f);  // SDL's sticks report down as positive
    BindGamepadAxis("rightx", "Mouse X", 1.0f);
    BindGamepadAxis("righty", "Mouse Y", -1.0f);
    BindGamepadButton("a", "Jump");
    BindGamepadButton("x", "X");
    BindGamepadButton("b", "Fire1");
    BindGamepadButton("back", "Escape");
}

// Reading -----------------------------------------------------------------------------------

const Input::Control* Input::FindControl(std::string_view name) const {
    auto it = controlIndex_.find(name);
    return it == controlIndex_.end() ? nullptr : &controls_[static_cast<size_t>(it->second)];
}

const Input::Axis* Input::FindAxis(std::string_view name) const {
    auto it = axisIndex_.find(name);
    return it == axisIndex_.end() ? nullptr : &axes_[static_cast<size_t>(it->second)];
}

float Input::GetAxis(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    if (axis == nullptr) {
        return 0.0f;
    }
    float best = axis->pointer;
    for (float v : axis->values) {
        if (std::fabs(v) > std::fabs(best)) {
            best = v;
        }
    }
    return best;
}

// The same choice as GetAxis, but without the share that comes from pointer movement.
float Input::GetAxisFromControls(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    if (axis == nullptr) {
        return 0.0f;
    }
    float best = 0.0f;
    for (float v : axis->values) {
        if (std::fabs(v) > std::fabs(best)) {
            best = v;
        }
    }
    return best;
}

bool Input::GetButton(std::string_view name) const {
    const Control* c = FindControl(name);
    return c != nullptr && c->held();
}

// Compares frame stamps, so reading does not use up the press: the answer stays the same until the
// next BeginFrame raises frame_.
bool Input::GetButtonDown(std::string_view name) const {
    const Control* c = FindControl(name);
    return c != nullptr && c->downFrame == frame_;
}

bool Input::GetButtonUp(std::string_view name) const {
    const Control* c = FindControl(name);
    return c != nullptr && c->upFrame == frame_;
}

// The pointer stands in for button 0; other buttons always read as not pressed.
bool Input::GetMouseButtonDown(int button) const {
    return button == 0 && pointer_.downFrame == frame_;
}

bool Input::GetMouseButtonUp(int button) const {
    return button == 0 && pointer_.upFrame == frame_;
}

// Writing -----------------------------------------------------------------------------------

int Input::ControlIndex(std::string_view name) {
    return Intern(controls_, controlIndex_, name);
}

int Input::AxisIndex(std::string_view name) {
    return Intern(axes_, axisIndex_, name);
}

void Input::SetAxis(std::string_view name, float value, InputSource source) {
    // An infinity would beat every finite source in GetAxis until it was overwritten.
    if (!std::isfinite(value)) {
        Log::Warning("INPUT", "axis \"" + std::string(name) + "\" refused a non-finite value");
        return;
    }
    // Each source has its own slot, so one letting go of an axis does not erase what another
    // holds.
    axes_[static_cast<size_t>(AxisIndex(name))].values[static_cast<size_t>(source)] = value;
}

// Clears every source's share. A bound key that is still held fills its slot again at the next
// BeginFrame, while a gamepad value stays 0 until GamepadAxis writes it again. An unknown name is
// not interned.
void Input::SetAxisZero(std::string_view name) {
    auto it = axisIndex_.find(name);
    if (it == axisIndex_.end()) {
        return;
    }
    Axis& axis = axes_[static_cast<size_t>(it->second)];
    axis.values.fill(0.0f);
    axis.pointer = 0.0f;
}

// Only axis values are cleared; held buttons and queued events stay as they are.
void Input::ResetInputAxes() {
    for (Axis& axis : axes_) {
        axis.values.fill(0.0f);
        axis.pointer = 0.0f;
    }
}

void Input::Queue(EventKind kind, InputSource source, int control, Vector2 position) {
    events_.push_back({kind, source, control, position});
}

void Input::QueueBound(EventKind kind, InputSource source, int control,
                       const std::vector<KeyBinding>& bindings) {
    // The physical control gets the event under its own name as well, so it can be read directly
    // even when nothing is bound to it. Bindings are looked up now, not when the event is applied.
    Queue(kind, source, control);
    for (const KeyBinding& b : bindings) {
        if (b.key == control) {
            Queue(kind, source, b.control);
        }
    }
}

void Input::Press(std::string_view name, InputSource source) {
    Queue(EventKind::Press, source, ControlIndex(name));
}

void Input::Release(std::string_view name, InputSource source) {
    Queue(EventKind::Release, source, ControlIndex(name));
}

void Input::Tap(std::string_view name, InputSource source) {
    // On a control that is up, BeginFrame applies the press and defers the release, so the tap is
    // held for at least one frame.
    const int control = ControlIndex(name);
    Queue(EventKind::Press, source, control);
    Queue(EventKind::Release, source, control);
}

void Input::ReleaseAll(InputSource source) {
    const auto s = static_cast<size_t>(source);
    for (size_t i = 0; i < controls_.size(); ++i) {
        Control& c = controls_[i];
        if (source == InputSource::Keyboard || source == InputSource::Gamepad) {
            // Forgets the physical state, so the next KeyDown counts as a new press and a late
            // KeyUp is ignored.
            c.physicallyDown = false;
        }
        // What the source will hold once the queue has run, so that a press still waiting
        // in the queue is let go too; counted holds need one release each.
        int holds = c.holds[s];
        // Plays the queue forward without applying it. With one hold in place and press, press,
        // release waiting, a keyboard control ends at 1 + 2 - 1 = 2 holds and needs two releases;
        // for a source that does not count, the last release leaves 0 and nothing is queued.
        for (const Event& e : events_) {
            if (e.control == static_cast<int>(i) && e.source == source) {
                if (e.kind == EventKind::Press) {
                    holds = Counts(source) ? holds + 1 : 1;
                } else if (e.kind == EventKind::Release) {
                    holds = Counts(source) ? std::max(holds - 1, 0) : 0;
                }
            }
        }
        // Queue appends to events_, so this must stay outside the loop that iterates over it.
        for (; holds > 0; --holds) {
            Queue(EventKind::Release, source, static_cast<int>(i));
        }
    }
}

// The window layer --------------------------------------------------------------------------

void Input::KeyDown(std::string_view key) {
    const int k = ControlIndex(key);
    // Repeated KeyDown calls for a key that is already down stop here; each would add a hold that
    // the single KeyUp could not undo.
    if (controls_[static_cast<size_t>(k)].physicallyDown) {
        return;
    }
    controls_[static_cast<size_t>(k)].physicallyDown = true;
    QueueBound(EventKind::Press, InputSource::Keyboard, k, keyBindings_);
}

void Input::KeyUp(std::string_view key) {
    // Looks the key up without interning it. A release with no accepted press before it is
    // dropped, so it cannot take away a hold that another key put on the same bound control.
    auto it = controlIndex_.find(key);
    if (it == controlIndex_.end() || !controls_[static_cast<size_t>(it->second)].physicallyDown) {
        return;
    }
    const int k = it->second;
    controls_[static_cast<size_t>(k)].physicallyDown = false;
    QueueBound(EventKind::Release, InputSource::Keyboard, k, keyBindings_);
}

void Input::PointerDown(Vector2 screenPosition) {
    // Pointer events belong to no control, hence -1. BeginFrame has to recognise them by kind
    // before it uses the index.
    Queue(EventKind::PointerDown, InputSource::Game, -1, screenPosition);
}

void Input::PointerUp(Vector2 screenPosition) {
    Queue(EventKind::PointerUp, InputSource::Game, -1, screenPosition);
}

void Input::PointerMove(Vector2 screenPosition) {
    Queue(EventKind::PointerMove, InputSource::Game, -1, screenPosition);
}

Vector2 Input::FromWindowPixels(float x, float yFromTop) const {
    // Flips y so that it grows upwards: on a screen 1080 high, 100 from the top becomes 980.
    return {x, static_cast<float>(screenHeight_) - yFromTop};
}

void Input::GamepadButton(std::string_view button, bool down) {
    // BindGamepadButton builds the same prefixed name; the two must agree or bindings would never
    // match. The prefix also keeps pad buttons apart from keys.
    const int pad = ControlIndex(std::string("Gamepad ") + std::string(button));
    Control& c = controls_[static_cast<size_t>(pad)];
    if (c.physicallyDown == down) {
        return;
    }
    c.physicallyDown = down;
    QueueBound(down ? EventKind::Press : EventKind::Release, InputSource::Gamepad, pad,
               padBindings_);
}

void Input::GamepadAxis(std::string_view axis, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("INPUT",
                     "gamepad axis \"" + std::string(axis) + "\" refused a non-finite value");
        return;
    }
    // A value in the dead zone is still written, as 0, so that a stick coming to rest clears its
    // last deflection. Values outside it are not rescaled.
    if (std::fabs(value) < gamepadDeadZone) {
        value = 0.0f;
    }
    for (const PadAxisBinding& b : padAxisBindings_) {
        if (b.padAxis == axis) {
            axes_[static_cast<size_t>(b.axis)].values[static_cast<size_t>(InputSource::Gamepad)] =
                value * b.scale;
        }
    }
}

void Input::SetScreenSize(int width, int height) {
    // The height is a divisor in FeedPointerAxes, so zero must never be stored.
    if (width <= 0 || height <= 0) {
        Log::Warning("INPUT", "screen size " + std::to_string(width) + "x" +
                                  std::to_string(height) + " refused");
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

// Bindings ----------------------------------------------------------------------------------

void Input::BindKey(std::string_view key, std::string_view control) {
    // Bindings add up and do not replace each other: one key may drive several controls, and
    // several keys one control.
    keyBindings_.push_back({ControlIndex(key), ControlIndex(control)});
}

void Input::BindKeyAxis(std::string_view key, std::string_view axis, float value) {
    keyAxisBindings_.push_back({ControlIndex(key), AxisIndex(axis), value});
}

void Input::BindGamepadButton(std::string_view button, std::string_view control) {
    padBindings_.push_back(
        {ControlIndex(std::string("Gamepad ") + std::string(button)), ControlIndex(control)});
}

void Input::BindGamepadAxis(std::string_view padAxis, std::string_view axis, float scale) {
    padAxisBindings_.push_back({std::string(padAxis), AxisIndex(axis), scale});
}

void Input::ClearBindings() {
    // Drops the constructor's defaults too. Interned controls and axes remain, so indices in
    // queued events stay valid.
    keyBindings_.clear();
    keyAxisBindings_.clear();
    padBindings_.clear();
    padAxisBindings_.clear();
}

// The frame ---------------------------------------------------------------------------------

void Input::BeginFrame(Runtime& runtime) {
    // Raised before any event is applied: this alone makes last frame's down and up stamps out of
    // date, with no need to clear them.
    ++frame_;
    runtimeFrame_ = runtime.time().frameCount;
    pointer_.delta = {};

    // Each control (and the pointer) changes state at most once a frame; the first event
    // that would change it again waits, and everything after it for the same control too,
    // so the order of events is kept.
    bool pointerBlocked = false;
    deferred_.clear();
    for (const Event& e : events_) {
        const bool isPointer = e.kind == EventKind::PointerDown || e.kind == EventKind::PointerUp ||
                               e.kind == EventKind::PointerMove;
        if (isPointer) {
            // One deferred pointer event holds back all later ones, moves included. For down, up,
            // move on a released pointer, the down is applied now and the other two wait.
            if (pointerBlocked || !ApplyPointerEvent(e)) {
                pointerBlocked = true;
                deferred_.push_back(e);
            }
            continue;
        }
        Control& c = controls_[static_cast<size_t>(e.control)];
        // The stamp is tested first, so a blocked control's later events are not even tried; other
        // controls carry on unaffected.
        if (c.blockedFrame == frame_ || !ApplyControlEvent(e)) {
            c.blockedFrame = frame_;
            deferred_.push_back(e);
        }
    }
    // Deferred events become the front of the next queue, ahead of whatever is queued from now on.
    // The old queue is cleared at the next BeginFrame and keeps its capacity.
    events_.swap(deferred_);

    // Must follow the event loop, because the axes are computed from the holds and the pointer
    // delta it has just settled.
    FeedKeyboardAxes();
    FeedPointerAxes();
}

bool Input::ApplyControlEvent(const Event& e) {
    Control& c = controls_[static_cast<size_t>(e.control)];
    const auto s = static_cast<size_t>(e.source);
    const bool wasHeld = c.held();
    // Works on a copy, so an event that is refused leaves the control untouched and can be tried
    // again next frame.
    std::array<uint8_t, kInputSourceCount> holds = c.holds;
    if (e.kind == EventKind::Press) {
        // Capped at 255, since wrapping to 0 would make a held control look released.
        holds[s] = Counts(e.source) ? static_cast<uint8_t>(std::min(holds[s] + 1, 255)) : 1;
    } else {
        holds[s] = Counts(e.source) && holds[s] > 0 ? static_cast<uint8_t>(holds[s] - 1) : 0;
    }
    const bool nowHeld = std::any_of(holds.begin(), holds.end(), [](uint8_t h) { return h > 0; });
    // Only a change in the combined state of all sources counts. With a key and a pad button both
    // on "Jump", the second press sets no new down stamp, and letting go of one sets no up stamp
    // while the other is held.
    if (wasHeld != nowHeld) {
        if (c.changedFrame == frame_) {
            return false;
        }
        c.changedFrame = frame_;
        (nowHeld ? c.downFrame : c.upFrame) = frame_;
    }
    c.holds = holds;
    return true;
}

bool Input::ApplyPointerEvent(const Event& e) {
    switch (e.kind) {
        case EventKind::PointerMove:
            // Moves within a frame add up: from x = 10 to 14 and then to 20 gives a delta of 4 + 6
            // = 10.
            pointer_.delta += e.position - pointer_.position;
            pointer_.position = e.position;
            return true;
        case EventKind::PointerDown:
            if (!pointer_.held) {
                // The pointer was released earlier in this frame, so the new press has to wait for
                // the next one.
                if (pointer_.changedFrame == frame_) {
                    return false;
                }
                pointer_.held = true;
                pointer_.changedFrame = pointer_.downFrame = frame_;
                pointer_.pressPosition = e.position;
            }
            // Moves the position without touching delta, so a finger landing elsewhere on the
            // screen does not read as a drag.
            pointer_.position = e.position;
            return true;
        case EventKind::PointerUp:
            if (pointer_.held) {
                if (pointer_.changedFrame == frame_) {
                    return false;
                }
                pointer_.held = false;
                pointer_.changedFrame = pointer_.upFrame = frame_;
            }
            pointer_.position = e.position;
            return true;
        default:
            return true;
    }
}

void Input::FeedKeyboardAxes() {
    const auto k = static_cast<size_t>(InputSource::Keyboard);
    // Bindings share axes, so zeroing, adding and clamping are separate passes. "A", "Left" and
    // "D" held together give -1 - 1 + 1 = -1; clamping after each addition would give 0. Only axes
    // with a key binding are reset.
    for (const KeyAxisBinding& b : keyAxisBindings_) {
        axes_[static_cast<size_t>(b.axis)].values[k] = 0.0f;
    }
    for (const KeyAxisBinding& b : keyAxisBindings_) {
        // Looks at the keyboard's own holds, so a script pressing a control named like the key
        // does not move the axis.
        if (controls_[static_cast<size_t>(b.key)].holds[k] > 0) {
            axes_[static_cast<size_t>(b.axis)].values[k] += b.value;
        }
    }
    for (const KeyAxisBinding& b : keyAxisBindings_) {
        float& v = axes_[static_cast<size_t>(b.axis)].values[k];
        v = std::clamp(v, -1.0f, 1.0f);
    }
}

void Input::FeedPointerAxes() {
    // Makes the axis independent of resolution: at equal sensitivity, 20 pixels on a screen 2160
    // high count as much as 10 on one 1080 high.
    const float scale =
        pointerAxisSensitivity * kReferenceScreenHeight / static_cast<float>(screenHeight_);
    // Assigned, not added, so both axes fall back to 0 in a frame without movement.
    axes_[static_cast<size_t>(mouseXAxis_)].pointer = pointer_.delta.x * scale;
    axes_[static_cast<size_t>(mouseYAxis_)].pointer = pointer_.delta.y * scale;
}

}  // namespace engine

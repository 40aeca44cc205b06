#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/RuntimeSystem.h"

namespace engine::testing {

// Lines of what happened, in order ("A.Awake", "render", ...). Declare a log before the
// runtime that writes to it: the runtime's teardown still runs OnDisable and OnDestroy.
using EventLog = std::vector<std::string>;

// The lines of `log` that end with `suffix` (".Update"), in order.
inline EventLog Only(const EventLog& log, const std::string& suffix) {
    EventLog out;
    for (const std::string& line : log) {
        if (line.size() >= suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

inline size_t Count(const EventLog& log, const std::string& line) {
    size_t n = 0;
    for (const std::string& l : log) {
        n += l == line ? 1 : 0;
    }
    return n;
}

// Writes every tick it receives to the log as "<label>.<Tick>"; each tick can also run a
// hook, so a test can act from inside the frame.
class TickRecorder : public Component {
public:
    TickRecorder(EventLog& log, std::string label) : log_(log), label_(std::move(label)) {
        Bind("Ping", &TickRecorder::Ping);
        Bind("Pong", &TickRecorder::Pong);
    }

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override { Note("FixedUpdate", onFixedUpdate); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

    void Ping() { log_.push_back(label_ + ".Ping"); }
    void Pong() { log_.push_back(label_ + ".Pong"); }

    std::function<void()> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate,
        onDisable, onDestroy;

private:
    void Note(const char* tick, const std::function<void()>& hook) {
        log_.push_back(label_ + "." + tick);
        if (hook) {
            const std::function<void()> run = hook;  // the hook may clear itself
            run();
        }
    }

    EventLog& log_;
    std::string label_;
};

// Writes the runtime's system hooks to the log: "begin", "fixed", "tweens", "render", "end".
class PhaseProbe : public RuntimeSystem {
public:
    explicit PhaseProbe(EventLog& log) : log_(log) {}
    void BeginFrame(Runtime&) override { log_.push_back("begin"); }
    void FixedStep(Runtime&, float) override { log_.push_back("fixed"); }
    void AdvanceTweens(Runtime&) override { log_.push_back("tweens"); }
    void Render(Runtime&) override { log_.push_back("render"); }
    void EndFrame(Runtime&) override { log_.push_back("end"); }

private:
    EventLog& log_;
};

constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(Runtime& runtime, int frames, float step = kFrame) {
    for (int i = 0; i < frames; ++i) {
        runtime.Frame(step);
    }
}

}  // namespace engine::testing

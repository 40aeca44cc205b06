#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;

// What a suspended routine waits for.
enum class WaitKind : uint8_t {
    None,
    NextFrame,
    GameSeconds,
    RealSeconds,
    EndOfFrame,
    Routine,
};

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;     // how long, for the timed waits
    double startTime = 0.0;   // game or real time when the wait began
    uint64_t startFrame = 0;  // the frame in which the wait began
    uint64_t childId = 0;     // the routine waited on
    bool beganAtEndOfFrame = false;
};

// A timed routine: a C++20 coroutine that the scheduler resumes when its wait is over.
//   Routine Blink() { co_await Seconds(1); ...; co_await NextFrame(); }
// A Routine is inert until a component starts it (StartCoroutine).
class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint64_t id = 0;
        RoutineWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, nullptr); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another starts it for the same owner and resumes the
    // caller once it has finished.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    Handle handle_;
};

// Identifies a started routine; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct TimedWait {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits t seconds of game time (never finishes while the time scale is 0).
inline TimedWait Seconds(double t) {
    return {WaitKind::GameSeconds, t};
}
// Waits t seconds of real time, whatever the time scale.
inline TimedWait RealSeconds(double t) {
    return {WaitKind::RealSeconds, t};
}
// Resumes in the next frame's routine phase.
inline TimedWait NextFrame() {
    return {WaitKind::NextFrame, 0.0};
}
// Resumes after this frame has been rendered.
inline TimedWait EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}

}  // namespace engine

#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace autopilot {

class TaskRunner;

// One thing the autopilot does over many frames, written as a C++20 coroutine that ends with
// true (done) or false (could not):
//
//   Task RopeOnto(Pilot& p, ...) {
//       if (!co_await Aim(p, point)) co_return false;   // a task awaits another task
//       p.hands.Tap("Rope");
//       co_await NextFrame();                            // the game runs one frame
//       ...
//   }
//
// A task does nothing until it is awaited or handed to a TaskRunner. Awaiting another task
// runs it at once, in the same frame, until it waits for a frame; its result comes back when it
// has finished. Destroying a task (its runner goes, or the task that awaited it is destroyed)
// ends every task below it, so a plan that is called off mid-way leaves no stray work behind;
// whatever a task holds (a pressed control) is let go by the destructors of its locals.
class Task {
public:
    struct promise_type {
        bool result = false;
        std::coroutine_handle<> continuation;  // the task that awaits this one, if any
        TaskRunner* runner = nullptr;          // the runner that resumes this chain

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> self) const noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_value(bool value) { result = value; }
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return handle_ && handle_.done(); }
    bool result() const { return handle_ && handle_.done() && handle_.promise().result; }

    // Awaiting a task starts it for the awaiting task's runner and resumes the awaiting task
    // with its result once it has finished.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    bool await_resume() const noexcept { return result(); }

private:
    friend class TaskRunner;
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    Handle handle_;
};

// Resumes a chain of tasks once a frame: the one task at the bottom of the chain that waits
// for the next frame. The runner must stay where it is while it runs a task.
//
// A task that goes round a loop of tasks which all end at once (nothing to wait for) would
// never let the game run: after kStartsPerStep task starts in one step the next one waits for
// the next frame instead, so the game goes on and the loop sees the world change.
class TaskRunner {
public:
    TaskRunner() = default;
    explicit TaskRunner(Task task) { Start(std::move(task)); }
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Replaces what runs (the old chain is ended).
    void Start(Task task);
    // Ends what runs.
    void Stop() {
        root_ = Task();
        waiting_ = nullptr;
    }
    // Runs the chain until it waits for the next frame or ends; true while it has more to do.
    bool Step();
    bool running() const { return root_.valid() && !root_.done(); }
    bool finished() const { return root_.done(); }
    bool result() const { return root_.result(); }
    // Steps in which the start budget ran out (a loop that waits for nothing).
    int overruns() const { return overruns_; }

    static constexpr int kStartsPerStep = 500;

private:
    friend struct NextFrameAwaiter;
    friend class Task;
    Task root_;
    std::coroutine_handle<> waiting_;  // the task to resume at the next step
    int starts_ = 0;                   // tasks started in this step
    int overruns_ = 0;
};

// Waits for the next frame: `co_await NextFrame();`
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().runner->waiting_ = h; }
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter NextFrame() {
    return {};
}

}  // namespace autopilot

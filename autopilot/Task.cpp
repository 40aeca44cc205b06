#include "autopilot/Task.h"

namespace autopilot {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) const noexcept {
    // The awaiting task goes on in the same frame; a finished root leaves nothing to resume.
    if (std::coroutine_handle<> next = self.promise().continuation) {
        return next;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::await_suspend(Handle caller) noexcept {
    promise_type& p = handle_.promise();
    p.continuation = caller;
    p.runner = caller.promise().runner;
    TaskRunner* runner = p.runner;
    if (runner != nullptr && ++runner->starts_ > TaskRunner::kStartsPerStep) {
        // Out of budget for this frame: the task starts at the next step.
        if (runner->starts_ == TaskRunner::kStartsPerStep + 1) {
            ++runner->overruns_;
        }
        runner->waiting_ = handle_;
        return std::noop_coroutine();
    }
    return handle_;
}

void TaskRunner::Start(Task task) {
    root_ = std::move(task);
    waiting_ = nullptr;
    if (root_.valid()) {
        root_.handle_.promise().runner = this;
        waiting_ = root_.handle_;
    }
}

bool TaskRunner::Step() {
    if (!running() || !waiting_) {
        return false;
    }
    const std::coroutine_handle<> next = std::exchange(waiting_, nullptr);
    starts_ = 0;
    next.resume();
    return running();
}

}  // namespace autopilot

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Routine.h"

namespace engine {

class Component;
struct Clock;

// Owns every delayed call and timed routine of the runtime. Each entry records its owner
// and dies with it. Delayed calls follow game time; routines wait on the clock they ask for.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Delayed calls --------------------------------------------------------------------
    void Invoke(Component* owner, std::string_view name, std::function<void()> call, double delay,
                double repeatRate);
    void CancelInvoke(Component* owner);
    void CancelInvoke(Component* owner, std::string_view name);
    bool IsInvoking(const Component* owner) const;
    bool IsInvoking(const Component* owner, std::string_view name) const;
    // Runs the calls that are due, in the order they fall due (ties: scheduling order).
    void RunDueCalls();
    size_t pendingCallCount() const { return calls_.size(); }

    // Routines -------------------------------------------------------------------------
    // Takes the routine and runs it synchronously up to its first wait.
    RoutineHandle Start(Component* owner, std::string_view name, Routine routine);
    void Stop(Component* owner, std::string_view name);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes routines whose next-frame or timed waits are over, or whose child finished.
    void ResumeRoutines();
    // Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    size_t liveRoutineCount() const;

    // Everything the owner scheduled goes (the owner is being destroyed).
    void RemoveOwner(Component* owner);

    // Used by the awaitables of Routine.h.
    void BeginWait(Routine::promise_type& promise, WaitKind kind, double seconds);
    uint64_t StartChild(Routine::promise_type& parent, Routine::Handle child);

private:
    struct Call {
        Component* owner;
        std::string name;
        std::function<void()> call;
        double due;
        double repeatRate;  // < 0: once
        uint64_t seq;
        bool cancelled;
    };
    struct Entry {
        Component* owner;
        std::string name;
        Routine::Handle handle;
        uint64_t id;
        bool finished;  // done or stopped; the frame is destroyed once it is not running
    };

    bool WaitIsOver(const RoutineWait& wait, bool endOfFrame) const;
    // Resumes the routines that were already waiting when the pass began and whose wait is over.
    void ResumeWaiting(bool endOfFrame);
    void Resume(size_t index);
    void ResumeParentOf(uint64_t childId);
    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;
    void Finish(Entry& entry);
    void Collect();

    const Clock& clock_;
    // A due call with the keys it is ordered by, so sorting does not chase pointers.
    struct DueCall {
        double due;
        uint64_t seq;
        Call* call;
    };
    void DropCancelled();

    std::vector<std::unique_ptr<Call>> calls_;
    std::vector<DueCall> dueScratch_;
    // No call falls due before this (a lower bound): a frame before it skips the scan.
    double earliestDue_ = 0.0;
    uint64_t nextCallSeq_ = 1;
    bool runningCalls_ = false;

    std::vector<Entry> entries_;
    uint64_t nextRoutineId_ = 1;
    uint64_t runningId_ = 0;
    bool needsCollect_ = false;
    int resumeDepth_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace engine

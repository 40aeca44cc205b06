/*
 * Runs two kinds of deferred work off one clock: callbacks that fall due at a game time, and
 * coroutines that wait for a frame, a time, the end of the frame or another routine. A co_await
 * ends up in BeginWait or StartChild, which record the wait in the promise; ResumeRoutines and
 * ResumeEndOfFrame test that wait later and resume the routine. Cancelling and stopping first set
 * flags, because callbacks and routines may do either in the middle of a pass; DropCancelled and
 * Collect then free the flagged items once no pass or resume is using them.
 */
#include "platform/runtime/Scheduler.h"

#include <algorithm>

#include "platform/runtime/Clock.h"

namespace engine {
namespace {

// Frame times are sums of float steps; a due time this close counts as reached.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Scheduler::~Scheduler() {
    for (Entry& e : entries_) {
        if (e.handle) {
            e.handle.destroy();
        }
    }
}

// Delayed calls ------------------------------------------------------------------------

void Scheduler::Invoke(Component* owner, std::string_view name, std::function<void()> call,
                       double delay, double repeatRate) {
    auto entry = std::make_unique<Call>();
    entry->owner = owner;
    entry->name = std::string(name);
    entry->call = std::move(call);
    entry->due = clock_.time + delay;
    entry->repeatRate = repeatRate;
    entry->seq = nextCallSeq_++;
    entry->cancelled = false;
    earliestDue_ = calls_.empty() ? entry->due : std::min(earliestDue_, entry->due);
    calls_.push_back(std::move(entry));
}

void Scheduler::CancelInvoke(Component* owner) {
    for (auto& c : calls_) {
        if (c->owner == owner) {
            c->cancelled = true;
        }
    }
    DropCancelled();
}

void Scheduler::CancelInvoke(Component* owner, std::string_view name) {
    for (auto& c : calls_) {
        if (c->owner == owner && c->name == name) {
            c->cancelled = true;
        }
    }
    DropCancelled();
}

void Scheduler::DropCancelled() {
    // While the due calls run, their pass drops the cancelled ones at its end.
    if (!runningCalls_) {
        std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
    }
}

// A one-shot call is flagged before it runs, so it no longer counts as pending inside its own
// callback, while a repeating one still does.
bool Scheduler::IsInvoking(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const auto& c) { return !c->cancelled && c->owner == owner; });
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return !c->cancelled && c->owner == owner && c->name == name;
    });
}

void Scheduler::RunDueCalls() {
    if (calls_.empty() || clock_.time + kTimeEpsilon < earliestDue_) {
        return;
    }
    // Calls scheduled while this pass runs wait for the next frame.
    const uint64_t lastSeq = nextCallSeq_;
    dueScratch_.clear();
    for (auto& c : calls_) {
        if (!c->cancelled && c->seq < lastSeq && c->due <= clock_.time + kTimeEpsilon) {
            // Each Call sits behind a unique_ptr and is not erased during the pass, so this raw
            // pointer holds even when a callback grows calls_ through Invoke.
            dueScratch_.push_back({c->due, c->seq, c.get()});
        }
    }
    const auto dueOrder = [](const DueCall& a, const DueCall& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    };
    if (!std::is_sorted(dueScratch_.begin(), dueScratch_.end(), dueOrder)) {
        std::sort(dueScratch_.begin(), dueScratch_.end(), dueOrder);
    }
    runningCalls_ = true;
    for (const DueCall& due : dueScratch_) {
        Call* c = due.call;
        if (c->cancelled) {
            continue;  // cancelled by a call that ran before it
        }
        // The next due time counts from the old one, so late frames cause no drift. A call due at
        // 1.0 with rate 0.5 that runs at 2.2 is next due at 1.5: it runs once per pass and catches
        // up over the following frames.
        if (c->repeatRate >= 0.0) {
            // A zero rate repeats once a frame.
            c->due = std::max(c->due + c->repeatRate, c->repeatRate > 0.0 ? 0.0 : clock_.time);
            if (c->repeatRate == 0.0) {
                c->seq = nextCallSeq_++;
            }
        } else {
            c->cancelled = true;
        }
        c->call();
    }
    runningCalls_ = false;
    DropCancelled();
    // Cancelling never raises this bound, which can cost a needless scan but misses no call; the
    // pass makes it exact again.
    earliestDue_ = 0.0;
    for (size_t i = 0; i < calls_.size(); ++i) {
        earliestDue_ = i == 0 ? calls_[i]->due : std::min(earliestDue_, calls_[i]->due);
    }
}

// Routines -----------------------------------------------------------------------------

RoutineHandle Scheduler::Start(Component* owner, std::string_view name, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    const uint64_t id = nextRoutineId_++;
    // The promise and the entry must be filled in before the first Resume, since the body may
    // await at once and its awaitables use both.
    h.promise().scheduler = this;
    h.promise().id = id;
    entries_.push_back(Entry{owner, std::string(name), h, id, false});
    Resume(entries_.size() - 1);
    Collect();
    return RoutineHandle{id};
}

// Copies the id and handle first because the routine may start others and reallocate entries_,
// which is also why the entry is looked up again afterwards.
void Scheduler::Resume(size_t index) {
    const uint64_t id = entries_[index].id;
    Routine::Handle h = entries_[index].handle;
    const uint64_t previous = runningId_;
    runningId_ = id;
    ++resumeDepth_;
    // With the old wait cleared, WaitIsOver gives false for this routine until its next co_await
    // records a new one.
    h.promise().wait = RoutineWait{};
    h.resume();
    --resumeDepth_;
    runningId_ = previous;
    if (h.done()) {
        if (Entry* e = FindEntry(id)) {
            Finish(*e);
        }
        // A routine stopped while suspended does not get here; its parent goes on once WaitIsOver
        // finds the child finished or gone.
        ResumeParentOf(id);
    }
}

// A routine awaiting another goes on as soon as that one ends, in the same phase, so nesting
// routines costs no frames.
void Scheduler::ResumeParentOf(uint64_t childId) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.finished && e.handle.promise().wait.kind == WaitKind::Routine &&
            e.handle.promise().wait.childId == childId) {
            Resume(i);
            return;
        }
    }
}

void Scheduler::Stop(Component* owner, std::string_view name) {
    for (Entry& e : entries_) {
        if (!e.finished && e.owner == owner && e.name == name) {
            Finish(e);
        }
    }
    Collect();
}

// Ids count up from 1 and are not reused, so a handle to a collected routine matches no entry and
// cannot stop a newer one.
void Scheduler::Stop(RoutineHandle handle) {
    if (Entry* e = FindEntry(handle.id)) {
        Finish(*e);
    }
    Collect();
}

void Scheduler::StopAll(Component* owner) {
    for (Entry& e : entries_) {
        if (!e.finished && e.owner == owner) {
            Finish(e);
        }
    }
    Collect();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = FindEntry(handle.id);
    return e != nullptr && !e->finished;
}

size_t Scheduler::liveRoutineCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return !e.finished; }));
}

// Also works in mid-pass: RunDueCalls skips the owner's flagged calls, and a routine that is
// executing keeps its frame until a later Collect.
void Scheduler::RemoveOwner(Component* owner) {
    CancelInvoke(owner);
    StopAll(owner);
}

// Timed waits need a later frame as well as enough time, so zero seconds still lasts one frame. A
// GameSeconds wait of 0.5 begun at time 2.0 in frame 10 ends in the first ResumeRoutines pass,
// from frame 11 on, whose time reaches 2.5 within kTimeEpsilon.
bool Scheduler::WaitIsOver(const RoutineWait& wait, bool endOfFrame) const {
    switch (wait.kind) {
        case WaitKind::None:
            return false;
        case WaitKind::NextFrame:
            return !endOfFrame && clock_.frameCount > wait.startFrame;
        case WaitKind::GameSeconds:
            return !endOfFrame && clock_.frameCount > wait.startFrame &&
                   clock_.time - wait.startTime + kTimeEpsilon >= wait.seconds;
        case WaitKind::RealSeconds:
            return !endOfFrame && clock_.frameCount > wait.startFrame &&
                   clock_.unscaledTime - wait.startTime + kTimeEpsilon >= wait.seconds;
        case WaitKind::EndOfFrame:
            // Begun earlier in frame 10, the wait ends with frame 10; begun during the end pass of
            // frame 10, it ends with frame 11.
            return endOfFrame && (clock_.frameCount > wait.startFrame || !wait.beganAtEndOfFrame);
        case WaitKind::Routine: {
            if (endOfFrame) {
                return false;
            }
            // A child that runs to its end has its parent resumed by ResumeParentOf; this check
            // catches a child that was stopped.
            const Entry* child = FindEntry(wait.childId);
            return child == nullptr || child->finished;
        }
    }
    return false;
}

void Scheduler::ResumeRoutines() {
    ResumeWaiting(false);
    Collect();
}

void Scheduler::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    ResumeWaiting(true);
    inEndOfFrame_ = false;
    Collect();
}

void Scheduler::ResumeWaiting(bool endOfFrame) {
    // Routines started during this pass are not resumed by it: their first wait began now.
    const size_t count = entries_.size();
    // Collect erases nothing while a routine is being resumed and is not called between resumes,
    // so the indices stay valid and entries_ can only grow here.
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (!entries_[i].finished && WaitIsOver(entries_[i].handle.promise().wait, endOfFrame)) {
            Resume(i);
        }
    }
}

void Scheduler::BeginWait(Routine::promise_type& promise, WaitKind kind, double seconds) {
    RoutineWait& w = promise.wait;
    w.kind = kind;
    w.seconds = seconds;
    w.startFrame = clock_.frameCount;
    w.startTime = kind == WaitKind::RealSeconds ? clock_.unscaledTime : clock_.time;
    w.beganAtEndOfFrame = inEndOfFrame_;
    w.childId = 0;
}

// The child inherits the parent's owner, so StopAll ends both. Start may reallocate entries_, so
// parentEntry must not be used after it.
uint64_t Scheduler::StartChild(Routine::promise_type& parent, Routine::Handle child) {
    const Entry* parentEntry = FindEntry(parent.id);
    Component* owner = parentEntry != nullptr ? parentEntry->owner : nullptr;
    const RoutineHandle handle = Start(owner, "", Routine(child));
    const Entry* childEntry = FindEntry(handle.id);
    if (childEntry == nullptr || childEntry->finished) {
        // Finished without waiting: the caller still resumes on a later frame.
        BeginWait(parent, WaitKind::NextFrame, 0.0);
    } else {
        BeginWait(parent, WaitKind::Routine, 0.0);
        // BeginWait zeroes childId, so the id has to be stored after it.
        parent.wait.childId = handle.id;
    }
    return handle.id;
}

Scheduler::Entry* Scheduler::FindEntry(uint64_t id) {
    for (Entry& e : entries_) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::FindEntry(uint64_t id) const {
    for (const Entry& e : entries_) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

void Scheduler::Finish(Entry& entry) {
    entry.finished = true;
    needsCollect_ = true;
}

void Scheduler::Collect() {
    // A frame that is still executing must not be destroyed, so a nested call leaves needsCollect_
    // set for a later call at depth zero.
    if (!needsCollect_ || resumeDepth_ > 0) {
        return;
    }
    needsCollect_ = false;
    for (Entry& e : entries_) {
        if (e.finished && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.finished; });
}

// Awaitables -----------------------------------------------------------------------------

void TimedWait::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->BeginWait(h.promise(), kind, seconds);
}

bool Routine::await_suspend(Handle caller) {
    Scheduler* scheduler = caller.promise().scheduler;
    scheduler->StartChild(caller.promise(), Release());
    // Keeps the caller suspended even when the child has already finished; the scheduler resumes
    // it later.
    return true;
}

}  // namespace engine

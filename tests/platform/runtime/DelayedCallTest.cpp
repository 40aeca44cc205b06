/*
 * Checks calls scheduled by name: when they fall due, in what order they run, and what cancels,
 * pauses or drops them. The tests schedule on components that write a line to the shared log for
 * each call, step the runtime by hand and then count or filter those lines. FrameStamps turns the
 * growth of the log during each frame into frame numbers.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/TickRecorder.h"

namespace engine::testing {
namespace {

// The frame (1-based) of each line of `log` equal to `line`.
class FrameStamps {
public:
    void Run(Runtime& runtime, EventLog& log, int frames, const std::string& line) {
        for (int i = 0; i < frames; ++i) {
            // Only lines added by this frame count, and a line logged twice in one frame gives
            // that frame's number twice.
            const size_t before = Count(log, line);
            runtime.Frame(kFrame);
            for (size_t n = Count(log, line); n > before; --n) {
                frames_.push_back(static_cast<int>(runtime.time().frameCount));
            }
        }
    }
    const std::vector<int>& frames() const { return frames_; }

private:
    std::vector<int> frames_;
};

struct DelayedCall : ::testing::Test {
    // Members are destroyed in reverse order, so the log outlives the runtime and the components
    // that write to it.
    EventLog log;
    Runtime runtime;
    GameObject* object = runtime.CreateObject("A");
    TickRecorder* a = object->AddComponent<TickRecorder>(log, "A");
};

TEST_F(DelayedCall, InvokeRunsOnceWhenItsGameTimeHasPassed) {
    a->Invoke("Ping", 0.5f);
    EXPECT_TRUE(a->IsInvoking("Ping"));
    EXPECT_FALSE(a->IsInvoking("Pong"));
    FrameStamps stamps;
    stamps.Run(runtime, log, 90, "A.Ping");
    EXPECT_EQ(stamps.frames(), (std::vector<int>{30}));  // 30 frames of 1/60 s
    EXPECT_FALSE(a->IsInvoking());
}

TEST_F(DelayedCall, InvokeRepeatingFollowsItsRate) {
    a->InvokeRepeating("Ping", 0.1f, 0.25f);
    FrameStamps stamps;
    stamps.Run(runtime, log, 60, "A.Ping");
    // Due at 0.1, 0.35, 0.6, 0.85 s: the first frames at or past those times.
    EXPECT_EQ(stamps.frames(), (std::vector<int>{6, 21, 36, 51}));
    EXPECT_TRUE(a->IsInvoking("Ping"));
}

TEST_F(DelayedCall, CancelByNameLeavesTheOthersCancelAllLeavesNone) {
    a->InvokeRepeating("Ping", 0.0f, 0.1f);
    a->Invoke("Pong", 0.2f);
    // Cancelled before a frame has run, so not even the first call, due at once, may appear.
    a->CancelInvoke("Ping");
    EXPECT_FALSE(a->IsInvoking("Ping"));
    EXPECT_TRUE(a->IsInvoking());
    RunFrames(runtime, 30);
    EXPECT_EQ(Count(log, "A.Ping"), 0u);
    EXPECT_EQ(Count(log, "A.Pong"), 1u);

    a->InvokeRepeating("Ping", 0.0f, 0.1f);
    a->Invoke("Pong", 0.2f);
    a->CancelInvoke();
    EXPECT_FALSE(a->IsInvoking());
    log.clear();
    RunFrames(runtime, 30);
    // "ng" picks out Ping and Pong lines alike and passes over those of the frame ticks.
    EXPECT_TRUE(Only(log, "ng").empty());
}

TEST_F(DelayedCall, DueCallsRunInDueOrderTiesInSchedulingOrder) {
    auto* b = runtime.CreateObject("B")->AddComponent<TickRecorder>(log, "B");
    a->Invoke("Pong", 0.1f);
    b->Invoke("Ping", 0.05f);
    b->Invoke("Pong", 0.1f);
    a->Invoke("Ping", 0.1f);
    log.clear();
    runtime.Frame(0.2f);  // all four are due in this frame
    // The 0.05 s call comes first although it was scheduled second. The three due at 0.1 s keep
    // their scheduling order, even across two components.
    EXPECT_EQ(Only(log, "ng"), (EventLog{"B.Ping", "A.Pong", "B.Pong", "A.Ping"}));
}

// Re-schedules itself with no delay from inside its own call.
class Chain : public Component {
public:
    // Bind ties the name to the method, which is what lets Invoke find it by string.
    explicit Chain(EventLog& log) : log_(log) { Bind("Step", &Chain::Step); }
    void Step() {
        log_.push_back("step@" + std::to_string(runtime().time().frameCount));
        // Reschedules after the first and second run only, so the chain ends by itself at three
        // steps.
        if (++steps_ < 3) {
            Invoke("Step", 0.0f);
        }
    }

private:
    EventLog& log_;
    int steps_ = 0;
};

TEST_F(DelayedCall, CallScheduledByADueCallWaitsForTheNextFrame) {
    auto* chain = runtime.CreateObject("Chain")->AddComponent<Chain>(log);
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        chain->Invoke("Step", 0.0f);  // from Update: runs after Update, same frame
    };
    RunFrames(runtime, 5);
    EventLog steps;
    for (const std::string& line : log) {
        if (line.rfind("step@", 0) == 0) {
            steps.push_back(line);
        }
    }
    // The first step is due within frame 1 itself. Each later one is scheduled while due calls are
    // running and so moves on a frame; frames 4 and 5 add nothing.
    EXPECT_EQ(steps, (EventLog{"step@1", "step@2", "step@3"}));
}

TEST_F(DelayedCall, StopsWithGameTimeAndKeepsRunningWhileDisabledOrInactive) {
    a->InvokeRepeating("Ping", 0.0f, 0.1f);
    runtime.Frame(kFrame);
    EXPECT_EQ(Count(log, "A.Ping"), 1u);

    runtime.SetTimeScale(0.0f);
    // Frames go on but game time stands still, so the next repeat at 0.1 s never comes due.
    RunFrames(runtime, 120);
    EXPECT_EQ(Count(log, "A.Ping"), 1u);

    runtime.SetTimeScale(1.0f);
    a->SetEnabled(false);
    RunFrames(runtime, 30);
    EXPECT_EQ(Count(log, "A.Ping"), 6u);  // 0.5 s more: 0.1 .. 0.5

    object->SetActive(false);
    RunFrames(runtime, 30);
    // After 61 frames of running time the clock is just past 1.0 s, which adds the calls due at
    // 0.6 to 1.0 s: five more.
    EXPECT_EQ(Count(log, "A.Ping"), 11u);
    EXPECT_TRUE(a->IsInvoking("Ping"));
}

TEST_F(DelayedCall, DestroyDropsThem) {
    auto* b = runtime.CreateObject("B")->AddComponent<TickRecorder>(log, "B");
    a->InvokeRepeating("Ping", 0.0f, 0.1f);
    b->Invoke("Ping", 0.5f);
    runtime.Destroy(object);
    runtime.Destroy(b);     // just the component
    runtime.Frame(kFrame);  // due calls run before the end-of-frame destroy
    EXPECT_EQ(Count(log, "A.Ping"), 1u);
    EXPECT_EQ(runtime.scheduler().pendingCallCount(), 0u);
    // Runs well past the 0.5 s at which B's call would have been due, so its absence is not just a
    // matter of time.
    RunFrames(runtime, 60);
    EXPECT_EQ(Only(log, "Ping"), (EventLog{"A.Ping"}));
}

}  // namespace
}  // namespace engine::testing

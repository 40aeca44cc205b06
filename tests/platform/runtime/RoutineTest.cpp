/*
 * Drives coroutines frame by frame and checks on which frame each one starts, resumes and ends.
 * The routines write lines to a log they share with the recorder, and the tests compare those
 * lines with exact lists or counts. The fixture holds one object with a recorder, which starts
 * routines known only by handle, and a Blinker, whose routines are started and stopped by name.
 * Starting a routine runs it at once up to its first wait; after that it moves on only as the
 * runtime runs frames.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/TickRecorder.h"
#include "tests/support/LogCapture.h"

namespace engine::testing {
namespace {

// Logs "<name>@<frame>" when it starts and after each wait.
Routine Stamped(EventLog& log, const Runtime& rt, std::string name, std::vector<TimedWait> waits) {
    // log and rt are references used again after each wait, so both must outlive the routine; name
    // and waits are taken by value and live in the coroutine's own frame.
    log.push_back(name + "@" + std::to_string(rt.time().frameCount));
    for (const TimedWait& wait : waits) {
        co_await wait;
        log.push_back(name + "@" + std::to_string(rt.time().frameCount));
    }
}

// Routines by name, as game components bind them.
class Blinker : public Component {
public:
    explicit Blinker(EventLog& log) : log_(log) {
        // StartCoroutine("Blink") finds the method through this binding; an unbound name stops the
        // program.
        Bind("Blink", &Blinker::Blink);
        Bind("Pulse", &Blinker::Pulse);
    }
    Routine Blink() { return Loop("blink"); }
    Routine Pulse() { return Loop("pulse"); }

private:
    // Never ends by itself. It logs once at the start and once per resume, so two frames after the
    // start there are three lines.
    Routine Loop(std::string line) {
        for (;;) {
            log_.push_back(line);
            co_await NextFrame();
        }
    }
    EventLog& log_;
};

struct Routines : ::testing::Test {
    // Declared before the runtime so that it is destroyed after it: the components and routines
    // hold references to this log.
    EventLog log;
    Runtime runtime;
    GameObject* object = runtime.CreateObject("A");
    TickRecorder* a = object->AddComponent<TickRecorder>(log, "A");
    Blinker* blinker = object->AddComponent<Blinker>(log);

    // The recorder has already logged its creation while the members were being built; each test
    // starts from an empty log.
    void SetUp() override { log.clear(); }
    // The routines' own lines (the recorder's ticks left out).
    EventLog Stamps() const {
        EventLog out;
        for (const std::string& line : log) {
            if (line.find('@') != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
    RoutineHandle Start(std::string name, std::vector<TimedWait> waits) {
        return a->StartCoroutine(Stamped(log, runtime, std::move(name), std::move(waits)));
    }
};

TEST_F(Routines, RunSynchronouslyToTheFirstWaitAndResumeOnLaterFrames) {
    Start("r", {NextFrame(), NextFrame()});
    EXPECT_EQ(log, (EventLog{"r@0"}));
    RunFrames(runtime, 3);
    // Two waits give two resumes, on frames 1 and 2. The third frame adds nothing because the
    // routine has ended.
    EXPECT_EQ(Stamps(), (EventLog{"r@0", "r@1", "r@2"}));
}

TEST_F(Routines, NextFrameStartedInsideAFrameResumesOnALaterOne) {
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        Start("fromUpdate", {NextFrame()});
    };
    a->onLateUpdate = [&] {
        a->onLateUpdate = nullptr;
        Start("fromLate", {NextFrame(), EndOfFrame(), EndOfFrame()});
    };
    RunFrames(runtime, 4);
    EXPECT_EQ(Only(log, "@1"), (EventLog{"fromUpdate@1", "fromLate@1"}));
    // fromLate resumes from NextFrame on frame 2 and passes its first EndOfFrame in that same
    // frame, hence two lines. The second EndOfFrame begins at the end of frame 2, so it can't be
    // met before the end of frame 3.
    EXPECT_EQ(Only(log, "@2"), (EventLog{"fromUpdate@2", "fromLate@2", "fromLate@2"}));
    EXPECT_EQ(Only(log, "@3"), (EventLog{"fromLate@3"}));
}

TEST_F(Routines, GameSecondsStopAtTimeScaleZeroRealSecondsDoNot) {
    Start("game", {Seconds(0.5)});
    Start("real", {RealSeconds(0.5)});
    runtime.SetTimeScale(0.0f);
    RunFrames(runtime, 120);
    // Half a second is 30 frames at the default step, so the real wait ends on frame 30 although
    // game time stands still.
    EXPECT_EQ(Stamps(), (EventLog{"game@0", "real@0", "real@30"}));

    runtime.SetTimeScale(1.0f);
    RunFrames(runtime, 30);
    // The 120 frames at scale zero count for nothing; the game wait still needs its full 30 frames
    // and ends on frame 120 + 30 = 150.
    EXPECT_EQ(Stamps().back(), "game@150");
}

TEST_F(Routines, GameSecondsCountFromTheFrameTheWaitBegan) {
    a->onUpdate = [&] {
        if (runtime.time().frameCount == 10) {
            Start("late", {Seconds(0.5)});
        }
    };
    Start("early", {Seconds(0.5)});
    RunFrames(runtime, 60);
    // Each wait lasts 30 frames from its own start: 0 + 30 = 30 for early, 10 + 30 = 40 for late.
    EXPECT_EQ(Stamps(), (EventLog{"early@0", "late@10", "early@30", "late@40"}));
}

TEST_F(Routines, StopByNameByHandleAndAll) {
    blinker->StartCoroutine("Blink");
    blinker->StartCoroutine("Pulse");
    // This overload gives a name to a routine object that was never bound, so it can be stopped
    // either by "Tick" or by its handle.
    const RoutineHandle named = blinker->StartCoroutine(
        "Tick", Stamped(log, runtime, "tick", {NextFrame(), NextFrame(), NextFrame()}));
    const RoutineHandle anonymous = Start("anon", {NextFrame(), NextFrame()});
    EXPECT_TRUE(runtime.scheduler().IsRunning(anonymous));
    EXPECT_EQ(runtime.scheduler().liveRoutineCount(), 4u);

    blinker->StopCoroutine("Blink");
    blinker->StopCoroutine("Tick");
    a->StopCoroutine(anonymous);
    EXPECT_FALSE(runtime.scheduler().IsRunning(named));
    EXPECT_FALSE(runtime.scheduler().IsRunning(anonymous));
    log.clear();
    runtime.Frame(kFrame);
    // Pulse is the only routine left of the four, so one frame adds exactly one line.
    EXPECT_EQ(Count(log, "pulse"), 1u);
    EXPECT_EQ(Count(log, "blink"), 0u);
    EXPECT_TRUE(Stamps().empty());

    blinker->StopAllCoroutines();
    log.clear();
    RunFrames(runtime, 3);
    EXPECT_EQ(Count(log, "pulse"), 0u);
    EXPECT_EQ(runtime.scheduler().liveRoutineCount(), 0u);
}

TEST_F(Routines, DeactivationStopsThemForGoodDisablingDoesNot) {
    blinker->StartCoroutine("Blink");
    blinker->SetEnabled(false);
    RunFrames(runtime, 2);
    // One line at the start and one for each of the two frames: a disabled component's routine
    // keeps running.
    EXPECT_EQ(Count(log, "blink"), 3u);

    object->SetActive(false);
    object->SetActive(true);
    blinker->SetEnabled(true);
    RunFrames(runtime, 3);
    // The count stays at 3: switching the object off ended the routine, and switching it on again
    // doesn't restart it.
    EXPECT_EQ(Count(log, "blink"), 3u);
    EXPECT_EQ(runtime.scheduler().liveRoutineCount(), 0u);
}

TEST_F(Routines, DeactivatingAParentStopsTheChildrensRoutines) {
    GameObject* child = runtime.CreateObject("Child", object->transform());
    auto* childBlinker = child->AddComponent<Blinker>(log);
    childBlinker->StartCoroutine("Blink");
    // Only the parent is switched, so the child's routine has to end through the inactive state it
    // inherits.
    object->SetActive(false);
    object->SetActive(true);
    log.clear();
    RunFrames(runtime, 2);
    EXPECT_EQ(Count(log, "blink"), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothingAndSaysSo) {
    const LogCapture capture;
    object->SetActive(false);
    // Starting here is refused softly, with an empty handle and one log line. Even the part before
    // the first wait is skipped, so there is no "never@0".
    const RoutineHandle h = Start("never", {NextFrame()});

    EXPECT_FALSE(h);
    EXPECT_TRUE(Stamps().empty());
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("RUNTIME: routine"), std::string::npos) << capture.lines[0];
    EXPECT_NE(capture.lines[0].find("inactive"), std::string::npos) << capture.lines[0];
}

Routine Child(EventLog& log, const Runtime& rt) {
    log.push_back("child start@" + std::to_string(rt.time().frameCount));
    co_await NextFrame();
    co_await NextFrame();
    log.push_back("child end@" + std::to_string(rt.time().frameCount));
}

// co_return makes this a coroutine although it never waits; without a co_ keyword the body would
// be an ordinary function. It covers awaiting a child that finishes at once.
Routine Instant(EventLog& log, const Runtime& rt) {
    log.push_back("instant@" + std::to_string(rt.time().frameCount));
    co_return;
}

Routine Parent(EventLog& log, const Runtime& rt) {
    log.push_back("parent start@" + std::to_string(rt.time().frameCount));
    co_await Child(log, rt);
    log.push_back("parent after child@" + std::to_string(rt.time().frameCount));
    co_await Instant(log, rt);
    log.push_back("parent after instant@" + std::to_string(rt.time().frameCount));
}

TEST_F(Routines, AwaitingAChildResumesWhenTheChildEnds) {
    a->StartCoroutine(Parent(log, runtime));
    RunFrames(runtime, 5);
    // Child passes its two waits on frames 1 and 2, and the parent goes on in the same frame the
    // child ends. Instant ends while the parent is still starting it on frame 2, and the parent
    // then resumes one frame later, on 3.
    EXPECT_EQ(Stamps(), (EventLog{"parent start@0", "child start@0", "child end@2",
                                  "parent after child@2", "instant@2", "parent after instant@3"}));
    EXPECT_EQ(runtime.scheduler().liveRoutineCount(), 0u);
}

TEST_F(Routines, DestroyEndsThemAndFreesTheirFrames) {
    // The parent is suspended on its child at this point, so destroying the object must release a
    // nested pair as well as Blinker's plain loop.
    a->StartCoroutine(Parent(log, runtime));
    blinker->StartCoroutine("Blink");
    runtime.Destroy(object);
    runtime.Frame(kFrame);
    EXPECT_EQ(runtime.scheduler().liveRoutineCount(), 0u);
    log.clear();
    RunFrames(runtime, 3);
    EXPECT_TRUE(Stamps().empty());
    EXPECT_EQ(Count(log, "blink"), 0u);
}

}  // namespace
}  // namespace engine::testing

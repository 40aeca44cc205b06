/*
 * Runs a runtime with one physics system and two components that burn CPU time, and checks which
 * phase's timer that time lands in. The same setup runs with the timers off, then on, then off
 * again after a reset, so zero and non-zero readings differ only by the switch. Time and frame
 * counts are read back from the timers object the runtime owns.
 */
#include <gtest/gtest.h>

#include "platform/runtime/FrameTimers.h"
#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/TickRecorder.h"

namespace engine::testing {
namespace {

// Work the clock can see.
void Burn() {
    // volatile forces every addition to happen, so the hook takes measurable time and the
    // greater-than-zero checks can hold.
    volatile double x = 0.0;
    for (int i = 0; i < 20000; ++i) {
        x = x + 1.0;
    }
}

class Posing : public Component {
public:
    FramePhase framePhase() const override { return FramePhase::Animation; }
    void Update() override { Burn(); }
};
class Walking : public Component {
public:
    // With no framePhase override, its time is expected under FramePhase::Components.
    void LateUpdate() override { Burn(); }
};
class Stepping : public RuntimeSystem {
public:
    FramePhase framePhase() const override { return FramePhase::Physics; }
    void FixedStep(Runtime&, float) override { Burn(); }
};

TEST(FrameTimers, CountEachTickAndHookUnderItsSubsystemOnlyWhileOn) {
    Stepping physics;
    Runtime runtime;
    runtime.AddSystem(&physics);
    GameObject* o = runtime.CreateObject("A");
    o->AddComponent<Posing>();
    o->AddComponent<Walking>();
    FrameTimers& timers = runtime.frameTimers();

    RunFrames(runtime, 3, 0.02f);
    for (size_t p = 0; p < FrameTimers::kPhases; ++p) {
        EXPECT_EQ(timers.Seconds(static_cast<FramePhase>(p)), 0.0) << "off by default";
    }
    EXPECT_EQ(timers.frames(), 0u);

    timers.SetEnabled(true);
    // These three frames must include at least one fixed step, or the Physics timer would still
    // read zero.
    RunFrames(runtime, 3, 0.02f);
    EXPECT_EQ(timers.frames(), 3u);
    EXPECT_GT(timers.Seconds(FramePhase::Animation), 0.0);
    EXPECT_GT(timers.Seconds(FramePhase::Components), 0.0);
    EXPECT_GT(timers.Seconds(FramePhase::Physics), 0.0);
    EXPECT_EQ(timers.Seconds(FramePhase::Audio), 0.0) << "nothing of it ran";
    EXPECT_STREQ(FramePhaseName(FramePhase::Navigation), "navigation");

    timers.Reset();
    timers.SetEnabled(false);
    RunFrames(runtime, 2, 0.02f);
    EXPECT_EQ(timers.frames(), 0u);
    EXPECT_EQ(timers.Seconds(FramePhase::Animation), 0.0);
}

}  // namespace
}  // namespace engine::testing

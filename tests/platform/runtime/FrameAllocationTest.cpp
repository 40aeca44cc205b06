/*
 * Counts allocations across frames to show that a warmed-up runtime needs no new memory to run
 * them. Each test builds its objects, runs a few uncounted frames so that internal lists reach
 * their size, then compares AllocationCount before and after the measured frames.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/support/CountingAllocator.h"

namespace engine::testing {
namespace {

class Spinner : public Component {
public:
    Spinner() {
        Bind("Tick", &Spinner::Tick);
        Bind("Loop", &Spinner::Loop);
    }
    void FixedUpdate() override { ++fixed; }
    void Update() override { transform()->Rotate({0, 1, 0}); }
    void LateUpdate() override { ++late; }
    void Tick() { ++ticks; }
    // Never returns, so the measured frames hold waits of all four kinds but no coroutine starting
    // or ending.
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            co_await Seconds(0.05);
            co_await RealSeconds(0.05);
            co_await EndOfFrame();
        }
    }
    int fixed = 0, late = 0, ticks = 0;
};

TEST(FrameAllocation, SteadyFramesAllocateNothing) {
    Runtime runtime;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = runtime.CreateObject("Spinner");
        auto* s = o->AddComponent<Spinner>();
        s->InvokeRepeating("Tick", 0.0f, 0.1f);  // fires every few frames
        s->Invoke("Tick", 1000.0f);              // pending all along
        s->StartCoroutine("Loop");
        spinners.push_back(s);
    }
    for (int i = 0; i < 10; ++i) {
        runtime.Frame(1.0f / 60.0f);  // warm up: starts, first waits, scratch lists
    }
    const long before = AllocationCount();
    for (int i = 0; i < 120; ++i) {
        runtime.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    // Guards against an idle run that would allocate nothing anyway: 130 frames are about 2.17 s,
    // enough for some 21 ticks and 108 fixed steps.
    EXPECT_GT(spinners[0]->ticks, 10);
    EXPECT_GT(spinners[0]->fixed, 90);
}

TEST(FrameAllocation, FramesWithADestroyAllocateOnlyWhatTheCallerAllocated) {
    Runtime runtime;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 64; ++i) {
        objects.push_back(runtime.CreateObject("O"));
        objects.back()->AddComponent<Spinner>();
    }
    for (int i = 0; i < 2; ++i) {  // warm up the destroy lists, which swap buffers
        runtime.Destroy(objects.back());
        objects.pop_back();
        runtime.Frame(1.0f / 60.0f);
    }
    const long before = AllocationCount();
    // With the two warm-up rounds this uses 34 of the 64 objects, so the list never runs empty.
    // Its pop_back allocates nothing, which leaves the count to the runtime.
    for (int i = 0; i < 32; ++i) {
        runtime.Destroy(objects.back());
        objects.pop_back();
        runtime.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
}  // namespace engine::testing

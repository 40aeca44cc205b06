#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/TickRecorder.h"

namespace engine::testing {
namespace {

Routine LogAfter(EventLog& log, TimedWait wait, std::string line) {
    co_await wait;
    log.push_back(std::move(line));
}

TEST(FrameOrder, OneFrameRunsThePhasesInTheEngineOrder) {
    EventLog log;
    PhaseProbe probe(log);  // outlives the runtime too
    Runtime runtime;
    runtime.AddSystem(&probe);

    GameObject* a = runtime.CreateObject("A");
    auto* rec = a->AddComponent<TickRecorder>(log, "A");
    rec->Invoke("Ping", 0.0f);
    rec->StartCoroutine(LogAfter(log, NextFrame(), "routine.next"));
    rec->StartCoroutine(LogAfter(log, EndOfFrame(), "routine.end"));
    rec->onLateUpdate = [&] { runtime.Destroy(a); };
    log.clear();

    runtime.Frame(0.02f);  // exactly one fixed step

    const EventLog expected = {"begin",        "A.Start",    "A.FixedUpdate", "fixed",
                               "A.Update",     "A.Ping",     "routine.next",  "tweens",
                               "A.LateUpdate", "render",     "routine.end",   "end",
                               "A.OnDisable",  "A.OnDestroy"};
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, FixedStepsFollowGameTime) {
    struct Case {
        const char* what;
        float timeScale;
        float step;
        int frames;
        int fixedSteps;
    };
    const Case cases[] = {
        {"60 frames of 1/60 s", 1.0f, kFrame, 60, 50},
        {"50 frames of 1/50 s", 1.0f, 0.02f, 50, 50},
        {"double speed", 2.0f, kFrame, 60, 100},
        {"paused", 0.0f, kFrame, 60, 0},
        {"one hitch of a second is capped", 1.0f, 1.0f, 1, 16},
        {"a hitch at double speed too", 2.0f, 1.0f, 1, 16},
    };
    for (const Case& c : cases) {
        EventLog log;
        Runtime runtime;
        runtime.CreateObject("A")->AddComponent<TickRecorder>(log, "A");
        runtime.SetTimeScale(c.timeScale);
        RunFrames(runtime, c.frames, c.step);
        EXPECT_EQ(Count(log, "A.FixedUpdate"), static_cast<size_t>(c.fixedSteps)) << c.what;
        EXPECT_EQ(Count(log, "A.Update"), static_cast<size_t>(c.frames)) << c.what;
    }
}

TEST(FrameOrder, FixedStepsAtSixtyFramesASecondFallFiveInSix) {
    EventLog log;
    Runtime runtime;
    runtime.CreateObject("A")->AddComponent<TickRecorder>(log, "A");
    std::vector<size_t> perFrame;
    for (int i = 0; i < 12; ++i) {
        const size_t before = Count(log, "A.FixedUpdate");
        runtime.Frame(kFrame);
        perFrame.push_back(Count(log, "A.FixedUpdate") - before);
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
}

TEST(FrameOrder, ClockFollowsScaleFromTheNextFrameAndCapsGameStep) {
    Runtime runtime;
    runtime.Frame(kFrame);
    EXPECT_FLOAT_EQ(runtime.time().deltaTime, kFrame);
    runtime.SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(runtime.time().deltaTime, kFrame);  // this frame keeps its step
    runtime.Frame(kFrame);
    EXPECT_FLOAT_EQ(runtime.time().deltaTime, kFrame * 0.5f);
    EXPECT_FLOAT_EQ(runtime.time().unscaledDeltaTime, kFrame);

    runtime.SetTimeScale(1.0f);
    const double before = runtime.time().time;
    const double realBefore = runtime.time().unscaledTime;
    runtime.Frame(5.0f);
    EXPECT_NEAR(runtime.time().time - before, 0.3333, 1e-6);
    EXPECT_NEAR(runtime.time().unscaledTime - realBefore, 5.0, 1e-6);
    runtime.SetTimeScale(3.0f);
    runtime.Frame(0.2f);
    EXPECT_NEAR(runtime.time().deltaTime, 0.3333, 1e-6);  // the cap holds for the scaled step

    runtime.SetTimeScale(-1.0f);  // refused
    EXPECT_EQ(runtime.timeScale(), 3.0f);
}

TEST(FrameOrder, StartRunsOnceBeforeTheFirstUpdateOnlyWhileEnabled) {
    EventLog log;
    Runtime runtime;
    GameObject* a = runtime.CreateObject("A");
    auto* rec = a->AddComponent<TickRecorder>(log, "A");
    rec->SetEnabled(false);
    RunFrames(runtime, 3);
    EXPECT_EQ(Count(log, "A.Start"), 0u);
    EXPECT_EQ(Count(log, "A.Update"), 0u);

    log.clear();
    rec->SetEnabled(true);
    runtime.Frame(kFrame);
    EXPECT_EQ(Only(log, "Start").size(), 1u);
    EXPECT_EQ(log.front(), "A.OnEnable");
    EXPECT_EQ(log[1], "A.Start");

    a->SetActive(false);
    a->SetActive(true);
    rec->SetEnabled(false);
    rec->SetEnabled(true);
    RunFrames(runtime, 3);
    EXPECT_EQ(Count(log, "A.Start"), 1u);
    EXPECT_EQ(Count(log, "A.Awake"), 0u);  // Awake ran once, before the log was cleared
}

TEST(FrameOrder, ObjectMadeInUpdateStartsBeforeThatFramesLateUpdate) {
    EventLog log;
    Runtime runtime;
    auto* a = runtime.CreateObject("A")->AddComponent<TickRecorder>(log, "A");
    runtime.Frame(kFrame);
    bool startedInsideCreate = true;
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        runtime.CreateObject("B")->AddComponent<TickRecorder>(log, "B");
        startedInsideCreate = Count(log, "B.Start") != 0;
    };
    log.clear();
    runtime.Frame(kFrame);

    EXPECT_FALSE(startedInsideCreate);
    std::erase(log, "A.FixedUpdate");
    const EventLog expected = {"A.Update", "B.Awake",      "B.OnEnable",
                               "B.Start",  "A.LateUpdate", "B.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, AwakeAndOnEnableRunPerComponentThenChildren) {
    EventLog log;
    Runtime runtime;
    Prefab prefab{"Hero", [&](GameObject& root) {
                      root.AddComponent<TickRecorder>(log, "Root1");
                      root.AddComponent<TickRecorder>(log, "Root2");
                      runtime.CreateObject("Child", root.transform())
                          ->AddComponent<TickRecorder>(log, "Child");
                  }};
    runtime.Instantiate(prefab);
    const EventLog expected = {"Root1.Awake",    "Root1.OnEnable", "Root2.Awake",
                               "Root2.OnEnable", "Child.Awake",    "Child.OnEnable"};
    EXPECT_EQ(log, expected);
}

// On a scene load every object exists and has woken before the first Start; an Awake can see
// an object made after its own.
TEST(FrameOrder, SceneLoadWakesEveryObjectBeforeAnyStart) {
    EventLog log;
    Runtime runtime;
    bool firstSawSecond = false;
    runtime.RegisterScene("Level", 3, [&](Runtime& rt) {
        auto* first = rt.CreateObject("First")->AddComponent<TickRecorder>(log, "First");
        first->onAwake = [&] { firstSawSecond = rt.Find("Second") != nullptr; };
        rt.CreateObject("Second")->AddComponent<TickRecorder>(log, "Second");
    });
    runtime.LoadScene("Level");
    EXPECT_TRUE(log.empty());  // the load waits for the end of the frame
    runtime.Frame(kFrame);
    EXPECT_EQ(log, (EventLog{"First.Awake", "First.OnEnable", "Second.Awake", "Second.OnEnable"}));
    EXPECT_TRUE(firstSawSecond);
    EXPECT_EQ(runtime.activeScene()->name, "Level");
    EXPECT_EQ(runtime.activeScene()->buildIndex, 3);

    log.clear();
    runtime.Frame(kFrame);
    EXPECT_EQ(Only(log, "Start"), (EventLog{"First.Start", "Second.Start"}));
}

TEST(FrameOrder, InactiveObjectsSleepUntilActivated) {
    EventLog log;
    Runtime runtime;
    GameObject* parent = runtime.CreateObject("Parent");
    parent->SetActive(false);
    GameObject* child = runtime.CreateObject("Child", parent->transform());
    child->AddComponent<TickRecorder>(log, "Child");
    RunFrames(runtime, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(log, (EventLog{"Child.Awake", "Child.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "Child.OnDisable");
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Components that override one frame tick each.
struct FixedOnly : Component {
    void FixedUpdate() override { ++calls; }
    int calls = 0;
};
struct LateOnly : Component {
    void LateUpdate() override { ++calls; }
    int calls = 0;
};

// Each tick reaches exactly the components that have it, while objects come and go.
TEST(FrameOrder, TicksReachTheirComponentsWhileObjectsComeAndGo) {
    Runtime runtime;
    auto* fixed = runtime.CreateObject("Fixed")->AddComponent<FixedOnly>();
    auto* late = runtime.CreateObject("Late")->AddComponent<LateOnly>();
    std::vector<Ref<LateOnly>> churn;
    for (int frame = 0; frame < 60; ++frame) {
        // Destroy the oldest short-lived object and make two more every frame.
        if (!churn.empty() && churn.front()) {
            runtime.Destroy(churn.front()->gameObject());
            churn.erase(churn.begin());
        }
        for (int i = 0; i < 2; ++i) {
            churn.emplace_back(runtime.CreateObject("Churn")->AddComponent<LateOnly>());
        }
        runtime.Frame(kFrame);
    }
    EXPECT_EQ(fixed->calls, 50);
    EXPECT_EQ(late->calls, 60);
    // 120 made, the first 59 destroyed: the oldest survivor, number 59, was made before the
    // 30th frame and ran LateUpdate in it and in each of the 30 frames since.
    ASSERT_TRUE(churn.front());
    EXPECT_EQ(churn.size(), 61u);
    EXPECT_EQ(churn.front()->calls, 31);
    EXPECT_EQ(churn.back()->calls, 1);
}

// A component's tick that switches others on and off mid-loop: one switched on ahead of it
// ticks in the same loop, one behind it from the next frame, one switched off ahead does not
// tick; across more components than one word of the tick roster holds.
TEST(FrameOrder, ComponentsSwitchedDuringALoopTickByTheirPlaceInIt) {
    EventLog log;
    Runtime runtime;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 130; ++i) {
        objects.push_back(runtime.CreateObject("O" + std::to_string(i)));
        objects.back()->AddComponent<TickRecorder>(log, std::to_string(i));
    }
    RunFrames(runtime, 1);  // all started
    objects[10]->SetActive(false);
    objects[120]->SetActive(false);
    auto* switcher = objects[64]->GetComponent<TickRecorder>();
    switcher->onUpdate = [&] {
        objects[10]->SetActive(true);
        objects[120]->SetActive(true);
        objects[100]->SetActive(false);
        switcher->onUpdate = nullptr;
    };
    log.clear();
    RunFrames(runtime, 1);
    EventLog expected;
    for (int i = 0; i < 130; ++i) {
        if (i != 10 && i != 100) {
            expected.push_back(std::to_string(i) + ".Update");
        }
    }
    EXPECT_EQ(Only(log, ".Update"), expected);
    log.clear();
    RunFrames(runtime, 1);
    EXPECT_EQ(Count(log, "10.Update"), 1u);
    EXPECT_EQ(Count(log, "100.Update"), 0u);
    EXPECT_EQ(Only(log, ".Update").size(), 129u);
}

// In a big registry of components without ticks, a ticking one is found wherever it sits: one
// switched on far ahead during the loop, in a stretch that has had nothing to tick for frames,
// ticks in the same loop; one switched off there does not; the registry closing its gaps
// keeps them found.
TEST(FrameOrder, TicksAreFoundAcrossABigRegistryOfTicklessComponents) {
    struct Prop : Component {};
    EventLog log;
    Runtime runtime;
    const int kSize = 9000;  // more than two stretches of 4096
    std::vector<GameObject*> objects;
    for (int i = 0; i < kSize; ++i) {
        objects.push_back(runtime.CreateObject("O" + std::to_string(i)));
        objects.back()->AddComponent<Prop>();
    }
    const int ticking[] = {5, 4200, 8500, 8999};
    for (int i : ticking) {
        objects[static_cast<size_t>(i)]->AddComponent<TickRecorder>(log, std::to_string(i));
    }
    RunFrames(runtime, 1);  // all started
    objects[8500]->SetActive(false);
    RunFrames(runtime, 2);  // the stretch of 8500 has been found empty
    auto* switcher = objects[5]->GetComponent<TickRecorder>();
    switcher->onUpdate = [&] {
        objects[8500]->SetActive(true);
        objects[4200]->SetActive(false);
        switcher->onUpdate = nullptr;
    };
    log.clear();
    RunFrames(runtime, 1);
    EXPECT_EQ(Only(log, ".Update"), (EventLog{"5.Update", "8500.Update", "8999.Update"}));

    for (int i = 0; i < 4000; ++i) {
        runtime.Destroy(objects[static_cast<size_t>(i)]);
    }
    objects[4200]->SetActive(true);
    RunFrames(runtime, 1);  // the destroys close the gaps at the end of the frame
    log.clear();
    RunFrames(runtime, 1);
    EXPECT_EQ(Only(log, ".Update"), (EventLog{"4200.Update", "8500.Update", "8999.Update"}));
}

}  // namespace
}  // namespace engine::testing

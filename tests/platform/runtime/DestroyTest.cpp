/*
 * Checks what happens between a request to destroy something and its freeing, and how prefabs are
 * copied. A request leaves its target alive until the end of the frame, when the freeing also
 * nulls each Ref to it; a delayed request first waits for game time to pass. Recorders log the
 * lifecycle callbacks, from which the tests read order and counts. Some tests hook a callback to
 * destroy or create objects while the runtime is in the middle of a pass.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/TickRecorder.h"

namespace engine::testing {
namespace {

TEST(Destroy, TakesEffectAtTheEndOfTheFrameAndNullsReferences) {
    EventLog log;
    Runtime runtime;
    GameObject* a = runtime.CreateObject("A");
    auto* rec = a->AddComponent<TickRecorder>(log, "A");
    Ref<GameObject> objectRef(a);
    Ref<TickRecorder> componentRef(rec);
    bool presentAfterRequest = false;
    rec->onUpdate = [&] {
        runtime.Destroy(a);
        // Read inside the same Update as the request: both references must still hold here and be
        // null only after the frame.
        presentAfterRequest = objectRef && componentRef;
    };
    runtime.Frame(kFrame);
    EXPECT_TRUE(presentAfterRequest);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_EQ(runtime.Find("A"), nullptr);
    // LateUpdate of an object on its way out is skipped.
    EXPECT_EQ(Count(log, "A.LateUpdate"), 0u);
}

TEST(Destroy, AfterADelayCountsGameTime) {
    Runtime runtime;
    GameObject* a = runtime.CreateObject("A");
    Ref<GameObject> ref(a);
    runtime.Destroy(a, 0.5f);
    // 29 frames make about 0.483 s, one frame short of the delay.
    RunFrames(runtime, 29);
    EXPECT_TRUE(ref);
    runtime.SetTimeScale(0.0f);
    // A hundred frames at scale zero add no game time, so the delay is still one frame short
    // afterwards.
    RunFrames(runtime, 100);
    EXPECT_TRUE(ref);
    runtime.SetTimeScale(1.0f);
    runtime.Frame(kFrame);  // frame 30 of game time: 0.5 s
    EXPECT_FALSE(ref);
}

// A delayed destroy and a delayed call of the same delay land in the same frame, also at
// frame steps whose sum falls just short of the delay (50 x 0.02f < 1.0).
TEST(Destroy, DelayedDestroyAndDelayedCallOfTheSameDelayLandTogether) {
    EventLog log;
    Runtime runtime;
    GameObject* a = runtime.CreateObject("A");
    auto* rec = runtime.CreateObject("B")->AddComponent<TickRecorder>(log, "B");
    Ref<GameObject> ref(a);
    runtime.Destroy(a, 1.0f);
    rec->Invoke("Ping", 1.0f);
    // 49 steps reach 0.98 s, too early for either of the two.
    RunFrames(runtime, 49, 0.02f);
    EXPECT_TRUE(ref);
    EXPECT_EQ(Count(log, "B.Ping"), 0u);
    runtime.Frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Count(log, "B.Ping"), 1u);
}

TEST(Destroy, DisablesTheWholeTreeBeforeDestroyingIt) {
    EventLog log;
    Runtime runtime;
    GameObject* parent = runtime.CreateObject("P");
    parent->AddComponent<TickRecorder>(log, "P");
    GameObject* child = runtime.CreateObject("C", parent->transform());
    child->AddComponent<TickRecorder>(log, "C");
    GameObject* sleeping = runtime.CreateObject("S", parent->transform());
    // Must come before AddComponent: a recorder added to an active object wakes at once and would
    // then log its own OnDisable and OnDestroy.
    sleeping->SetActive(false);
    sleeping->AddComponent<TickRecorder>(log, "S");  // never woke: no callbacks
    runtime.Frame(kFrame);
    log.clear();

    runtime.Destroy(parent);
    runtime.Frame(kFrame);
    EXPECT_EQ(Only(log, "OnDisable"), (EventLog{"P.OnDisable", "C.OnDisable"}));
    // The last four lines show that the whole tree is disabled before the first OnDestroy, parent
    // ahead of child both times, with nothing from S.
    const EventLog tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (EventLog{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_EQ(runtime.Find("C"), nullptr);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
    EventLog log;
    Runtime runtime;
    GameObject* a = runtime.CreateObject("A");
    auto* first = a->AddComponent<TickRecorder>(log, "First");
    auto* second = a->AddComponent<TickRecorder>(log, "Second");
    runtime.Destroy(first);
    EXPECT_EQ(a->GetComponent<TickRecorder>(), second);  // a component on its way out is not found
    runtime.Frame(kFrame);
    // The end of the frame removes the component from the list, while its object lives on with the
    // other one.
    EXPECT_EQ(a->components().size(), 1u);
    EXPECT_EQ(Count(log, "First.OnDestroy"), 1u);
    log.clear();
    runtime.Frame(kFrame);
    EXPECT_EQ(Count(log, "First.Update"), 0u);
    EXPECT_EQ(Count(log, "Second.Update"), 1u);
}

// OnDestroy that destroys other objects (already queued, or about to be freed by the same
// pass) or a component of one: nothing is touched after it is freed.
TEST(Destroy, OnDestroyMayDestroyOtherObjectsAndComponents) {
    EventLog log;
    Runtime runtime;
    // The new scene builds nothing, so an object that Find still returns after the load is a
    // leftover of the old one.
    runtime.RegisterScene("Next", 1, [](Runtime&) {});
    auto* a = runtime.CreateObject("A")->AddComponent<TickRecorder>(log, "A");
    GameObject* b = runtime.CreateObject("B");
    auto* bRec = b->AddComponent<TickRecorder>(log, "B");
    GameObject* c = runtime.CreateObject("C");
    a->onDestroy = [&] {
        runtime.Destroy(b);
        runtime.Destroy(bRec);
        runtime.Destroy(c);
    };
    runtime.LoadScene("Next");  // closes A, B and C in one pass
    runtime.Frame(kFrame);
    // B is asked to go three ways, by the closing scene, as an object and through its component,
    // yet its OnDestroy runs once.
    EXPECT_EQ(Count(log, "B.OnDestroy"), 1u);
    EXPECT_EQ(runtime.Find("B"), nullptr);
    EXPECT_EQ(runtime.Find("C"), nullptr);
}

TEST(Destroy, ObjectsMadeInOnDestroyWhileASceneClosesCloseWithIt) {
    EventLog log;
    Runtime runtime;
    runtime.RegisterScene("Next", 1, [](Runtime&) {});
    auto* a = runtime.CreateObject("A")->AddComponent<TickRecorder>(log, "A");
    a->onDestroy = [&] { runtime.CreateObject("Debris")->AddComponent<TickRecorder>(log, "D"); };
    runtime.LoadScene("Next");
    runtime.Frame(kFrame);
    EXPECT_EQ(runtime.Find("Debris"), nullptr);
    // The debris gets its own OnDestroy, so it is closed like the rest and not merely lost from
    // Find.
    EXPECT_EQ(Count(log, "D.OnDestroy"), 1u);
    // Further frames must run without stumbling over the freed debris.
    RunFrames(runtime, 2);
}

TEST(Instantiate, CopiesAreNamedCloneAndPlacedInWorldSpace) {
    EventLog log;
    Runtime runtime;
    int built = 0;
    // A prefab is a name and a builder. The builder runs anew for each copy, so two copies make
    // built 2.
    Prefab bullet{"Bullet", [&](GameObject& root) {
                      ++built;
                      root.AddComponent<TickRecorder>(log, "Bullet");
                      runtime.CreateObject("Trail", root.transform());
                  }};
    GameObject* gun = runtime.CreateObject("Gun");
    gun->transform()->SetPosition({10, 0, 0});
    GameObject* copy =
        runtime.Instantiate(bullet, {1, 2, 3}, Quaternion::Euler(0, 90, 0), gun->transform());
    GameObject* second = runtime.Instantiate(bullet);
    EXPECT_EQ(copy->name, "Bullet(Clone)");
    EXPECT_EQ(second->name, "Bullet(Clone)");
    EXPECT_EQ(built, 2);
    EXPECT_EQ(copy->transform()->parent(), gun->transform());
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "Trail");
    // The copy stays at x 1 although its parent stands at x 10; a position taken as local would
    // have given 11.
    const Vector3 p = copy->transform()->position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_NEAR(copy->transform()->eulerAngles().y, 90, 1e-3);
    // Awake runs inside Instantiate, while Start waits for a frame, and none has run here.
    EXPECT_EQ(Count(log, "Bullet.Awake"), 2u);
    EXPECT_EQ(Count(log, "Bullet.Start"), 0u);
    // Find follows a slash-separated path down the hierarchy. The second copy has the same name
    // but no parent, so it does not match.
    EXPECT_EQ(runtime.Find("Gun/Bullet(Clone)/Trail"),
              copy->transform()->GetChild(0)->gameObject());
}

}  // namespace
}  // namespace engine::testing

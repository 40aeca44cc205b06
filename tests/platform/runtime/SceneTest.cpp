/*
 * Loads, unloads and searches scenes through one runtime and checks which objects are left. The
 * fixture registers two scenes whose builders each create one recorder object, then loads Menu and
 * runs a frame, so each test starts with Menu active and an empty log. A load is only requested by
 * the call and carried out when a frame runs, which is why the tests run Frame before they look.
 * Objects given to DontDestroyOnLoad move to the runtime's persistent scene and so outlive the
 * load.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "tests/platform/runtime/TickRecorder.h"

namespace engine::testing {
namespace {

struct Scenes : ::testing::Test {
    EventLog log;
    Runtime runtime;
    void SetUp() override {
        // The builder runs when the scene is loaded, not here, so what it captures must still be
        // alive then; log, declared before the runtime, is.
        runtime.RegisterScene("Menu", 1, [this](Runtime& rt) {
            rt.CreateObject("MenuCanvas")->AddComponent<TickRecorder>(log, "Menu");
        });
        runtime.RegisterScene("Game", 2, [this](Runtime& rt) {
            rt.CreateObject("World")->AddComponent<TickRecorder>(log, "World");
        });
        runtime.LoadScene("Menu");
        runtime.Frame(kFrame);
        // Drops the lines Menu's recorder wrote while loading, so later counts cover only what the
        // test itself causes.
        log.clear();
    }
};

TEST_F(Scenes, LoadReplacesTheSceneAndKeepsSurvivorsWithTheirHierarchy) {
    GameObject* keeper = runtime.CreateObject("Keeper");
    keeper->AddComponent<TickRecorder>(log, "Keeper");
    GameObject* child = runtime.CreateObject("KeeperChild", keeper->transform());
    GameObject* grandChild = runtime.CreateObject("Deep", child->transform());
    runtime.DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, which a raw pointer couldn't show.
    Ref<GameObject> menu(runtime.Find("MenuCanvas"));
    ASSERT_TRUE(menu);

    runtime.LoadScene(2);
    runtime.Frame(kFrame);

    EXPECT_FALSE(menu);
    EXPECT_EQ(runtime.activeScene()->name, "Game");
    EXPECT_EQ(runtime.activeScene()->buildIndex, 2);
    // The path leads to the very same grandchild pointer, so the hierarchy was kept and not
    // rebuilt.
    EXPECT_EQ(runtime.Find("Keeper/KeeperChild/Deep"), grandChild);
    EXPECT_EQ(child->transform()->parent(), keeper->transform());
    EXPECT_EQ(grandChild->scene(), &runtime.persistentScene());
    EXPECT_EQ(Count(log, "Keeper.Awake"), 1u);  // at creation only
    EXPECT_EQ(Count(log, "Keeper.OnDestroy"), 0u);
    EXPECT_EQ(Count(log, "Menu.OnDestroy"), 1u);
    EXPECT_EQ(Count(log, "World.Awake"), 1u);
    ASSERT_EQ(runtime.loadedScenes().size(), 2u);  // survivors' scene and Game
}

TEST_F(Scenes, ARequestedLoadSurvivesMoreScenesBeingRegistered) {
    runtime.LoadScene("Game");
    // Many registrations between the request and the frame make the scene registry grow. A pending
    // load that relied on an entry's address could break if the entries moved.
    for (int i = 0; i < 64; ++i) {
        runtime.RegisterScene("Extra" + std::to_string(i), 10 + i, [](Runtime&) {});
    }
    runtime.Frame(kFrame);
    EXPECT_EQ(runtime.activeScene()->name, "Game");
    EXPECT_NE(runtime.Find("World"), nullptr);
}

TEST_F(Scenes, OnlyRootsCanSurvive) {
    GameObject* root = runtime.CreateObject("Root");
    GameObject* child = runtime.CreateObject("Child", root->transform());
    // Child is not a root, so this call doesn't save it: it goes down with Root when Game is
    // loaded.
    runtime.DontDestroyOnLoad(child);
    Ref<GameObject> ref(child);
    runtime.LoadScene("Game");
    runtime.Frame(kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(Scenes, ReparentingUnderASurvivorMovesTheSubtreeToItsScene) {
    GameObject* keeper = runtime.CreateObject("Keeper");
    runtime.DontDestroyOnLoad(keeper);
    GameObject* moved = runtime.CreateObject("Moved");
    GameObject* movedChild = runtime.CreateObject("MovedChild", moved->transform());
    moved->transform()->SetParent(keeper->transform());
    // The scene changes for the whole subtree as soon as SetParent returns, before any frame runs.
    EXPECT_EQ(movedChild->scene(), &runtime.persistentScene());
    runtime.LoadScene("Game");
    runtime.Frame(kFrame);
    EXPECT_EQ(runtime.Find("Keeper/Moved/MovedChild"), movedChild);
    // Back to a root: it stays in the survivors' scene.
    movedChild->transform()->SetParent(nullptr);
    EXPECT_EQ(movedChild->scene(), &runtime.persistentScene());
}

TEST_F(Scenes, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    std::shared_ptr<AsyncOperation> op = runtime.LoadSceneAsync("Game");
    op->allowSceneActivation = false;
    float last = 0.0f;
    bool rose = true;
    // 300 frames are ten times the half second the load needs, so progress has long stopped at 0.9
    // and only the flag holds it back.
    for (int i = 0; i < 300; ++i) {
        runtime.Frame(kFrame);
        // Compares each reading with the one before, so a single drop in progress leaves rose
        // false for good.
        rose = rose && op->progress >= last;
        last = op->progress;
    }
    EXPECT_TRUE(rose);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(runtime.activeScene()->name, "Menu");

    op->allowSceneActivation = true;
    runtime.Frame(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(runtime.activeScene()->name, "Game");
    EXPECT_EQ(runtime.Find("MenuCanvas"), nullptr);
}

TEST_F(Scenes, BackgroundLoadReachesItsHoldInHalfARealSecond) {
    runtime.SetTimeScale(0.0f);  // real time drives it
    std::shared_ptr<AsyncOperation> op = runtime.LoadSceneAsync("Game");
    // At 30 frames to half a second, 29 frames fall just short of the hold. Two more make 31,
    // enough to pass it and, with activation allowed by default, to finish the load.
    RunFrames(runtime, 29);
    EXPECT_FALSE(op->isDone);
    EXPECT_LT(op->progress, 0.9f);
    RunFrames(runtime, 2);
    EXPECT_TRUE(op->isDone);
}

TEST_F(Scenes, UnloadClosesOnlyThatScene) {
    GameObject* keeper = runtime.CreateObject("Keeper");
    // Moves Keeper out of Menu into the persistent scene, so unloading Menu can't take it along.
    runtime.DontDestroyOnLoad(keeper);
    std::shared_ptr<AsyncOperation> op = runtime.UnloadSceneAsync("Menu");
    runtime.Frame(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(runtime.Find("MenuCanvas"), nullptr);
    EXPECT_EQ(runtime.Find("Keeper"), keeper);
}

TEST_F(Scenes, FindObjectOfTypeSeesActiveObjectsOnly) {
    auto* world = runtime.CreateObject("Hidden")->AddComponent<TickRecorder>(log, "Hidden");
    world->gameObject()->SetActive(false);
    // Two recorders exist, but Hidden is inactive, so the search has to return Menu's.
    Ref<TickRecorder> menu(runtime.FindObjectOfType<TickRecorder>());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->gameObject()->name, "MenuCanvas");
    menu->gameObject()->SetActive(false);
    EXPECT_EQ(runtime.FindObjectOfType<TickRecorder>(), nullptr);
    EXPECT_TRUE(runtime.FindObjectsOfType<TickRecorder>().empty());
    world->gameObject()->SetActive(true);
    EXPECT_EQ(runtime.FindObjectOfType<TickRecorder>(), world);
    EXPECT_EQ(runtime.Find("MenuCanvas"), nullptr);  // inactive
}

TEST_F(Scenes, ComponentLookupsOnAnObjectItsParentsAndChildren) {
    GameObject* root = runtime.CreateObject("Root");
    GameObject* mid = runtime.CreateObject("Mid", root->transform());
    GameObject* leaf = runtime.CreateObject("Leaf", mid->transform());
    auto* rootRec = root->AddComponent<TickRecorder>(log, "Root");
    auto* leafRec = leaf->AddComponent<TickRecorder>(log, "Leaf");
    EXPECT_EQ(mid->GetComponent<TickRecorder>(), nullptr);
    // Mid has no recorder of its own, so the lookup climbs to Root; the next one goes down to
    // Leaf.
    EXPECT_EQ(mid->GetComponentInParent<TickRecorder>(), rootRec);
    EXPECT_EQ(mid->GetComponentInChildren<TickRecorder>(), leafRec);
    leaf->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<TickRecorder>(), nullptr);
    // Passing true includes inactive objects, so Leaf is found again.
    EXPECT_EQ(mid->GetComponentInChildren<TickRecorder>(true), leafRec);
    // The search starts at the object itself: Root's own recorder and the inactive Leaf's make
    // two.
    EXPECT_EQ(root->GetComponentsInChildren<TickRecorder>(true).size(), 2u);
}

}  // namespace
}  // namespace engine::testing

/*
 * Plays the loading screen against an in-memory runtime with two registered scenes, both built by
 * one function, so each scene carries a LoadingManager of its own. A test opens a scene, takes the
 * screen from the static LoadingManager::instance, starts a load and steps frames while it watches
 * the bar, the tap prompt and the active scene. The build counters tell a scene that was built
 * again from one that merely stayed active. A pointer taken from instance belongs to the scene
 * that built it, so it has to be fetched again after a scene change.
 */
#include "ui/LoadingManager.h"

#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/FrameDriver.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Two scenes, each with its own loading screen and a count of how often it was built.
class LoadingManagerTest : public ::testing::Test {
protected:
    LoadingManagerTest() {
        runtime_.AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
        // Registering stores the builder; the counter rises when the scene is actually built,
        // which is what the cancel tests measure.
        runtime_.RegisterScene("MainMenu", 1, [this](engine::Runtime& rt) {
            ++menuBuilds_;
            Build(rt);
        });
        runtime_.RegisterScene("GamePlay", 2, [this](engine::Runtime& rt) {
            ++gameplayBuilds_;
            Build(rt);
        });
    }

    // The manager sits on the canvas and not on the window, so it stays active while its window is
    // hidden. Window, prompt and loadingObj start inactive, the bar empty and the button refused,
    // so whatever a test later finds shown was shown by the manager.
    static void Build(engine::Runtime& rt) {
        engine::GameObject* root = rt.CreateObject("Canvas");
        auto* lm = root->AddComponent<LoadingManager>();
        engine::GameObject* window = rt.CreateObject("LoadingWindow", root->transform());
        lm->LoadingWindow = window;
        lm->loadingBar = rt.CreateObject("Bar", window->transform())->AddComponent<engine::Image>();
        lm->loadingBar->SetFillAmount(0.0f);
        lm->LoadButton = window->AddComponent<engine::Button>();
        lm->LoadButton->interactable = false;
        lm->TipText = rt.CreateObject("Tip", window->transform())->AddComponent<engine::Text>();
        lm->TipStrings = {"first tip", "second tip", "third tip"};
        lm->tapToStart = rt.CreateObject("TapToStart", window->transform());
        lm->loadingObj = rt.CreateObject("LoadingObj", window->transform());
        lm->tapToStart->SetActive(false);
        lm->loadingObj->SetActive(false);
        window->SetActive(false);
    }

    // A failed ASSERT_NE returns from this helper alone; the calling test would carry on.
    void Open(const char* scene) {
        runtime_.LoadScene(scene);
        runtime_.Frame(kFrame);
        ASSERT_NE(LoadingManager::instance, nullptr);
    }

    // At 60 steps a second, Frames(120) is two seconds and Frames(600) ten.
    void Frames(int n) { engine::testing::RunFrameSteps(runtime_, n, kFrame); }

    std::string Scene() const { return runtime_.activeScene()->name; }

    engine::Runtime runtime_;
    int menuBuilds_ = 0;
    int gameplayBuilds_ = 0;
};

TEST_F(LoadingManagerTest, ALoadHoldsAtNinetyPercentUntilTheTap) {
    Open("MainMenu");
    LoadingManager* lm = LoadingManager::instance;
    lm->LoadLevel("GamePlay", "MainMenu");
    EXPECT_TRUE(lm->LoadingWindow->activeSelf());
    EXPECT_EQ(lm->loadingSceneName, "GamePlay");
    EXPECT_EQ(lm->unloadSceneName, "MainMenu");
    // The pick among the three tips is left open, so each of them passes and a failure prints the
    // one found.
    const std::string tip = lm->TipText->text;
    EXPECT_TRUE(tip == "first tip" || tip == "second tip" || tip == "third tip") << tip;

    // On the way up the bar follows the progress and the tap is refused.
    Frames(5);
    ASSERT_NE(lm->operation, nullptr);
    EXPECT_LT(lm->operation->progress, 0.9f);
    // The bar is scaled to the hold point and not to 1: a progress of 0.45 shows as a bar of 0.5,
    // and 0.9 as a full one.
    EXPECT_NEAR(lm->loadingBar->fillAmount(), lm->operation->progress / 0.9f, 0.05f);
    EXPECT_GT(lm->loadingBar->fillAmount(), 0.0f);
    EXPECT_FALSE(lm->LoadButton->interactable);
    EXPECT_FALSE(lm->tapToStart->activeSelf());

    // Held: a full bar, the prompt, and no scene change however long it waits.
    Frames(600);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(LoadingManager::instance, lm);
    EXPECT_FLOAT_EQ(lm->loadingBar->fillAmount(), 1.0f);
    EXPECT_TRUE(lm->LoadButton->interactable);
    EXPECT_TRUE(lm->tapToStart->activeSelf());
    EXPECT_FALSE(lm->operation->isDone);

    // SwitchScene stands for the tap. The prompt gives way to loadingObj within the call itself,
    // before a frame runs; the scene change follows in the next two frames.
    lm->SwitchScene();
    EXPECT_FALSE(lm->tapToStart->activeSelf());
    EXPECT_EQ(lm->tapToStart->transform()->localScale(), engine::Vector3::zero());
    EXPECT_TRUE(lm->loadingObj->activeSelf());
    Frames(2);
    EXPECT_EQ(Scene(), "GamePlay");
    EXPECT_EQ(gameplayBuilds_, 1);
    // From here the screen is read through instance again, because lm belonged to the scene that
    // was left.
    EXPECT_NE(LoadingManager::instance, nullptr);
    EXPECT_FALSE(LoadingManager::instance->LoadingWindow->activeSelf());
}

TEST_F(LoadingManagerTest, CancellingReloadsTheSceneTheLoadStartedFrom) {
    Open("GamePlay");
    LoadingManager::instance->LoadLevel("MainMenu", "GamePlay");
    Frames(120);
    LoadingManager::instance->CancelOperation();
    Frames(1);
    EXPECT_EQ(Scene(), "GamePlay");
    // One build comes from Open and the second from the cancel, so the scene was rebuilt and did
    // not just stay.
    EXPECT_EQ(gameplayBuilds_, 2);  // from its start
    EXPECT_EQ(menuBuilds_, 0);
    ASSERT_NE(LoadingManager::instance, nullptr);
    EXPECT_FALSE(LoadingManager::instance->LoadingWindow->activeSelf());

    // The abandoned load never takes over, even if something later allowed it.
    Frames(300);
    EXPECT_EQ(Scene(), "GamePlay");
    EXPECT_EQ(menuBuilds_, 0);
}

TEST_F(LoadingManagerTest, CancellingBeforeTheHoldWorksToo) {
    Open("MainMenu");
    LoadingManager::instance->LoadLevel("GamePlay", "MainMenu");
    // Two frames are fewer than the five after which the first test still finds progress below
    // 0.9, so this cancel lands in mid-load.
    Frames(2);
    LoadingManager::instance->CancelOperation();
    Frames(300);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(menuBuilds_, 2);
    EXPECT_EQ(gameplayBuilds_, 0);
}

TEST_F(LoadingManagerTest, AnUnknownSceneStartsNoLoad) {
    Open("MainMenu");
    LoadingManager* lm = LoadingManager::instance;
    lm->LoadLevel("NoSuchScene", "MainMenu");
    Frames(60);
    // A refused load leaves no operation behind and the window hidden, so the player is not stuck
    // behind a screen that cannot finish.
    EXPECT_EQ(lm->operation, nullptr);
    EXPECT_FALSE(lm->LoadingWindow->activeSelf());
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(LoadingManagerTest, TheLastLoadedScenesScreenIsTheInstance) {
    Open("MainMenu");
    LoadingManager* menu = LoadingManager::instance;
    EXPECT_EQ(menu->gameObject()->scene()->name, "MainMenu");
    Open("GamePlay");
    EXPECT_NE(LoadingManager::instance, nullptr);
    // The check goes by scene name and not by comparing with the menu pointer: a freed address can
    // be used again, so different pointers would not be certain.
    EXPECT_EQ(LoadingManager::instance->gameObject()->scene()->name, "GamePlay");
}

}  // namespace
}  // namespace game

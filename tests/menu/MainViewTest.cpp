/*
 * Walks the main menu from hero to mode to mission to loading, and checks on the way the menu's
 * flags, the game manager's selection and what is on screen. The hero screen comes first and lets
 * the player on with an unlocked hero; the mission list then preselects a mission, so play works
 * without a choice. Progress, coins and the chosen hero go into the store before boot. Missions
 * and heroes are indexed from 0, while their lock keys and the mission buttons count from 1. The
 * last test runs BubbleFast alone on a bare runtime.
 */
#include "menu/MainView.h"

#include <gtest/gtest.h>

#include "menu/BubbleFast.h"
#include "tests/menu/MenuSceneFixture.h"
#include "ui/LoadingManager.h"

namespace game {
namespace {

class MainViewTest : public MenuSceneTest {
protected:
    // Needs the hero screen open on an unlocked hero, which is what a new store shows. A failed
    // assertion in here ends this helper but not the calling test, which goes on.
    void OpenMissionList() {
        Click("OnHeroSelectionPlayButtonClicked");
        Click("OnModeSelectionPlayButtonClicked");
        ASSERT_TRUE(view_->IsMissionSelectionOn);
    }
    // Returns the index of the mission whose BubbleFast is enabled, or -1 if none is. Should
    // several be enabled, the expectation fails and the last index is returned.
    int PulsingMission() const {
        int found = -1;
        for (size_t i = 0; i < view_->Missions.size(); ++i) {
            if (view_->Missions[i]->GetComponent<BubbleFast>()->enabled()) {
                EXPECT_EQ(found, -1) << "more than one mission pulses";
                found = static_cast<int>(i);
            }
        }
        return found;
    }
};

// With n missions open the list picks index min(n, 15) - 1: 4 open gives index 3, and 20 open
// gives 14, the fifteenth mission. The count label shows the same index out of 30. The row shifts
// left in steps for later missions; indices 0 and 3 leave it in place.
TEST_F(MainViewTest, TheListPreselectsTheHighestOpenMissionUpToTheFifteenth) {
    struct Case {
        int unlocked;
        int preselected;
        const char* count;
        float rowX;  // the row's place; mission 1's place when it is not moved
    };
    for (const Case c : {Case{1, 0, "0/30", 5227.35f}, Case{4, 3, "3/30", 5227.35f},
                         Case{7, 6, "6/30", 3842.35f}, Case{12, 11, "11/30", 2454.35f},
                         Case{20, 14, "14/30", 1068.35f}, Case{30, 14, "14/30", 1068.35f}}) {
        SCOPED_TRACE(c.unlocked);
        OpenMenu([&](engine::PlayerPrefs& p) { UnlockMissions(p, c.unlocked); });
        OpenMissionList();
        EXPECT_EQ(view_->MaxMissionUnlockedIndex, c.preselected);
        EXPECT_EQ(gm_->selectedMission, c.preselected);
        EXPECT_EQ(gm_->SelectedLevel, gm_->LevelsDataList[static_cast<size_t>(c.preselected)]);
        EXPECT_EQ(view_->TotalMissionsPlayedText->text, c.count);
        EXPECT_FLOAT_EQ(view_->MissionsGrid->transform()->localPosition().x, c.rowX);
        // The pulse, the larger scale and the highlighted sprite must all mark the same mission.
        EXPECT_EQ(PulsingMission(), c.preselected);
        EXPECT_FLOAT_EQ(ScaleOf(view_->Missions[static_cast<size_t>(c.preselected)]), 1.1f);
        EXPECT_EQ(view_->MissionButtonGlow[static_cast<size_t>(c.preselected)]
                      ->GetComponent<engine::Image>()
                      ->sprite,
                  view_->highlighted);
        // Open missions take touches and lose their lock; the first locked one keeps both.
        EXPECT_TRUE(Clickable("OnLevelButtonClick(" + std::to_string(c.unlocked) + ")"));
        // Button numbers count from 1 and the arrays from 0, so the number of open missions is
        // also the index of the first locked one: with 4 open, mission 5 sits at index 4. With all
        // 30 open there is no such entry, so the block is skipped.
        if (c.unlocked < 30) {
            const size_t locked = static_cast<size_t>(c.unlocked);
            EXPECT_FALSE(Clickable("OnLevelButtonClick(" + std::to_string(c.unlocked + 1) + ")"));
            EXPECT_TRUE(view_->MissionButtonLock[locked]->activeSelf());
        }
        // The briefing types out letter by letter.
        Run(0.2);
        const std::string& briefing = gm_->SelectedLevel->Description;
        const std::string shown = view_->MissionDescriptionText->text;
        // After 0.2 s the typing must be under way but not done: some text, shorter than the
        // whole, and equal to its beginning.
        EXPECT_FALSE(shown.empty());
        EXPECT_LT(shown.size(), briefing.size());
        EXPECT_EQ(briefing.rfind(shown, 0), 0u);
        Run(4.0);
        EXPECT_EQ(view_->MissionDescriptionText->text, briefing);
        // Drops the old game before the next round builds a new one, so that the two do not exist
        // side by side.
        TearDown();
    }
}

// Opening the list is enough to set the selection that gets loaded. With 3 open that is index 2,
// whose Id is 3. Tutorial and free mode both off means career.
TEST_F(MainViewTest, PlayWithoutTouchingAMissionLoadsThePreselectedOne) {
    OpenMenu([](engine::PlayerPrefs& p) { UnlockMissions(p, 3); });
    OpenMissionList();
    Click("OnLevelSelectionPlayClicked");
    Run(0.2);
    ASSERT_NE(LoadingManager::instance, nullptr);
    EXPECT_EQ(LoadingManager::instance->loadingSceneName, "GamePlay");
    EXPECT_EQ(LoadingManager::instance->unloadSceneName, "MainMenu");
    EXPECT_TRUE(Shown("Canvas/LoadingWindow"));
    EXPECT_EQ(gm_->selectedMission, 2);
    EXPECT_EQ(gm_->SelectedLevel->Id, 3);
    EXPECT_FALSE(gm_->IsTutorialMode);
    EXPECT_FALSE(gm_->IsFreeMode);
    // The hero is stored by index. The default of -1 tells a stored 0 from a key that was not
    // written.
    EXPECT_EQ(prefs_->GetInt("_UpdatedVehicle", -1), 0);
    Run(2.0);
    // The SwitchScene button has to be up by now, as Click asserts that its click went through.
    Click("SwitchScene");
    Frames(2);
    EXPECT_EQ(runtime_->activeScene()->name, "GamePlay");
}

// The wish to go on travels in IsNextLevelCicked on the game manager, which outlives the scene
// change. The menu must clear the flag when it acts on it, or the next visit would skip the hero
// screen as well.
TEST_F(MainViewTest, TheResultsScreensNextOpensTheMissionListAgain) {
    OpenMenu([](engine::PlayerPrefs& p) { UnlockMissions(p, 5); });
    gm_->IsNextLevelCicked = true;
    runtime_->LoadScene("MainMenu");
    Frames(3);
    // The reload builds a new MainView, so the pointer taken in OpenMenu is stale and has to be
    // fetched again. The game manager's pointer stays in use.
    view_ = MainView::Instance;
    EXPECT_FALSE(gm_->IsNextLevelCicked);
    EXPECT_TRUE(Shown("Canvas/MissionsPanel"));
    EXPECT_FALSE(Shown("Canvas/HeroSelectionPanel"));
    EXPECT_TRUE(view_->IsMissionSelectionOn);
    // The hero flag is on although its panel is hidden, so these flags do not simply mirror the
    // visible panel.
    EXPECT_TRUE(view_->IsHeroSelectionOn);
    EXPECT_EQ(gm_->selectedMission, 4);
}

// Six open missions preselect index 5. Choosing mission 5, index 4, has to move the selection and
// the pulse there and give index 5 its plain scale and sprite back.
TEST_F(MainViewTest, ChoosingAMissionMovesTheHighlight) {
    OpenMenu([](engine::PlayerPrefs& p) { UnlockMissions(p, 6); });
    OpenMissionList();
    EXPECT_TRUE(Shown("Canvas/MissionsPanel/HandPng")) << "the first visit points the way";
    // The row opened on missions 5 and after; mission 1 is scrolled out of reach.
    EXPECT_FALSE(ui_->Click(ui_->FindButtonsByOperation("OnLevelButtonClick(1)")[0]).ok);
    Click("OnLevelButtonClick(5)");
    EXPECT_EQ(gm_->selectedMission, 4);
    EXPECT_EQ(gm_->SelectedLevel->Name, "Level5");
    EXPECT_EQ(PulsingMission(), 4);
    EXPECT_FLOAT_EQ(ScaleOf(view_->Missions[5]), 1.0f);
    EXPECT_EQ(view_->MissionButtonGlow[5]->GetComponent<engine::Image>()->sprite, view_->normalM);
    EXPECT_FALSE(Shown("Canvas/MissionsPanel/HandPng"));

    // The arrows bring the first missions back.
    Click("ScrollLeft");
    Run(0.5);
    // This is the x of a row that has not been moved, so one press of the arrow is enough here.
    EXPECT_FLOAT_EQ(view_->MissionsGrid->transform()->localPosition().x, 5227.35f);
    Click("OnLevelButtonClick(1)");
    EXPECT_EQ(gm_->selectedMission, 0);
}

// The price is an inclusive limit: 6000 coins buy the hero and leave 0, while 5999 buy nothing and
// leave the balance, the lock and the stored hero as they were.
TEST_F(MainViewTest, BuyingAtThePriceSucceedsAndOneCoinLessChangesNothing) {
    struct Case {
        int balance;
        bool bought;
    };
    for (const Case c : {Case{6000, true}, Case{5999, false}}) {
        SCOPED_TRACE(c.balance);
        OpenMenu([&](engine::PlayerPrefs& p) { p.SetInt("FreeCash", c.balance); });
        Click("OnClickRight");
        ASSERT_EQ(view_->SelectedIndex, 1);
        // A locked hero: no way forwards, only the price and the buy button.
        EXPECT_FALSE(Shown("Canvas/HeroSelectionPanel/PlayButton"));
        EXPECT_FALSE(Clickable("OnHeroSelectionPlayButtonClicked"));
        EXPECT_TRUE(Shown("Canvas/HeroSelectionPanel/BuyButton"));
        EXPECT_EQ(view_->HeroPriceText->text, "6000");

        Click("OnBuyButtonYesClicked");
        Frames(1);
        EXPECT_EQ(gm_->Currency, c.bought ? 0 : c.balance);
        // Hero index 1 is stored under the name Glacivar2. The default of 1 stands for locked, so
        // a key that was not written counts as a locked hero.
        EXPECT_EQ(prefs_->GetInt("Glacivar2_isLocked", 1), c.bought ? 0 : 1);
        EXPECT_EQ(gm_->HerosDataList[1]->IsLocked, !c.bought);
        // A purchase also makes the new hero the stored choice; otherwise the value stays 0.
        EXPECT_EQ(prefs_->GetInt("_UpdatedVehicle", 0), c.bought ? 1 : 0);
        EXPECT_EQ(TextAt("Canvas/CoinsText"), std::to_string(gm_->Currency));
        EXPECT_EQ(Shown("Canvas/HeroSelectionPanel/PlayButton"), c.bought);
        EXPECT_EQ(Shown("Canvas/HeroSelectionPanel/BuyButton"), !c.bought);
        EXPECT_EQ(Shown("Canvas/Notifications"), c.bought);
        if (c.bought) {
            // The message must be at full size after one second and gone after three, and the
            // Notifications panel has to go with it.
            Run(1.0);
            EXPECT_FLOAT_EQ(ScaleOf(view_->NewHeroUnlockedMsg), 1.0f);
            Run(2.0);  // the message goes away by itself
            EXPECT_FLOAT_EQ(ScaleOf(view_->NewHeroUnlockedMsg), 0.0f);
            EXPECT_FALSE(Shown("Canvas/Notifications"));
            Click("OnHeroSelectionPlayButtonClicked");
            EXPECT_TRUE(view_->IsModeSelectionOn);
        }
        TearDown();
    }
}

// The arrows keep their own heroCounter, which starts at 0 whichever hero is shown. Opened on hero
// 3, the first right arrow therefore leads to hero 1, not 4, and the left arrow is refused from
// the start.
TEST_F(MainViewTest, TheArrowsCountFromTheirOwnZero) {
    OpenMenu([](engine::PlayerPrefs& p) {
        p.SetInt("_UpdatedVehicle", 3);
        // Hero index 3 has the lock key with number 4. It is opened here so that the stored choice
        // is a hero the player owns.
        p.SetInt("Glacivar4_isLocked", 0);
    });
    EXPECT_EQ(view_->SelectedIndex, 3);
    EXPECT_EQ(gm_->SelectedHero, gm_->HerosDataList[3]);
    EXPECT_TRUE(view_->Heros[3]->activeSelf());
    EXPECT_FALSE(Clickable("OnClickLeft")) << "the left arrow starts refusing";

    Click("OnClickRight");
    EXPECT_EQ(view_->heroCounter, 1);
    EXPECT_EQ(view_->SelectedIndex, 1);
    EXPECT_FALSE(view_->Heros[3]->activeSelf());
    EXPECT_TRUE(view_->Heros[1]->activeSelf());
    // Three more clicks take the counter from 1 to 4, the last hero.
    for (int i = 0; i < 3; ++i) {
        Click("OnClickRight");
    }
    EXPECT_EQ(view_->heroCounter, 4);
    EXPECT_FALSE(Clickable("OnClickRight"));
    // Called directly because the button can no longer be clicked at this end; the method has to
    // hold the limit by itself.
    view_->OnClickRight();  // past the end: nothing
    EXPECT_EQ(view_->SelectedIndex, 4);
    for (int i = 0; i < 4; ++i) {
        Click("OnClickLeft");
    }
    EXPECT_EQ(view_->SelectedIndex, 0);
    EXPECT_FALSE(Clickable("OnClickLeft"));
    view_->OnClickLeft();
    EXPECT_EQ(view_->heroCounter, 0);

    // The hero buttons leave the arrows where they were.
    Click("OnHeroButtonClick(2)");
    EXPECT_EQ(view_->SelectedIndex, 2);
    EXPECT_EQ(view_->heroCounter, 0);
    Run(1.0);
    // Both sides come down to 1 or 0, so this just asks for a fill above 0.7.
    EXPECT_FLOAT_EQ(view_->StaminaFillBar->fillAmount() > 0.7f ? 1.0f : 0.0f, 1.0f);
    // The label is the fill in percent with the fraction cut off, not rounded: a fill of 0.759
    // would read 75.
    EXPECT_EQ(view_->StaminaText->text,
              std::to_string(static_cast<int>(view_->StaminaFillBar->fillAmount() * 100.0f)));
}

// Each button has to set both flags, not just its own. The order tests this: free mode must clear
// the tutorial flag, and career, which is both flags off, must clear the free one.
TEST_F(MainViewTest, TheModeButtonsSetTheModeAndTypeTheirDescription) {
    OpenMenu();
    Click("OnHeroSelectionPlayButtonClicked");
    EXPECT_TRUE(Shown("Canvas/ModeSelectionPanel"));
    EXPECT_FALSE(Shown("Canvas/HeroSelectionPanel"));
    struct Case {
        const char* operation;
        bool tutorial;
        bool free;
        // Points at the view's own string instead of a copy. It stays valid because the menu is
        // not reopened inside the loop.
        const std::string* description;
    };
    for (const Case c :
         {Case{"OnTutorialModeButtonClicked", true, false, &view_->tutorialDescription},
          Case{"OnFreeModeButtonClicked", false, true, &view_->freeModeDesription},
          Case{"OnCareerModeButtonClicked", false, false, &view_->levelDescription}}) {
        SCOPED_TRACE(c.operation);
        Click(c.operation);
        EXPECT_EQ(gm_->IsTutorialMode, c.tutorial);
        EXPECT_EQ(gm_->IsFreeMode, c.free);
        Run(3.0);
        EXPECT_EQ(view_->modeDescriptionText->text, *c.description);
    }
    // Tutorial mode has no mission list, so its play button goes straight to loading.
    Click("OnTutorialModeButtonClicked");
    Click("OnModeSelectionPlayButtonClicked");
    Run(0.2);
    EXPECT_EQ(LoadingManager::instance->loadingSceneName, "GamePlay");
    EXPECT_FALSE(view_->IsMissionSelectionOn);
}

// The argument names the screen being left: 2 for the mission list, 1 for the mode selection.
TEST_F(MainViewTest, BackButtonsWalkTheScreensBack) {
    OpenMenu();
    Click("OnHeroSelectionPlayButtonClicked");
    Click("OnModeSelectionPlayButtonClicked");
    Click("OnBackClicked(2)");
    EXPECT_TRUE(Shown("Canvas/ModeSelectionPanel"));
    EXPECT_TRUE(view_->IsModeSelectionOn);
    EXPECT_FALSE(view_->IsMissionSelectionOn);
    Click("OnBackClicked(1)");
    EXPECT_TRUE(Shown("Canvas/HeroSelectionPanel"));
    EXPECT_TRUE(view_->IsHeroSelectionOn);
}

// Return presses the way forwards of whichever screen is open. It does nothing on locked hero 1,
// then leads from hero 0 to the modes, to the missions and to loading.
TEST_F(MainViewTest, KeyboardShortcutsPressTheButtonsInPlay) {
    OpenMenu();
    const auto key = [this](const char* name) {
        input_->Tap(name);
        Frames(4);
    };
    key("Right");
    EXPECT_EQ(view_->SelectedIndex, 1);
    key("Return");  // a locked hero has no way forwards
    EXPECT_TRUE(view_->IsHeroSelectionOn);
    key("Left");
    EXPECT_EQ(view_->SelectedIndex, 0);
    key("Return");
    EXPECT_TRUE(view_->IsModeSelectionOn);
    key("Return");
    EXPECT_TRUE(view_->IsMissionSelectionOn);
    key("Return");
    Run(0.2);
    EXPECT_TRUE(Shown("Canvas/LoadingWindow"));
}

// Pins two effects of BubbleFast that are easy to miss. A full pulse ends at 0.9975 instead of 1,
// and disabling the component finishes the tweens of other objects along with its own.
TEST(BubbleFast, EachPulseLeavesTheScaleSlightlySmallerAndStoppingEndsEveryTween) {
    engine::Runtime rt;
    auto& tweens = rt.AddService<engine::TweenService>();
    engine::GameObject* button = rt.CreateObject("Mission");
    auto* bubble = button->AddComponent<BubbleFast>();
    // Disabled first, so that it schedules no pulses of its own beside the one started by hand.
    bubble->SetEnabled(false);
    bubble->RepeatMethod();  // one pulse: 0.6 s down, 0.6 s up
    rt.SetTimeScale(0.0f);   // real time: it runs while the game is paused
    // 80 frames of 1/60 s are about 1.33 s, a little more than the 1.2 s of a pulse.
    engine::testing::RunFrameSteps(rt, 80, 1.0f / 60.0f);
    EXPECT_NEAR(button->transform()->localScale().x, 0.9975f, 1e-5f);

    rt.SetTimeScale(1.0f);
    engine::GameObject* other = rt.CreateObject("Other");
    float value = 0.0f;
    // No frame runs between here and the checks, so the value can reach 10 through the enabling
    // and disabling alone, not through time passing.
    tweens.To(&value, 10.0f, 100.0f, other);
    bubble->SetEnabled(true);
    EXPECT_TRUE(bubble->IsInvoking("RepeatMethod"));
    bubble->SetEnabled(false);
    EXPECT_FALSE(bubble->IsInvoking("RepeatMethod"));
    EXPECT_FLOAT_EQ(value, 10.0f) << "the other screen's tween jumped to its end";
    EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
}  // namespace game

// The mission's interface while it is played: the typed briefing, the objective counter, the
// countdown, the rope bar and the control layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "tests/ui/HudSceneFixture.h"
#include "ui/MissionCountdown.h"
#include "ui/ObjectiveCounter.h"

namespace game {
namespace {

using testing::HudScene;

// Adds nothing to HudScene and only names the group. The tests call Choose for the mission, then
// Open for the scene, then Run for seconds or Frames for single steps; free mode is switched on
// before Open.
class MissionHudTest : public HudScene {};

TEST_F(MissionHudTest, TheBriefingIsTypedLetterByLetterWhileTheControlsStepAside) {
    Choose(1);
    Open();
    const std::string story = gm->SelectedLevel->Description;
    ASSERT_EQ(hud->story, story);
    EXPECT_TRUE(Shown(hud->MissionDescriptionPanel));
    // The hero's panel was fully shown: the briefing hides it and remembers it.
    EXPECT_TRUE(hud->characterControlsUsed);
    EXPECT_FLOAT_EQ(Alpha(hud->PlayerControls), 0.0f);
    // The first letter at once, then one more a frame.
    for (size_t shown = 1; shown <= 12; ++shown) {
        // The text is compared before the frame is stepped, so the first pass shows that one
        // letter is there as soon as the scene is open.
        EXPECT_EQ(hud->MissionDescriptionText->text, story.substr(0, shown));
        Frames(1);
    }
    Run(3.0);
    EXPECT_EQ(hud->MissionDescriptionText->text, story);
    EXPECT_FALSE(Shown(hud->CheckPointImage));

    // The 3 s and 4 s runs make 7, and the twelve frames of the loop push the time just past the
    // moment the panel closes.
    Run(4.0);  // 7 s after it came
    EXPECT_FALSE(Shown(hud->MissionDescriptionPanel));
    EXPECT_FLOAT_EQ(Alpha(hud->PlayerControls), 1.0f);
}

TEST_F(MissionHudTest, ACallIsTypedWithoutItsHeadingAndWithoutTheCard) {
    Choose(6);
    gm->IsFreeMode = true;
    Open();
    hud->SetMissionDescription();
    Run(3.0);
    const std::string story = gm->SelectedLevel->Description;
    // The heading takes the first ten characters, index 0 to 9; index 10 is the line break, which
    // stays in the typed text. The briefing's own text field is filled as well, although its panel
    // stays hidden.
    EXPECT_EQ(hud->callMissionText->text, story.substr(10));
    EXPECT_EQ(hud->MissionDescriptionText->text, story.substr(10));
    EXPECT_EQ(hud->callMissionText->text.front(), '\n') << "typed from the line break on";
    EXPECT_FALSE(Shown(hud->MissionDescriptionPanel));
}

TEST_F(MissionHudTest, AFirstBriefingWithNeitherPanelFullyShownRestoresNeither) {
    Choose(2);
    Open();
    // The briefing started by Open can already have set this flag, so it is cleared before the
    // second briefing. An alpha of 0.5 is not fully shown: the panel is not remembered, and after
    // the 7 s it still has the 0.5 it was given instead of being raised to 1.
    hud->characterControlsUsed = false;
    hud->PlayerControls->GetComponent<engine::CanvasGroup>()->alpha = 0.5f;
    hud->SetMissionDescription();
    EXPECT_FALSE(hud->characterControlsUsed);
    EXPECT_FALSE(hud->carControlsUsed);
    Run(7.1);
    EXPECT_FLOAT_EQ(Alpha(hud->PlayerControls), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(hud->CarControls), 0.0f);
}

// Which counter the end of the briefing shows, with the totals the start forces.
struct CounterCase {
    int mission;
    // Pointers to members let one test body set the flag on a mission and read the image and text
    // on the interface, whichever kind of objective the case is about.
    bool LevelsData::*flag;
    PlayUI::ObjectRef PlayUI::*image;
    PlayUI::TextRef PlayUI::*text;
    const char* shown;
};

class ObjectiveCounterTest : public HudScene, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(ObjectiveCounterTest, TheBriefingsEndShowsTheFirstObjectiveWithItsTotal) {
    const CounterCase c = GetParam();
    // The hook checks levelID so that other missions keep their flags. It is stored in the fixture
    // and runs later, which is why the case is captured by value.
    configure = [c](LevelsData& mission) {
        if (mission.levelID == c.mission) {
            mission.*c.flag = true;
            mission.IsStuntLevel = true;  // tested after the others: never the one shown here
        }
    };
    Choose(c.mission);
    Open();
    Run(7.1);
    EXPECT_TRUE(Shown(hud->*c.image));
    EXPECT_EQ((hud->*c.text)->text, c.shown);
    // The image of the case is skipped and the remaining four must be hidden, so exactly one
    // counter is up.
    for (PlayUI::ObjectRef PlayUI::*other :
         {&PlayUI::CheckPointImage, &PlayUI::CarsHitImage, &PlayUI::EnemiesHitImage,
          &PlayUI::HeliopterHitImage, &PlayUI::CashCollectImage}) {
        if (other != c.image) {
            EXPECT_FALSE(Shown(hud->*other));
        }
    }
}

// Runs the test body once for each case. The last string is done/total at the start, so 0/6 means
// none of six enemies hit yet.
INSTANTIATE_TEST_SUITE_P(
    Missions, ObjectiveCounterTest,
    ::testing::Values(
        // Mission 11 announces 5 checkpoints; its start makes it 3.
        CounterCase{11, &LevelsData::IsCheckPointLevel, &PlayUI::CheckPointImage,
                    &PlayUI::TotalCheckPointsText, "0/3"},
        CounterCase{3, &LevelsData::IsCarsHitLevel, &PlayUI::CarsHitImage,
                    &PlayUI::TotalCarsToHitText, "0/1"},
        CounterCase{20, &LevelsData::IsEnemyHitLevel, &PlayUI::EnemiesHitImage,
                    &PlayUI::TotalEnemiesToHitText, "0/6"},
        CounterCase{28, &LevelsData::IsHelicopterHitLevel, &PlayUI::HeliopterHitImage,
                    &PlayUI::TotalHelicopterToHitText, "0/1"},
        CounterCase{14, &LevelsData::IsStuntLevel, &PlayUI::CashCollectImage,
                    &PlayUI::TotalCashCollectedText, "0/700"}));

TEST_F(MissionHudTest, CountersAdvanceTheirOwnKindAndOnlyCheckLevelEndsTheMission) {
    Choose(15);  // four gangsters
    Open();
    hud->UpdateCashCollectedText();
    hud->UpdateCashCollectedText();
    // Two pickups at 50 each make 100. The counter moves although this mission is about gangsters
    // and its cash total reads 0.
    EXPECT_EQ(hud->CurrentCashCollected, 100);
    EXPECT_EQ(hud->TotalCashCollectedText->text, "100/0");
    // A full 1/1 still ends nothing: the banner is hidden at the check further down.
    hud->UpdateHelicopterHitText();
    EXPECT_EQ(hud->TotalHelicopterToHitText->text, "1/1");
    for (int i = 0; i < 3; ++i) {
        hud->CheckLevel();
    }
    EXPECT_EQ(director->TotalEnemiesKilled, 3);
    EXPECT_EQ(hud->TotalEnemiesToHitText->text, "3/4");
    // The banner comes 1 s after a win, so 1.1 s is long enough to show that three of four did not
    // win. The same wait after the fourth call finds it.
    Run(1.1);
    EXPECT_FALSE(Shown(hud->missionAccomplished));
    hud->CheckLevel();
    Run(1.1);
    EXPECT_TRUE(Shown(hud->missionAccomplished));
}

TEST_F(MissionHudTest, TheClockStartsAtEightSecondsAndCountsRealSeconds) {
    // 150 is 2 * 60 + 30, hence 02:30. A negative time is shown as zero and not with a minus sign.
    EXPECT_EQ(MissionCountdown::Format(150), "02:30");
    EXPECT_EQ(MissionCountdown::Format(9), "00:09");
    EXPECT_EQ(MissionCountdown::Format(-3), "00:00");
    Choose(4);  // not the first mission: no help panel
    Open();
    // 7.9 s and then 0.2 s more put the two checks on either side of the 8 s start.
    Run(7.9);
    EXPECT_FALSE(Shown(hud->TimeImage));
    Run(0.2);
    EXPECT_TRUE(Shown(hud->TimeImage));
    EXPECT_EQ(hud->LevelTime, 150);
    EXPECT_EQ(hud->TimeText->text, "02:30");
    Run(1.0);
    EXPECT_EQ(hud->TimeText->text, "02:29");
    // Paused play (time scale 0) does not stop it: the pause overlays do that by name.
    rt->SetTimeScale(0.0f);
    Run(3.0);
    // One second took the clock from 150 to 149, and three more at time scale 0 take it to 146.
    EXPECT_EQ(hud->LevelTime, 146);
    rt->SetTimeScale(1.0f);
}

TEST_F(MissionHudTest, TheLastTenSecondsAreRedAndZeroRunsOutTheMissionOnce) {
    Choose(4);
    Open();
    Run(8.1);
    // Set to 11 so that the next tick lands on 10, the first value that has to be red.
    hud->LevelTime = 11;
    Run(1.0);
    EXPECT_EQ(hud->TimeText->text, "00:10");
    EXPECT_GT(hud->TimeText->color.r, 0.9f);
    EXPECT_LT(hud->TimeText->color.g, 0.5f);
    hud->LevelTime = 1;
    Run(1.0);
    EXPECT_EQ(hud->TimeText->text, "00:00");
    EXPECT_TRUE(gm->IsGameEnded);
    const int paid = gm->Currency;
    // The flat 10 for a lost mission plus one coin for each second used, here the whole clock of
    // 150.
    EXPECT_EQ(paid, 10 + 150);
    Run(3.0);
    EXPECT_EQ(gm->Currency, paid) << "the clock stopped at 0";
    EXPECT_EQ(hud->LevelTime, 0);
}

TEST_F(MissionHudTest, NoClockRunsInFreeRoaming) {
    Choose(1);
    gm->IsFreeMode = true;
    Open();
    // Starting the clock by hand makes the check stronger: free roaming must refuse it even when
    // asked, and with no timeout nothing is paid.
    hud->StartTimeLeft();
    Run(2.0);
    EXPECT_FALSE(Shown(hud->TimeImage));
    EXPECT_FALSE(gm->IsGameEnded);
    EXPECT_EQ(gm->Currency, 0);
    EXPECT_TRUE(Shown(hud->MainPanel));
}

TEST_F(MissionHudTest, TheFirstMissionsHelpComesOnceAndSkippingKeepsTheClockTicking) {
    Choose(1);
    Open();
    Run(8.1);
    ASSERT_TRUE(Shown(hud->TutorialPanel));
    EXPECT_TRUE(gm->IsTutorialShown);
    hud->OnSkipClick();
    EXPECT_FALSE(Shown(hud->TutorialPanel));
    const int before = hud->LevelTime;
    // Three ticks with a margin of 0.05 s, so the third is certain to have fallen and a fourth is
    // not yet due.
    Run(3.05);
    EXPECT_EQ(hud->LevelTime, before - 3);
    // Starting the clock again is what would bring the help up; IsTutorialShown is already true,
    // so the panel stays away.
    hud->StartTimeLeft();
    Frames(2);
    EXPECT_FALSE(Shown(hud->TutorialPanel)) << "once a run";
}

TEST_F(MissionHudTest, FiveThrowsEmptyTheRopeBarAndEachThrowRefillsOnItsOwn) {
    Choose(4);
    Open();
    for (int i = 0; i < 5; ++i) {
        // Each throw takes about a fifth of the full bar.
        hud->DecreaseRopeThrowCount();
    }
    // Single precision: a hair above 0, still below what the rope needs (0.1).
    EXPECT_GT(hud->RopeThrowAmount, 0.0f);
    EXPECT_LT(hud->RopeThrowAmount, 1e-6f);
    EXPECT_NEAR(hud->RopeFillBar->fillAmount(), 0.0f, 1e-6f);
    rt->SetTimeScale(0.0f);  // real time: it refills while paused too
    Run(2.01);
    // Each throw runs a refill of its own, and by now each has added one step of 0.005, together
    // 0.025. A single shared refill would have added just 0.005.
    EXPECT_NEAR(hud->RopeFillBar->fillAmount(), 5 * 0.005f, 1e-5f);
    EXPECT_NEAR(hud->RopeThrowAmount, 5 * 0.005f, 1e-5f);
}

struct LayoutCase {
    // The index is what SelectControls takes and what is saved; highlighted holds positions among
    // the eight controlsImages.
    int index;
    std::vector<int> highlighted;
    bool mirrored;
};

TEST_F(MissionHudTest, TheLayoutsMarkTheirSelectorsAndAreSaved) {
    Choose(4);
    Open();
    auto* cluster = hud->RightControls->AddComponent<engine::RectTransform>();
    // Anchored to the lower right corner, the cluster sits 330 to the left of it. Mirrored, it
    // keeps the same distance from the left edge, so x turns from -330 to 330.
    cluster->SetAnchors({1, 0}, {1, 0});
    cluster->SetAnchoredPosition({-330.0f, 330.0f});
    // The mirrored layout comes first, so the next case also proves that the cluster and the stick
    // return to their own sides.
    for (const LayoutCase& c :
         {LayoutCase{1, {1, 7}, true}, LayoutCase{0, {0, 6}, false}, LayoutCase{2, {2}, false}}) {
        SCOPED_TRACE(c.index);
        hud->SelectControls(c.index);
        EXPECT_EQ(prefs->GetInt(PrefKeys::UserControls, -1), c.index);
        // The unlit images are checked as well: after layout 1, images 1 and 7 must lose their
        // mark when layout 0 is chosen.
        for (int i = 0; i < 8; ++i) {
            const bool lit =
                std::find(c.highlighted.begin(), c.highlighted.end(), i) != c.highlighted.end();
            EXPECT_EQ(hud->controlsImages[static_cast<size_t>(i)]->color == hud->highlight, lit)
                << i;
        }
        // The scene has no mirrored cluster: the one cluster moves to the other side.
        EXPECT_TRUE(Shown(hud->RightControls));
        EXPECT_FLOAT_EQ(cluster->anchoredPosition().x, c.mirrored ? 330.0f : -330.0f);
        const auto* stick = hud->joyStickObj->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(stick->anchorMin().x, c.mirrored ? 1.0f : 0.0f);
    }
}

}  // namespace
}  // namespace game

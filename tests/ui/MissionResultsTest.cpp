// The end of a mission: what is credited, unlocked and shown, the offers and their videos,
// and the ways out of the results.
#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/services/AdServices.h"
#include "platform/services/ServicesSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/HudSceneFixture.h"
#include "ui/RewardOffers.h"

namespace game {
namespace {

using testing::HudScene;

class MissionResultsTest : public HudScene {
protected:
    // The mission under way with `left` seconds on the clock, then won.
    void Win(int left) {
        // The time left has to be set before the win, because the bonus is counted from it: 100
        // left of 150 pays 50.
        hud->LevelTime = left;
        hud->SetLevelCompleteNow();
        Run(2.6);  // the banner after 1 s, the credit 1.5 s later
    }
    // Through the results' count-up to the offers.
    void CountUp() { Run(12.0); }
    bool Unlocked(int id) const {
        // Mission ids start at 1 and the list at 0, so mission 6 is entry 5. An id of 0 would wrap
        // round to a huge index.
        return !gm->LevelsDataList[static_cast<size_t>(id - 1)]->IsLocked;
    }
};

TEST_F(MissionResultsTest, AWinCreditsTheRewardAndTheSecondsUsedAndUnlocksTheNextMissionAtOnce) {
    Choose(5);  // reward 3000, 150 s
    Open();
    Win(100);
    EXPECT_EQ(gm->Currency, 3000 + 50);
    EXPECT_EQ(hud->TotalTimeTakeText->text, "50 Sec");
    EXPECT_EQ(hud->EarningText->text, "3000");
    EXPECT_EQ(hud->totalEarningText->text, "0");
    EXPECT_TRUE(gm->IsGameEnded);
    // The default passed to GetInt is a wrong answer here and in the checks below, so a key that
    // was never written fails the test.
    EXPECT_EQ(prefs->GetInt(PrefKeys::Won, -1), 1);
    // The unlock went with the coins, before the panel.
    EXPECT_TRUE(Unlocked(6));
    EXPECT_EQ(prefs->GetInt("Level6_isLocked", 1), 0);
    EXPECT_EQ(prefs->GetInt("_HoverBoard_isLocked", 1), 0);
    EXPECT_FALSE(Shown(hud->LevelCompleteMainPanel));

    Run(1.0);
    EXPECT_TRUE(Shown(hud->LevelCompleteMainPanel));
    EXPECT_TRUE(Shown(hud->stars));
    CountUp();
    // The count-up moves the amounts: 3000 and 50 run down to 0 while the total climbs to 3050.
    EXPECT_EQ(hud->totalRewards->text, "3050");
    EXPECT_EQ(hud->rewardTxt->text, "0") << "moved into the total";
    EXPECT_EQ(hud->timeTxt->text, "0");
    EXPECT_FLOAT_EQ(hud->TotalEarningInLevel, 3050.0f);
    // The double offer is up with its text.
    EXPECT_TRUE(Shown(hud->doubleRewardPanal));
    // The text is reached by position, as the first child of the panel's first child, so a change
    // in that order breaks the check. It names the reward alone, 3000, without the 50 for time.
    EXPECT_EQ(hud->doubleRewardPanal->transform()
                  ->GetChild(0)
                  ->GetChild(0)
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text,
              "You Have Earned 3000 Coins. Watch Video and double your Reward");
    // Declined, the balance counts up into its row and the count of wins moves on.
    hud->CloseDoubleRewardPanal();
    Run(8.0);
    EXPECT_EQ(hud->totalEarnings->text, "3050");
    EXPECT_EQ(hud->totalRewards->text, "0") << "moved into the balance";
    EXPECT_EQ(prefs->GetInt(PrefKeys::MCloginD, -1), 1);

    // Nothing ends twice.
    hud->LevelFailed();
    hud->TimesUp();
    hud->LevelComplete();
    EXPECT_EQ(gm->Currency, 3050);
}

TEST_F(MissionResultsTest, TheRatingInvitationTakesTheSummarysPlaceOnTheFirstAndEveryThirdMission) {
    struct Case {
        int mission;
        int rated;
        bool summary;
    };
    // Missions 1, 3 and 6 give the place to the invitation, while 4 and 5 show the summary. Once
    // RateUs is 1, mission 3 shows the summary too.
    for (const Case c : {Case{1, 0, false}, Case{3, 0, false}, Case{4, 0, true}, Case{6, 0, false},
                         Case{5, 0, true}, Case{3, 1, true}}) {
        SCOPED_TRACE(c.mission);
        // Each pass boots afresh, and the rating is stored after that and before the scene opens.
        Boot();
        prefs->SetInt(PrefKeys::RateUs, c.rated);
        Choose(c.mission);
        Open();
        Win(100);
        Run(1.0);
        EXPECT_EQ(Shown(hud->LevelCompletePanel), c.summary);
    }
}

TEST_F(MissionResultsTest, TheLastMissionUnlocksNothingAndNextGoesHome) {
    Choose(30);
    Open();
    // Created before the win so that it is already listening when the next button writes its line.
    engine::LogCapture log;
    Win(20);
    // With 20 s left of 150, 130 were used.
    EXPECT_EQ(gm->Currency, 155000 + 130);
    for (const auto& level : gm->LevelsDataList) {
        // Missions 1 and 30 may be open; another one found open would mean that the last win had
        // unlocked something.
        EXPECT_TRUE(level->IsLocked || level->Id == 1 || level->Id == 30) << level->Name;
    }
    hud->OnNextLevelClick();
    Frames(2);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(gameplayLoads, 0);
    // selectedMission counts from 0, so 29 is still mission 30: the selection does not run past
    // the end of the list.
    EXPECT_EQ(gm->selectedMission, 29);
    bool told = false;
    for (const std::string& line : log.lines) {
        told = told || line.find("no mission after Level30") != std::string::npos;
    }
    EXPECT_TRUE(told);
}

TEST_F(MissionResultsTest, NextPlaysTheFollowingMission) {
    Choose(7);
    Open();
    Win(10);
    hud->OnNextLevelClick();
    // Index 7 is the mission with Id 8. The click moves the selection at once, before the scene is
    // loaded again.
    EXPECT_EQ(gm->selectedMission, 7);
    EXPECT_EQ(gm->SelectedLevel->Id, 8);
    EXPECT_TRUE(gm->IsNextLevelCicked);
    Run(0.2);
    EXPECT_EQ(gameplayLoads, 1);
}

TEST_F(MissionResultsTest, AFailureWithTheFullTimeLeftPaysTenAndEndsTheMission) {
    Choose(2);
    Open();
    // With the whole clock left no second was used, so the flat 10 is the entire payment.
    hud->LevelTime = 150;
    hud->LevelFailed();
    EXPECT_EQ(gm->Currency, 10);
    EXPECT_TRUE(gm->IsGameEnded);
    EXPECT_EQ(prefs->GetInt(PrefKeys::Won, -1), 0);
    EXPECT_EQ(hud->failedHeaderTxt1->text, "MISSION FAILED");
    // Missions counts from 0: entry 1 is the mission 2 chosen above, and failing hides it.
    EXPECT_FALSE(Shown(director->Missions[1]));
    EXPECT_FALSE(Unlocked(3));
    Run(1.5);
    EXPECT_TRUE(Shown(hud->LevelFailPanel));
    EXPECT_GT(Alpha(hud->LevelFailPanel), 0.3f);
    Run(5.0);
    EXPECT_EQ(hud->failrewardTxt->text, "0") << "moved into the total";
    EXPECT_EQ(hud->failtotalRewards->text, "10");
    EXPECT_TRUE(Shown(hud->skipLevelPanal));
    hud->CloseSkipLevel();
    Run(1.0);
    EXPECT_EQ(hud->failtotalEarnings->text, "10");
    // A second ending after the failure must not pay another 10.
    hud->TimesUp();
    EXPECT_EQ(gm->Currency, 10);
}

TEST_F(MissionResultsTest, TheExplosionEndingCountsAsEndedBeforeItsPanel) {
    // The comparison is assigned directly, so a mission other than 7 has the flag turned off.
    configure = [](LevelsData& mission) { mission.IsEndAnimation = mission.levelID == 7; };
    Choose(7);
    Open();
    hud->LevelTime = 100;
    hud->LevelFailed();
    EXPECT_TRUE(Shown(hud->blastPanal));
    EXPECT_TRUE(Shown(Mission(7).missionEnd));
    // The payment is made when the ending starts, not when the panel appears: 100 left of 350
    // gives 250 on top of the 10.
    const int paid = gm->Currency;
    EXPECT_EQ(paid, 10 + 250);  // 350 s for mission 7
    // The clock running out during the 10 s ending pays nothing more.
    hud->TimesUp();
    EXPECT_EQ(gm->Currency, paid);
    Run(10.5);
    EXPECT_GT(Alpha(hud->LevelFailPanel), 0.3f);
}

TEST_F(MissionResultsTest, TimeRunningOutOnACoinMissionWinsOnceSomethingWasCollected) {
    // The two amounts sit on either side of the limit: 26 wins and 25 does not, so more than 25 is
    // needed.
    for (const int cash : {26, 25}) {
        SCOPED_TRACE(cash);
        Boot();
        configure = [](LevelsData& mission) { mission.IsStuntLevel = mission.levelID == 6; };
        Choose(6);  // reward 2500, 150 s
        Open();
        director->CashCollected = cash;
        hud->LevelTime = 0;
        hud->TimesUp();
        // Running out of time pays its 10 + 150 at once in both cases, before it is known whether
        // the win follows.
        EXPECT_EQ(gm->Currency, 10 + 150);
        Run(3.0);
        if (cash > 25) {
            // The win adds its own reward and time bonus to the timeout's payment: 160 + 2650 =
            // 2810.
            EXPECT_EQ(gm->Currency, 10 + 150 + 2500 + 150);
            EXPECT_EQ(prefs->GetInt(PrefKeys::Won, -1), 1);
        } else {
            EXPECT_EQ(gm->Currency, 10 + 150);
            EXPECT_EQ(hud->failedHeaderTxt1->text, "TIME'S UP");
        }
    }
}

TEST_F(MissionResultsTest, TheTutorialPaysTwoThousandAndAShortTimeBonus) {
    gm->IsTutorialMode = true;
    Choose(1);
    Open();
    hud->LevelComplete();
    // The bonus is not a fixed number but lies from 80 to 94, so the balance is checked as a
    // range. The text is then compared with what was really paid: a balance of 2087 must read 87
    // Sec.
    EXPECT_GE(gm->Currency, 2000 + 80);
    EXPECT_LE(gm->Currency, 2000 + 94);
    EXPECT_EQ(hud->TotalTimeTakeText->text, std::to_string(gm->Currency - 2000) + " Sec");
    EXPECT_FALSE(Unlocked(2)) << "the tutorial unlocks nothing";
    // The offer would double the 2000 alone, without the time bonus.
    EXPECT_EQ(RewardOffers::DoubleAmount(), 2000);
}

TEST_F(MissionResultsTest, TheWinsCounterAsksForARatingAtTheFifth) {
    struct Case {
        int before;
        int rated;
        int after;
        bool popup;
    };
    Choose(4);
    Open();
    for (const Case c :
         {Case{2, 0, 3, false}, Case{4, 0, 0, false}, Case{5, 0, 0, true}, Case{5, 1, 0, false}}) {
        SCOPED_TRACE(c.before);
        // The cases share one open scene, so the popup of an earlier pass has to be closed before
        // the next.
        hud->LevelCompleteRateUsPopUp->SetActive(false);
        prefs->SetInt(PrefKeys::MCloginD, c.before);
        prefs->SetInt(PrefKeys::RateUs, c.rated);
        hud->MissionCompleteCounter();
        EXPECT_EQ(prefs->GetInt(PrefKeys::MCloginD, -1), c.after);
        EXPECT_EQ(Shown(hud->LevelCompleteRateUsPopUp), c.popup);
    }
}

class RewardedOfferTest : public MissionResultsTest {
protected:
    // Videos are opt-in: a test that does not call this has no advert service and ads stays null,
    // which the test without a video relies on.
    void WithVideos() { ads = &rt->AddService<engine::AdServices>(engine::ServicesSettings{}); }
    engine::AdServices* ads = nullptr;
};

TEST_F(RewardedOfferTest, OnTheDesktopTheHouseAdvertDoublesTheReward) {
    WithVideos();
    Choose(5);
    Open();
    Win(100);
    Run(1.0);
    CountUp();
    ASSERT_TRUE(Shown(hud->doubleRewardPanal));
    hud->WatchVideoDoubleReward();
    ASSERT_TRUE(ads->screen().showing());
    EXPECT_FALSE(Shown(hud->doubleRewardPanal));
    EXPECT_EQ(prefs->GetInt(PrefKeys::RewardIndex, -1), 1);
    EXPECT_EQ(prefs->GetInt(PrefKeys::TotalEarning, -1), 100);
    // Ends the advert's countdown without waiting. The reward arrives in the next frame, while the
    // advert screen is still open; it is closed further down.
    ads->screen().FinishCountdown();
    Frames(1);
    // The video adds the reward of 3000 once more but not the 50 for time, which gives 6050.
    EXPECT_EQ(gm->Currency, 3050 + 3000);
    EXPECT_EQ(prefs->GetInt(PrefKeys::PendingReward, -1), 0);
    ASSERT_TRUE(Shown(hud->doubleRewardNotification));
    EXPECT_EQ(hud->doubleRewardNotification->transform()
                  ->GetChild(0)
                  ->GetChild(0)
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text,
              "You Have Earned Extra 3000 Coins");
    ads->screen().Close();
    hud->CloseRewardCompleteNotification();
    Run(15.0);
    EXPECT_EQ(hud->totalEarnings->text, "6050");
}

TEST_F(RewardedOfferTest, WithoutANetworkOrAVideoTheOfferSaysSoAndNothingWaits) {
    Choose(5);
    Open();
    device->internetReachability = engine::NetworkReachability::NotReachable;
    // The offer is opened by hand, since no win is played here.
    hud->doubleRewardPanal->SetActive(true);
    hud->WatchVideoDoubleReward();
    EXPECT_EQ(toast->text(), "No Internet Available");
    // Getting the default back shows that the key was never written: without a network the request
    // stops before it records which reward is wanted.
    EXPECT_EQ(prefs->GetInt(PrefKeys::RewardIndex, -1), -1);
    EXPECT_TRUE(Shown(hud->doubleRewardPanal));

    device->internetReachability = engine::NetworkReachability::ReachableViaLocalArea;
    hud->WatchVideoDoubleReward();  // no advert service at all
    EXPECT_EQ(toast->text(), "No video available");
    // An unwritten key would give -1, so 0 means that the key was stored as having nothing
    // pending.
    EXPECT_EQ(prefs->GetInt(PrefKeys::PendingReward, -1), 0);
    EXPECT_TRUE(Shown(hud->doubleRewardPanal));
}

TEST_F(RewardedOfferTest, AWatchedSkipUnlocksTheNextMissionFromTheFailure) {
    WithVideos();
    Choose(9);
    Open();
    // The mission is really lost first; the skip offer belongs to the failure results and is up
    // within the 8 s.
    hud->LevelTime = 40;
    hud->LevelFailed();
    Run(8.0);
    ASSERT_TRUE(Shown(hud->skipLevelPanal));
    hud->CallLevelSkipRewardedAdd();
    ASSERT_TRUE(ads->screen().showing());
    ads->screen().FinishCountdown();
    Frames(1);
    EXPECT_EQ(hud->failedHeaderTxt1->text, "Level Skipped");
    // The unlocks are those of a win, although the mission itself ended as failed.
    EXPECT_TRUE(Unlocked(10));
    EXPECT_TRUE(Shown(hud->failNextButton));
    EXPECT_EQ(prefs->GetInt("_HoverBike_isLocked", 1), 0) << "as if won";
}

}  // namespace
}  // namespace game

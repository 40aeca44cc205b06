// The open city's calls, the interface's side: an offer after 30 s of free roaming (not
// counting the paused game, the open map or the shop), declining and the next offer, taking
// a call and winning it with its reward, and a city without call templates.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/LogCapture.h"
#include "tests/ui/OverlaySceneFixture.h"

namespace game {
namespace {

using testing::OverlayScene;

// Offers are told apart by gm->SelectedLevel, which a ringing call replaces: Choose(1) leaves
// mission 1 there, and the template that Roam adds brings 5.
class CallMissionsTest : public OverlayScene {
protected:
    // A call template for mission `id`: a descriptor that counts vehicles.
    void Template(int id) {
        engine::Prefab prefab;
        prefab.name = "Call" + std::to_string(id);
        // `id` is captured by value, since the builder can run after Template has returned.
        prefab.build = [id](engine::GameObject& root) {
            auto* data = root.AddComponent<LevelsData>();
            data->levelID = id;
            data->IsCarsHitLevel = true;
            data->StartCamera = root.runtime().CreateObject("StartCamera", root.transform());
            data->CameraPath = root.runtime().CreateObject("CameraPath", root.transform());
        };
        engine::Resources::Of(*rt).Register(prefab);
        // The director's list holds names only, so the prefab has to be registered under the very
        // name that is listed here.
        director->missionPrefabs.push_back(prefab.name);
    }
    // The mode is set before the scene opens; the template comes last because it goes into the
    // list of the director, which exists only once the scene is open.
    void Roam() {
        Choose(1);
        gm->IsFreeMode = true;
        OpenOverlays();
        Template(5);
    }
    bool Ringing() const { return Shown(hud->callMissionPanal); }
};

TEST_F(CallMissionsTest, ACallRingsAfterThirtySecondsOfPlayWithItsTaskTyped) {
    Roam();
    Run(29.9);
    EXPECT_FALSE(Ringing());
    // 29.9 s and 0.2 s bracket the limit: no call at 29.9 s of play, one by 30.1 s.
    Run(0.2);
    ASSERT_TRUE(Ringing());
    EXPECT_TRUE(hud->callMissionIsActive);
    EXPECT_FLOAT_EQ(hud->openWorldTimeCalculator, 0.0f);
    ASSERT_TRUE(director->currentLevelObj);
    EXPECT_FALSE(director->currentLevelObj->activeSelf()) << "set up, not started";
    EXPECT_EQ(gm->SelectedLevel->Id, 5);
    Run(3.0);
    const std::string& description = gm->SelectedLevel->Description;  // "MISSION 05\n ..."
    // "MISSION 05" fills indices 0 to 9, so the search starts at 10, on the line break, and skips
    // breaks and spaces up to the first letter of the task.
    const std::string task = description.substr(description.find_first_not_of(" \n", 10));
    EXPECT_EQ(hud->callMissionText->text, task) << "typed whole, without its heading";
    Run(60.0);
    EXPECT_TRUE(Ringing()) << "no second offer while one rings";
}

TEST_F(CallMissionsTest, ThePausedGameTheOpenMapAndTheShopHoldTheTimerBack) {
    Roam();
    Run(10.0);
    hud->OnPauseClick();
    Run(40.0);
    hud->OnResumeClick();
    hud->SetMapValue(true);
    Run(40.0);
    hud->SetMapValue(false);
    hud->OnShopClick();
    Run(40.0);
    hud->OnShopBackClick();
    EXPECT_FALSE(Ringing());
    // Of the 130 s run so far only the first 10 count. Another 19.5 make 29.5, still silent, and
    // the last second makes 30.5.
    Run(19.5);
    EXPECT_FALSE(Ringing());
    Run(1.0);
    EXPECT_TRUE(Ringing()) << "30 s of play in all";
}

TEST_F(CallMissionsTest, DecliningRemovesTheCallAndTheNextOneComesThirtySecondsLater) {
    Roam();
    Run(30.1);
    ASSERT_TRUE(Ringing());
    Run(5.0);
    hud->DeclineCallMission();
    // A second press finds no call left to decline and must change nothing.
    hud->DeclineCallMission();
    Frames(1);
    EXPECT_FALSE(Ringing());
    EXPECT_FALSE(hud->callMissionIsActive);
    EXPECT_FALSE(director->currentLevelObj);
    // The 5 s of ringing must not count. If they did, the timer would stand near 34.5 s after this
    // wait and the next call would already ring; without them it is just over 29.5 s, and the 0.7
    // s below carry it past 30.
    Run(29.5);
    EXPECT_FALSE(Ringing()) << "the timer stood still while the call rang";
    Run(0.7);
    EXPECT_TRUE(Ringing());
}

TEST_F(CallMissionsTest, AnAcceptedCallIsBriefedAndWinningItPaysAndShowsTheReward) {
    Roam();
    Run(30.1);
    hud->AccpetCallMission();
    hud->AccpetCallMission();  // a second press takes nothing more
    EXPECT_FALSE(Ringing());
    EXPECT_TRUE(hud->callMissionIsActive);
    ASSERT_TRUE(director->currentLevelObj);
    EXPECT_TRUE(director->currentLevelObj->activeSelf());
    EXPECT_TRUE(Shown(hud->MissionDescriptionPanel));
    Run(8.1);
    EXPECT_FALSE(Shown(hud->MissionDescriptionPanel));
    EXPECT_TRUE(Shown(hud->CarsHitImage)) << "the call's counter";

    const int balance = gm->Currency;
    const LevelItem& won = *gm->SelectedLevel;
    // LevelComplete pays at once, whereas SetLevelCompleteNow, used in later tests, shows the
    // banner first. The balance is read before it, so that the sum below covers this one payment.
    hud->LevelComplete();
    // A call credits its full TimeSeconds on top of the reward, although more than 8 s have passed
    // since it was accepted.
    EXPECT_EQ(gm->Currency, balance + won.MaxReward + won.TimeSeconds);
    EXPECT_TRUE(Shown(hud->completeTaskReward));
    EXPECT_EQ(hud->taskRewardText->text, std::to_string(won.MaxReward));
    EXPECT_FALSE(Shown(hud->CarsHitImage));
    EXPECT_EQ(hud->CurrentCarHit, 0);
    EXPECT_FALSE(gm->IsGameEnded) << "roaming goes on";
    // Twice the offer interval, so a timer that ran on behind the panel would have rung by now.
    Run(60.0);
    EXPECT_FALSE(Ringing()) << "the timer waits for the reward panel";

    hud->CloseOpenWorldMission();
    EXPECT_FALSE(Shown(hud->completeTaskReward));
    EXPECT_FALSE(hud->callMissionIsActive);
    // Counting begins when the panel closes: silent at 29.0 s, ringing by 30.2 s.
    Run(29.0);
    EXPECT_FALSE(Ringing());
    Run(1.2);
    EXPECT_TRUE(Ringing());
}

// A person frozen during a vehicle call counts on the people counter too; the win sets the
// director's counts back to 0, and the counters with them, so the next people call starts at 0.
TEST_F(CallMissionsTest, AWonCallSetsBothCountersBackWithTheDirectorsCounts) {
    Roam();
    Run(30.1);
    hud->AccpetCallMission();
    Run(8.1);
    ASSERT_TRUE(Shown(hud->CarsHitImage));
    hud->UpdateEnemiesHitText();  // a guard frozen on the way
    // The interface and the director each keep a count, so the test moves both by hand; a reset of
    // only one of them would show in the checks after the win.
    director->TotalEnemiesKilled += 1;
    hud->LevelComplete();
    EXPECT_EQ(director->TotalEnemiesKilled, 0);
    EXPECT_EQ(hud->CurrentEnemyHit, 0) << "the shown count follows the director's";
    EXPECT_EQ(hud->CurrentCarHit, 0);
    EXPECT_FALSE(Shown(hud->EnemiesHitImage));
}

// Won, the mission's pieces are still about for the 2.5 s of its banner: the hero hit then,
// or a second report of the win, must not undo it or pay it twice, in a call as in a career.
TEST_F(CallMissionsTest, AWinStandsWhenTheHeroFallsOrItIsReportedAgainDuringItsBanner) {
    for (const bool call : {true, false}) {
        SCOPED_TRACE(call ? "a call" : "a career mission");
        Boot();
        // Boot destroyed the runtime that `input` pointed into, and HudScene's Boot adds no input
        // service, so each pass registers a new one.
        input = &rt->AddService<engine::Input>();
        if (call) {
            Roam();
            Run(30.1);
            hud->AccpetCallMission();
            Run(9.0);
        } else {
            PlayCareer(5);
        }
        const int balance = gm->Currency;
        const LevelItem& won = *gm->SelectedLevel;
        hud->SetLevelCompleteNow();
        // 1.2 s lies inside the 2.5 s of the banner, so the two failures and the repeated win
        // arrive before the payment. The 4 s after them go well past its end, where a late failure
        // or a second payment would show.
        Run(1.2);  // the banner shows
        hud->LevelFailed();
        hud->TimesUp();
        hud->SetLevelCompleteNow();
        Run(4.0);
        EXPECT_FALSE(Shown(hud->LevelFailPanel));
        EXPECT_TRUE(Shown(call ? hud->completeTaskReward : hud->LevelCompleteMainPanel));
        // Read back from the interface because the career's credit is not fixed in advance; only
        // the call is held to its full TimeSeconds.
        const int used = static_cast<int>(hud->TimeReward);  // the seconds credited
        EXPECT_EQ(gm->Currency, balance + won.MaxReward + used) << "paid once";
        if (call) {
            EXPECT_EQ(used, won.TimeSeconds);
        }
        // The same win ends a career mission's game but leaves free roaming going.
        EXPECT_EQ(gm->IsGameEnded, !call);
    }
}

TEST_F(CallMissionsTest, AWinReportedWithNoCallInProgressPaysNothing) {
    Roam();
    // 5 s is far short of the first offer, so no call is ringing or accepted when the win is
    // reported.
    Run(5.0);
    const int balance = gm->Currency;
    hud->SetLevelCompleteNow();
    Run(4.0);
    hud->LevelComplete();
    EXPECT_EQ(gm->Currency, balance);
    EXPECT_FALSE(Shown(hud->completeTaskReward));
    hud->LevelFailed();
    EXPECT_TRUE(gm->IsGameEnded) << "and it shields no later failure";
}

TEST_F(CallMissionsTest, AfterAWonCallAFailureStillEndsTheRoaming) {
    Roam();
    Run(30.1);
    hud->AccpetCallMission();
    Run(9.0);
    hud->SetLevelCompleteNow();
    // Longer than the 2.5 s banner, so the reward has been given before the panel is closed and
    // the failure reported.
    Run(3.0);
    hud->CloseOpenWorldMission();
    hud->LevelFailed();  // the harbour, on the way to the next call
    EXPECT_TRUE(gm->IsGameEnded);
    EXPECT_TRUE(Shown(hud->LevelFailPanel));
}

TEST_F(CallMissionsTest, ACityWithoutCallTemplatesLogsOnceAndNothingRings) {
    Choose(1);
    gm->IsFreeMode = true;
    OpenOverlays();
    engine::LogCapture log;
    // 95 s hold three offer intervals of 30 s, so a message at each attempt would count 3 instead
    // of 1.
    Run(95.0);
    EXPECT_FALSE(Ringing());
    EXPECT_FALSE(hud->callMissionIsActive);
    int lines = 0;
    for (const std::string& line : log.lines) {
        lines += line == "HUD: no call mission to offer in this city" ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(CallMissionsTest, ABrokenTemplateRingsNothingAndLeavesNothingInTheCity) {
    // The first three cases each break one link of the chain from listed name to registered prefab
    // to descriptor to catalogue entry; the last has the whole chain but the number 0.
    const struct {
        const char* name;
        bool registered;
        bool descriptor;
        int id;  // the descriptor's mission
    } kCases[] = {{"a name without a template", false, true, 5},
                  {"a template without a descriptor", true, false, 5},
                  {"a mission the catalogue lacks", true, true, 99},
                  {"a mission numbered 0", true, true, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Boot();
        input = &rt->AddService<engine::Input>();
        Choose(1);
        gm->IsFreeMode = true;
        OpenOverlays();
        // The first two cases share the name "Broken5"; the Boot at the top of each pass keeps a
        // registration of one case from reaching another.
        const std::string name = "Broken" + std::to_string(c.id);
        if (c.registered) {
            engine::Prefab prefab;
            prefab.name = name;
            prefab.build = [c](engine::GameObject& root) {
                if (c.descriptor) {
                    root.AddComponent<LevelsData>()->levelID = c.id;
                }
            };
            engine::Resources::Of(*rt).Register(prefab);
        }
        // Assigned, not appended, so the broken name is the only one the director can choose.
        director->missionPrefabs = {name};
        const LevelItem* before = gm->SelectedLevel.get();
        Run(95.0);
        EXPECT_FALSE(Ringing());
        EXPECT_FALSE(hud->callMissionIsActive);
        EXPECT_FALSE(director->currentLevelObj);
        EXPECT_EQ(rt->Find(name + "(Clone)"), nullptr) << "no copy is left behind";
        // Compares the pointers, not the contents: a failed offer must leave the very same item
        // selected.
        EXPECT_EQ(gm->SelectedLevel.get(), before);
    }
}

TEST_F(CallMissionsTest, AShortListOffersEachOfItsMissionsAndNoOther) {
    Roam();  // mission 5
    Template(7);
    std::set<int> offered;
    // Were each offer an even, independent draw from the two missions, twelve of them would miss
    // one only once in 2048 runs.
    for (int i = 0; i < 12; ++i) {
        Run(30.1);
        ASSERT_TRUE(Ringing());
        offered.insert(gm->SelectedLevel->Id);
        hud->DeclineCallMission();
    }
    EXPECT_EQ(offered, (std::set<int>{5, 7}));
}

TEST_F(CallMissionsTest, CareerMissionsGetNoCalls) {
    PlayCareer(5);
    // With a template at hand, the silence must come from the career mode and not from an empty
    // list.
    Template(6);
    Run(60.0);
    EXPECT_FALSE(Ringing());
}

}  // namespace
}  // namespace game

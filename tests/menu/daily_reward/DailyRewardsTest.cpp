/*
 * Checks the daily reward rule together with its panel: which day is on offer, what a claim pays
 * and stores, and when the next day opens. The fixture registers a menu scene holding just the
 * panel; Visit sets the device clock and loads that scene afresh, so progress passes from one
 * visit to the next through the stored keys. Tests then read the rule's fields, the panel's texts
 * and buttons, and the store. Two tests take the time from an HTTP server instead of the device
 * clock. The last test works without the fixture and cuts a claim short at growing byte counts to
 * see that its writes stand or fall together.
 */
#include "menu/DailyRewards.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "content/DailyRewardPanel.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "menu/DailyRewardUI.h"
#include "menu/DailyRewardsInterface.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdServices.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/ServicesSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdsObjects.h"
#include "services/InstallServices.h"
#include "tests/platform/services/HttpTestServer.h"
#include "tests/platform/services/TempDir.h"
#include "tests/support/CutAtWrite.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

// The tests step by a sixtieth of a second, so 60 frames make one second of game time.
constexpr float kFrame = 1.0f / 60.0f;
using State = DailyRewardState;

// The main menu scene holds only the reward panel; every load of it is a new visit.
class DailyRewardsTest : public ::testing::Test {
protected:
    DailyRewardsTest()
        : prefs(runtime.AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory())) {
        engine::ServicesSettings s;
        // With no loading delay and full fill rates an advert is ready when asked for, which the
        // doubling test depends on.
        s.adLoadSeconds = 0.0f;
        s.fillRates = {1.0f, 1.0f, 1.0f, 1.0f};
        s.worldClockFormat = "";  // the reward rule's own time format reads the answers
        runtime.AddService<engine::ServicesSettings>(s);
        InstallServices(runtime, "", "android");
        clock = &runtime.Service<engine::DeviceClock>();
        clock->SetFixed(start);
        runtime.CreateObject("GameManager")->AddComponent<GameManager>();
        CreateAdsObjects(runtime);
        // The builder runs at each load, not here, so it sees the value clockUrl has at that
        // moment. A test that wants the world clock must set clockUrl before Visit.
        runtime.RegisterScene("MainMenu", 1, [this](engine::Runtime& rt) {
            engine::GameObject* canvas = rt.CreateObject("Canvas");
            canvas->AddComponent<engine::RectTransform>();
            canvas->AddComponent<engine::Canvas>();
            // Each load replaces panel and rule, so a pointer copied from them before a Visit must
            // not be used after it.
            panel = content::BuildDailyRewardPanel(rt, canvas->transform());
            rule = panel->dailyRewards.get();
            rule->useWorldClockApi = !clockUrl.empty();
            rule->worldClockUrl = clockUrl;
        });
        runtime.Frame(kFrame);
    }

    // A visit to the menu `hours` after the first one.
    void Visit(double hours) {
        // The clock is moved before the load so that the new scene's rule starts at the time of
        // this visit.
        clock->SetFixed(start + engine::TimeSpan::FromHours(hours));
        runtime.LoadScene("MainMenu");
        runtime.Frame(kFrame);
        runtime.Frame(kFrame);
    }
    void WaitForClock() {
        // The answer comes from a server thread: on a loaded machine it may take many
        // frames, so the bound is real time, not a frame count.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!rule->initialised() && std::chrono::steady_clock::now() < deadline) {
            runtime.Frame(kFrame);
        }
        // ASSERT leaves only this helper: on a timeout the failure is recorded and the calling
        // test goes on to its own checks.
        ASSERT_TRUE(rule->initialised());
        runtime.Frame(kFrame);
    }
    // Copies the state of each day in panel order, so that a whole week can be compared with one
    // expected list.
    std::vector<State> States() const {
        std::vector<State> out;
        for (const auto& ui : panel->dailyRewardsUI) {
            out.push_back(ui->state);
        }
        return out;
    }
    std::string Status() const { return panel->textTimeDue->text; }
    bool CanClaim() const { return panel->buttonClaim->IsInteractable(); }
    int balance() const { return GameManager::Instance()->Currency; }

    const engine::DateTime start = *engine::DateTime::FromParts(2024, 5, 1, 9, 0, 0, 0, 120);
    // Must stay above prefs, which the constructor binds to a service living inside runtime;
    // members are initialised in the order they are declared.
    engine::Runtime runtime;
    engine::PlayerPrefs& prefs;
    engine::DeviceClock* clock = nullptr;
    std::string clockUrl;
    DailyRewardsInterface* panel = nullptr;
    DailyRewards* rule = nullptr;
};

// Short names let a week be written as a row with day one first: {C, A, U, U, U, U, U} means day
// one is claimed and day two is on offer.
constexpr State A = State::UNCLAIMED_AVAILABLE;
constexpr State U = State::UNCLAIMED_UNAVAILABLE;
constexpr State C = State::CLAIMED;

TEST_F(DailyRewardsTest, TheFirstRunOffersDayOneAndTheClaimPaysIt) {
    Visit(0);
    EXPECT_EQ(rule->availableReward, 1);
    EXPECT_TRUE(panel->rewardPanel->activeSelf());
    EXPECT_EQ(Status(), "You can claim your reward!");
    EXPECT_TRUE(CanClaim());
    EXPECT_EQ(States(), (std::vector<State>{A, U, U, U, U, U, U}));

    panel->CallOperation("ClaimButton");
    // One claim of 100 has to reach the balance, the totals, the day number and the claim time.
    // The test that cuts claims short checks that the stored part of this is written as a whole.
    EXPECT_EQ(balance(), 100);
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalEarning), 100);
    EXPECT_EQ(prefs.GetInt(PrefKeys::DoubleR), 100);
    EXPECT_EQ(prefs.GetInt(PrefKeys::LastReward), 1);
    EXPECT_EQ(prefs.GetString(PrefKeys::LastRewardTime), start.ToRoundTrip());
    EXPECT_EQ(prefs.GetInt(PrefKeys::DebugTime), 0);
    EXPECT_TRUE(panel->panelReward->activeSelf());
    EXPECT_EQ(panel->textReward->text, "You got 100 Coins!");
    EXPECT_EQ(States(), (std::vector<State>{C, U, U, U, U, U, U}));
    EXPECT_TRUE(panel->dailyRewardsUI[0]->checkIn->activeSelf());
    EXPECT_FALSE(CanClaim());
    // No frame has run since the claim, so the text is refreshed by hand. The claim was made at
    // the current time, which leaves the full 24 hours.
    panel->CheckTimeDifference();
    EXPECT_EQ(Status(), "Come back in 24:00:00 for your next reward");

    // Capturing starts after the first claim, so the lines hold only what the refused second claim
    // logs.
    engine::LogCapture log;
    rule->ClaimPrize();  // the same day again
    EXPECT_EQ(balance(), 100);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "REWARD: Error! The player is trying to claim the same reward twice."}));

    panel->CallOperation("CloseReward");
    EXPECT_FALSE(panel->panelReward->activeSelf());
    EXPECT_FALSE(panel->rewardPanel->activeSelf());  // keepOpen is off
}

TEST_F(DailyRewardsTest, TheNextDayComesAfter24HoursNot23) {
    Visit(0);
    rule->ClaimPrize();
    // 23 of the 24 hours have passed: nothing is on offer, one hour is left, and the panel does
    // not open by itself.
    Visit(23);
    EXPECT_EQ(rule->availableReward, 0);
    EXPECT_FALSE(panel->rewardPanel->activeSelf());
    EXPECT_EQ(Status(), "Come back in 01:00:00 for your next reward");
    EXPECT_FALSE(CanClaim());
    // One hour on top of the 23 reaches the 24 needed, so day two opens without a new visit.
    panel->AdvanceHour();  // the test block's clock
    EXPECT_EQ(rule->availableReward, 2);
    Visit(24);
    EXPECT_EQ(rule->availableReward, 2);
    EXPECT_TRUE(CanClaim());
    EXPECT_EQ(States(), (std::vector<State>{C, A, U, U, U, U, U}));
}

TEST_F(DailyRewardsTest, TheCountdownRunsOutWhileThePanelIsOpen) {
    Visit(0);
    rule->ClaimPrize();
    Visit(24.0 - 1.0 / 3600.0);  // one second to go
    EXPECT_EQ(Status(), "Come back in 00:00:01 for your next reward");
    // Nothing moves the device clock here, so the frames carry the countdown: 61 steps of 1/60 s
    // are about 1.017 s, just past the second that was left.
    engine::testing::RunFrameSteps(runtime, 61, kFrame);
    EXPECT_EQ(rule->availableReward, 2);
    EXPECT_EQ(Status(), "You can claim your reward!");
    EXPECT_TRUE(panel->readyToClaim);
}

TEST_F(DailyRewardsTest, AFiveDayGapOffersTheNextDayAndTheCycleWraps) {
    Visit(0);
    rule->ClaimPrize();
    Visit(24);
    rule->ClaimPrize();
    // Five days after the second claim. Missed days neither reset the streak nor are skipped: the
    // last claimed day is 2, so day 3 is offered.
    Visit(24 + 5 * 24);
    EXPECT_EQ(rule->availableReward, 3);

    // Pretends the seventh and last day was claimed. The stored time is still that of the second
    // claim, so more than 24 hours have passed, and the cycle starts over with lastReward at 0 and
    // no day marked as claimed.
    prefs.SetInt(PrefKeys::LastReward, 7);
    Visit(24 + 6 * 24);
    EXPECT_EQ(rule->availableReward, 1);
    EXPECT_EQ(rule->lastReward, 0);
    EXPECT_EQ(States(), (std::vector<State>{A, U, U, U, U, U, U}));
    panel->ClaimButton();
    EXPECT_EQ(prefs.GetInt(PrefKeys::LastReward), 1);
}

TEST_F(DailyRewardsTest, DoublingPaysTheClaimAgainOnlyForACompletedVideo) {
    Visit(0);
    panel->ClaimButton();
    ASSERT_EQ(balance(), 100);
    engine::HouseAdScreen& screen = runtime.Service<engine::AdServices>().screen();
    panel->CallOperation("DoubleReward");
    ASSERT_TRUE(screen.showing());
    // Closed before the countdown has finished, so the video does not count and the balance stays
    // at 100. The offer remains open for another try.
    screen.Close();
    EXPECT_EQ(balance(), 100);
    panel->DoubleReward();
    ASSERT_TRUE(screen.showing());
    // The countdown must finish before the screen is closed; then the claimed 100 is paid a second
    // time, making 200.
    screen.FinishCountdown();
    screen.Close();
    EXPECT_EQ(balance(), 200);
    EXPECT_EQ(prefs.GetInt(PrefKeys::DoubleDailyReward), 0);
}

TEST_F(DailyRewardsTest, SavedValuesThatMakeNoSenseLeaveTheGameRunning) {
    // A time that cannot be read, or a saved day outside the list, starts again at day 1. The last
    // two rows keep a valid day 2 with an offset of about 245,000 years either way, and still have
    // to offer day 3.
    const struct {
        const char* name;
        const char* time;
        int last;
        int debugHours;
        int available;
    } cases[] = {
        {"time not a date", "last tuesday", 3, 0, 1},
        {"time empty", "", 3, 0, 1},
        {"day beyond the list", "2024-04-01T09:00:00.0000000+02:00", 99, 0, 1},
        {"negative day", "2024-04-01T09:00:00.0000000+02:00", -4, 0, 1},
        {"huge test offset", "2024-05-01T09:00:00.0000000+02:00", 2, 2147483647, 3},
        {"huge negative offset", "2024-05-01T09:00:00.0000000+02:00", 2, -2147483647, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store and each ends with a claim that writes to it, so all three keys
        // are set again before Visit builds a rule that reads them.
        prefs.SetString(PrefKeys::LastRewardTime, c.time);
        prefs.SetInt(PrefKeys::LastReward, c.last);
        prefs.SetInt(PrefKeys::DebugTime, c.debugHours);
        Visit(0);
        EXPECT_EQ(rule->availableReward, c.available);
        panel->ClaimButton();
        // The claim also mends the store: whatever stood there before, it now holds a valid day
        // and a time that parses.
        EXPECT_EQ(prefs.GetInt(PrefKeys::LastReward), c.available);
        EXPECT_TRUE(engine::DateTime::ParseRoundTrip(prefs.GetString(PrefKeys::LastRewardTime)));
    }
}

TEST_F(DailyRewardsTest, ASecondRuleHasKeysOfItsOwn) {
    Visit(0);
    rule->instanceId = 2;
    // The id was changed after the rule had started, so the rewards are checked again, this time
    // under the keys ending in _2.
    rule->CheckRewards();
    rule->ClaimPrize();
    EXPECT_EQ(prefs.GetInt("LastReward_2"), 1);
    EXPECT_TRUE(prefs.HasKey("LastRewardTime_2"));
    // The key without a suffix is still missing, so the claim did not touch the progress of the
    // default rule.
    EXPECT_FALSE(prefs.HasKey(PrefKeys::LastReward));
    rule->ResetRewards();
    EXPECT_FALSE(prefs.HasKey("LastReward_2"));
    // The fallback of -1 shows that the reset writes a 0 here, while it removes the key for the
    // last reward.
    EXPECT_EQ(prefs.GetInt(PrefKeys::DayCounter, -1), 0);
    EXPECT_EQ(rule->availableReward, 1);
}

TEST_F(DailyRewardsTest, TheWorldClockSetsTheRewardClock) {
    engine::HttpTestServer server;
    server.Route("/time", {{200, R"({"datetime":"2024-06-10T08:15+00:00"})"}});
    clockUrl = server.Url("/time");
    Visit(0);
    WaitForClock();
    EXPECT_FALSE(rule->initialisationFailed());
    EXPECT_EQ(rule->availableReward, 1);
    panel->ClaimButton();
    const auto saved = engine::DateTime::ParseRoundTrip(prefs.GetString(PrefKeys::LastRewardTime));
    ASSERT_TRUE(saved);
    // The device clock says 1 May; the claim is dated by the world clock (plus a few frames).
    EXPECT_EQ(saved->Month(), 6);
    EXPECT_EQ(saved->Day(), 10);
    EXPECT_EQ(saved->Hour(), 8);
}

TEST_F(DailyRewardsTest, WithoutTheWorldClockNothingCanBeClaimed) {
    {
        // The server is destroyed at the end of this block, before the visit, so the rule asks an
        // address where the test's server no longer answers.
        engine::HttpTestServer gone;
        clockUrl = gone.Url("/time");
    }
    Visit(0);
    WaitForClock();
    // A failed request also ends initialisation, which is why WaitForClock returns: initialised
    // and initialisationFailed are both true here.
    EXPECT_TRUE(rule->initialisationFailed());
    EXPECT_EQ(rule->availableReward, 0);
    EXPECT_EQ(Status(), DailyRewardsInterface::NeedsConnectionText);
    EXPECT_FALSE(CanClaim());
    // Calls the rule directly, past the disabled button: the rule itself must refuse while it has
    // no valid time.
    rule->ClaimPrize();
    EXPECT_EQ(balance(), 0);
    EXPECT_FALSE(prefs.HasKey(PrefKeys::LastRewardTime));
}

// A claim cut short at any write of it leaves the store as before it or as after it: never
// the coins paid with the claim unrecorded (the same day offered again), nor the reverse.
TEST(DailyRewardsClaim, AClaimCutAtAnyWriteIsWholeOrNotAtAll) {
    engine::TempDir dir;
    const std::string store = (dir.path() / "prefs.sqlite3").string();
    int cut = 0;
    engine::testing::CutEnd end = engine::testing::CutEnd::Cut;
    // Each pass lets 512 bytes more through before the cut, until a claim runs to its end. The
    // limit of 256 KiB stops the loop if that never happens.
    for (size_t bytes = 0; end == engine::testing::CutEnd::Cut && bytes < 256 * 1024;
         bytes += 512) {
        SCOPED_TRACE(bytes);
        // Each pass starts from a missing store, so a claim recorded by the pass before cannot be
        // mistaken for this one.
        std::filesystem::remove(store);
        DailyRewards* rule = nullptr;
        // The first function prepares the rule and the second makes the claim to be cut; they
        // share the rule through the captured pointer.
        end = engine::testing::RunCutAtWrite(
            bytes,
            [&] {
                auto* runtime = new engine::Runtime();  // the child ends without tearing down
                runtime->AddService<engine::PlayerPrefs>(store);
                runtime->AddService<engine::DeviceClock>().SetFixed(
                    *engine::DateTime::FromParts(2024, 5, 1, 9, 0, 0, 0, 120));
                runtime->CreateObject("GameManager")->AddComponent<GameManager>();
                rule = runtime->CreateObject("DailyRewards")->AddComponent<DailyRewards>();
                rule->useWorldClockApi = false;
                rule->rewards = {{"Coins", 100, {}}, {"Coins", 200, {}}};
                runtime->Frame(kFrame);
            },
            [&] { rule->ClaimPrize(); });
        ASSERT_NE(end, engine::testing::CutEnd::Failed);
        cut += end == engine::testing::CutEnd::Cut;
        // Opens the file anew, as the next start of the game would, so only what reached the disk
        // is seen.
        engine::PlayerPrefs saved(store);
        // The stored day decides which outcome this is, and the other keys must agree with it: all
        // of them written with 100 coins, or none.
        const bool claimed = saved.GetInt(PrefKeys::LastReward) == 1;
        EXPECT_EQ(saved.HasKey(PrefKeys::LastRewardTime), claimed);
        EXPECT_EQ(saved.GetInt(PrefKeys::FreeCash), claimed ? 100 : 0);
        EXPECT_EQ(saved.GetInt(PrefKeys::TotalEarning), claimed ? 100 : 0);
        EXPECT_EQ(saved.GetInt(PrefKeys::DoubleR), claimed ? 100 : 0);
    }
    // The loop proves something only if it saw both outcomes: a last claim that finished and at
    // least one that was cut.
    EXPECT_EQ(end, engine::testing::CutEnd::Finished);
    EXPECT_GT(cut, 0);
}

}  // namespace
}  // namespace game

/*
 * Checks how the advert loader picks a network, pays rewards and words its analytics events. A
 * test calls Start, if needed with a platform, the remote settings as JSON and a fill rate for
 * each of the four networks, and then works through `ads`. One comma-separated text is cut into a
 * sequence of four network numbers for each show point, and a counter for that show point decides
 * where in its sequence a request begins. LastAskedNetworks keeps the order tried, ending with the
 * network that showed something. Rewards pass through preferences and the balance, so the reward
 * tests read both before and after a video is closed.
 */
#include "services/AdsLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ServicesFixture.h"
#include "core/PrefKeys.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/DeviceServices.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using Order = std::vector<int>;
using Seq = AdsLoader::Sequence;

class AdsLoaderTest : public ServicesFixture {};

TEST_F(AdsLoaderTest, TheDefaultTextGivesTheEightDefaultSequences) {
    Start();
    EXPECT_EQ(ads->RemoteSettingSequence, AdsLoader::DefaultAdsSequenceTemplete);
    EXPECT_EQ(ads->MainMenuSequence, (Seq{0, 1, 2, 3}));
    EXPECT_EQ(ads->PauseMenuSequence, (Seq{0, 2, 1, 3}));
    EXPECT_EQ(ads->PauseRestartSequence, (Seq{1, 2, 0, 3}));
    EXPECT_EQ(ads->PauseHomeSequence, (Seq{0, 1, 2, 3}));
    EXPECT_EQ(ads->GameOverHomeSequence, (Seq{1, 2, 0, 3}));
    EXPECT_EQ(ads->GameOverNextSequence, (Seq{2, 0, 1, 3}));
    EXPECT_EQ(ads->GameOverRestartSequence, (Seq{0, 2, 1, 3}));
    EXPECT_EQ(ads->FreeCashSequence, (Seq{0, 1, 2, 3}));
    // Eight show points with four positions each make 32 numbers.
    EXPECT_EQ(ads->intSequence.size(), 32u);
}

// The pause sequence is 0, 2, 1, 3. A request begins at the counter's position and wraps round, so
// the fourth one asks 3, 0, 2, 1. The counter wraps too, which is why five requests leave it at 1.
TEST_F(AdsLoaderTest, EachPauseRequestStartsOnePositionFurther) {
    Start();
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) {
        ads->PauseMenuAds();
        ASSERT_EQ(ads->LastAskedNetworks.size(), 4u);  // nobody has an advert: all are asked
        first.push_back(ads->LastAskedNetworks[0]);
        if (i == 3) {
            EXPECT_EQ(ads->LastAskedNetworks, (Order{3, 0, 2, 1}));
        }
    }
    EXPECT_EQ(first, (Order{0, 2, 1, 3, 0}));
    EXPECT_EQ(ads->PauseMenuAds_Counter, 1);
}

// The free cash sequence is 0, 1, 2, 3. Its fourth request begins at the last position like the
// other show points, but goes down from there: 3, 2, 1, 0 and not 3, 0, 1, 2. The fifth is back at
// the plain order.
TEST_F(AdsLoaderTest, TheFourthRewardedRequestWalksBackwards) {
    Start();
    const Order expected[] = {{0, 1, 2, 3}, {1, 2, 3, 0}, {2, 3, 0, 1}, {3, 2, 1, 0}, {0, 1, 2, 3}};
    for (const Order& order : expected) {
        ads->FreeCash();
        EXPECT_EQ(ads->LastAskedNetworks, order);
    }
}

TEST_F(AdsLoaderTest, EveryShowPointAdvancesOnlyItsOwnCounter) {
    Start();
    ads->GameOver_HomeAds();
    ads->GameOver_HomeAds();
    ads->GameOver_RestartAds();
    EXPECT_EQ(ads->GameOver_HomeAds_Counter, 2);
    EXPECT_EQ(ads->GameOver_RestartAds_Counter, 1);
    EXPECT_EQ(ads->GameOver_NextAds_Counter, 0);
    EXPECT_EQ(ads->FreeCash_Counter, 0);
    EXPECT_EQ(ads->MainMenu_Ads_Counter, 0);
    // The sequence is valid but the show point's name is not known, so nobody is asked and no
    // counter moves. The list was filled by the requests above, so finding it empty also shows
    // that a request clears the old order.
    ads->RequestAdSequence(ads->MainMenuSequence, "Unknown");
    EXPECT_TRUE(ads->LastAskedNetworks.empty());
    EXPECT_EQ(ads->MainMenu_Ads_Counter, 0);
}

TEST_F(AdsLoaderTest, TheFirstNetworkWithAnAdvertShowsIt) {
    Start("android", "", {0.0f, 0.0f, 1.0f, 1.0f});
    ads->PauseMenuAds();  // 0, 2, 1, 3: network 0 has nothing, 2 shows
    // Networks 2 and 3 both have adverts; the search ends at the first of them in sequence order,
    // so 1 and 3 are not recorded.
    EXPECT_EQ(ads->LastAskedNetworks, (Order{0, 2}));
    ASSERT_TRUE(services().screen().showing());
    EXPECT_EQ(services().screen().current().networkName, "Talvo");
    EXPECT_EQ(services().screen().current().placement, "video");
}

TEST_F(AdsLoaderTest, TheDesktopAsksNoNetworkAndPaysNoVideo) {
    // All fill rates are full, so only the platform can be what keeps the networks quiet.
    Start("desktop", "", {1.0f, 1.0f, 1.0f, 1.0f});
    ads->MainMenu_Ads();
    prefs.SetInt(PrefKeys::RewardIndex, 0);
    ads->FreeCash();
    ads->ShowQuorl_Onnly();
    ads->ShowVondraInterstitial();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(network(i).initialized());
        EXPECT_EQ(network(i).requestCount(), 0);
    }
    // The frames give anything delayed the time to appear or pay before the checks.
    engine::testing::RunFrameSteps(runtime, 200, kFrame);
    EXPECT_FALSE(services().screen().showing());
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(prefs.GetInt(PrefKeys::PendingReward), 1);  // an unwatched video
    // The counter moves on even though no network was asked.
    EXPECT_EQ(ads->MainMenu_Ads_Counter, 1);
}

TEST_F(AdsLoaderTest, TheScreenNeverDims) {
    runtime.AddService<engine::DeviceServices>(runtime, engine::UrlOpener::Mode::Record);
    Start();
    // Nothing but Start runs between adding the service and this check, so the loader must ask for
    // the screen to stay on while it starts.
    EXPECT_TRUE(runtime.Service<engine::DeviceServices>().keepsScreenOn());
}

TEST_F(AdsLoaderTest, RemoteTextsShortOrBad) {
    // A part that is not a whole number within int range ends the reading: "0,1,x,3,3,3" keeps 0
    // and 1, and the threes behind the x are lost, so the second show point is all 0 as well. Such
    // a text is logged, and so is an empty one. A text that merely ends early is filled up with 0
    // without a log line. Spaces round a number and negative numbers are accepted.
    const struct {
        const char* name;
        const char* text;
        std::vector<Seq> sequences;  // the first show points; the rest are all 0
        bool logged;
    } cases[] = {
        {"short", "1,2,3,0,2", {{1, 2, 3, 0}, {2, 0, 0, 0}}, false},
        {"empty", "", {}, true},
        {"letters", "0,1,x,3,3,3", {{0, 1, 0, 0}}, true},
        {"decimal", "1,2.5,3", {{1, 0, 0, 0}}, true},
        {"negative", "-1,2,-3,3", {{-1, 2, -3, 3}}, false},
        {"huge", "1,99999999999,2", {{1, 0, 0, 0}}, true},
        {"spaces", " 3 , 2,1 ,0", {{3, 2, 1, 0}}, false},
        {"empty part", "3,,1", {{3, 0, 0, 0}}, true},
    };
    Start();
    // One loader goes through all the cases, so each parse must wipe the numbers of the one
    // before. The empty text right after "short" would otherwise still show 1, 2, 3, 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        ads->ParseSequences(c.text);
        // The order of this list is the order in which the text is dealt out, four numbers at a
        // time; the expected sequences rely on it.
        const Seq* all[] = {&ads->MainMenuSequence,        &ads->PauseMenuSequence,
                            &ads->PauseRestartSequence,    &ads->PauseHomeSequence,
                            &ads->GameOverHomeSequence,    &ads->GameOverNextSequence,
                            &ads->GameOverRestartSequence, &ads->FreeCashSequence};
        for (size_t i = 0; i < 8; ++i) {
            const Seq want = i < c.sequences.size() ? c.sequences[i] : Seq{0, 0, 0, 0};
            EXPECT_EQ(*all[i], want) << "show point " << i;
        }
        bool warned = false;
        for (const std::string& line : log.lines) {
            warned = warned || line.starts_with("ADS: AdsSequence: part");
        }
        EXPECT_EQ(warned, c.logged);
    }
    // An entry outside 0..3 counts as "not ready": the next position is tried.
    ads->ParseSequences("-1,7,2,3");
    ads->MainMenu_Ads();
    // The two odd entries are still recorded as asked. This is the first main menu request, so the
    // order begins at position 0.
    EXPECT_EQ(ads->LastAskedNetworks, (Order{-1, 7, 2, 3}));
}

TEST_F(AdsLoaderTest, ThousandsOfPartsUseOnlyTheFirst32) {
    std::string text = AdsLoader::DefaultAdsSequenceTemplete;
    for (int i = 0; i < 5000; ++i) {
        text += ",3";
    }
    // The text now has 5032 parts. It is kept whole in RemoteSettingSequence, but the added threes
    // must neither lengthen the parsed list nor reach the last show point.
    Start("android", R"({"AdsSequence":")" + text + R"("})");
    EXPECT_EQ(ads->RemoteSettingSequence, text);
    EXPECT_EQ(ads->GameOverNextSequence, (Seq{2, 0, 1, 3}));
    EXPECT_EQ(ads->FreeCashSequence, (Seq{0, 1, 2, 3}));
    EXPECT_EQ(ads->intSequence.size(), 32u);
}

TEST_F(AdsLoaderTest, AnAdsSequenceThatIsNotATextGivesTheDefault) {
    // The JSON is valid and only the type of the value is wrong. The default text replaces it as a
    // whole; the numbers in the array are not used.
    Start("android", R"({"AdsSequence": [1, 2, 3]})");
    EXPECT_EQ(ads->RemoteSettingSequence, AdsLoader::DefaultAdsSequenceTemplete);
}

TEST_F(AdsLoaderTest, BannersStayOffWithoutAdsAmount) {
    Start("android", "", {1.0f, 1.0f, 1.0f, 1.0f});
    ads->ShowBanner_Top();
    // The networks can all fill, so a missing advert is not the reason: AdsAmount has not been
    // raised yet.
    EXPECT_FALSE(network(0).bannerVisible());
    ads->AdsAmount = 1;  // as read from a remote "AdsAmount": 1
    ads->ShowBanner_BottomLeft();
    EXPECT_TRUE(network(0).bannerVisible());
    EXPECT_EQ(network(0).bannerPosition(), engine::BannerPosition::BottomLeft);
    ads->HideBanner();
    EXPECT_FALSE(network(0).bannerVisible());
    ads->AdsAmount = 0;
    ads->ShowBanner_Center();
    // Removing a banner does not depend on AdsAmount: it is 0 here, and network 0 must still end
    // up with no banner loaded.
    ads->DestroyBanners();
    EXPECT_FALSE(network(0).bannerLoaded());
    ads->ShowMerrowBannerAd();
    EXPECT_EQ(network(1).bannerPosition(), engine::BannerPosition::Custom);
}

TEST_F(AdsLoaderTest, AdsAmountIsReadFromTheRemoteSettings) {
    Start("android", R"({"AdsAmount": 1})", {1.0f, 1.0f, 1.0f, 1.0f});
    // This is the same switch as in the test above, here set by Start from the JSON and not by
    // hand.
    EXPECT_EQ(ads->AdsAmount, 1);
    ads->ShowBanner_Top();
    EXPECT_TRUE(network(0).bannerVisible());
}

TEST_F(AdsLoaderTest, VondraWithoutAnInterstitialAsksTalvo) {
    // Only network 2 can fill, so a showing advert proves the fallback. Network 3 must end with no
    // counted request, which means its lack of an advert is noticed beforehand.
    Start("android", "", {0.0f, 0.0f, 1.0f, 0.0f});
    ads->ShowVondraInterstitial();
    ASSERT_TRUE(services().screen().showing());
    EXPECT_EQ(services().screen().current().networkName, "Talvo");
    EXPECT_EQ(network(3).requestCount(), 0);
}

// Fractions are dropped, parts are not padded with zeros and hours do not wrap at a day: 3725.5 is
// 1 * 3600 + 2 * 60 + 5, and 90061 gives 25 hours. Negative and non-finite input reads as zero; it
// has to be caught before any conversion to an integer, which C++ leaves undefined for NaN and
// infinity.
TEST_F(AdsLoaderTest, ConvertToTime) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {3725.5f, "1:2:5"},
        {0.0f, "0:0:0"},
        {59.99f, "0:0:59"},
        {3600.0f, "1:0:0"},
        {86399.0f, "23:59:59"},
        {90061.0f, "25:1:1"},
        {-5.0f, "0:0:0"},
        {std::numeric_limits<float>::quiet_NaN(), "0:0:0"},
        {std::numeric_limits<float>::infinity(), "0:0:0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdsLoader::ConvertToTime(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(AdsLoaderTest, AnalyticsTexts) {
    Start();
    // A fixed play time makes each text that carries the time end in 1:2:5.
    ads->TotalGamePlayTime = 3725.5f;
    engine::AnalyticsSink& sink = runtime.Service<engine::AnalyticsSink>();
    const struct {
        // Lambdas without captures convert to a plain function pointer, so one table can hold
        // calls that take different arguments.
        void (*send)(AdsLoader&);
        const char* text;
    } cases[] = {
        {[](AdsLoader& a) { a.GameQuitLogEvent(); }, "GameQuit_GameplayTime: 1:2:5"},
        {[](AdsLoader& a) { a.OpenGarageEventLog(); }, "GarageOpened1:2:5"},
        {[](AdsLoader& a) { a.OpenShopEventLog(); }, "ShopOpened:1:2:5"},
        {[](AdsLoader& a) { a.MissionOrLevelStartedEventLog(7); }, "MissionStarted1:2:5"},
        {[](AdsLoader& a) { a.MissionResultEventLog(3050, true); },
         "MissionComplete_Score:3050Mission Status: Successfull"},
        {[](AdsLoader& a) { a.MissionResultEventLog(-10, false); },
         "MissionComplete_Score:-10Mission Status: Failed"},
        {[](AdsLoader& a) { a.ItemPurchaseEventLog("Type: Rifle", 300); },
         "ItemPurchased_Name:Type: Rifle_ItemPrice:300"},
        {[](AdsLoader& a) { a.PauseEventLog(); }, "GamePaused_AtGameTime:1:2:5"},
        {[](AdsLoader& a) { a.BackToMenuFromPauseEventLog(); },
         "BackToMenuFromPause_GameTime:1:2:5"},
        {[](AdsLoader& a) { a.BackToMenuFromMissionResultEventLog(); },
         "BackToMenuFromMission_GameTime:1:2:5"},
        {[](AdsLoader& a) { a.NextFromMissionResultEventLog(); },
         "NextMissionFromGameOver_GameTime1:2:5"},
    };
    for (const auto& c : cases) {
        c.send(*ads);
        // Texts are compared whole, separators included. The 7 passed for the started mission does
        // not appear in its text, and the mission results carry the score but no time.
        EXPECT_EQ(sink.lastEvent(), c.text);
    }
    // Eight more events followed this one, so the file must collect events, while lastEvent holds
    // just the newest.
    EXPECT_NE(dir.Read(engine::AnalyticsSink::FileName).find("\"event\":\"ShopOpened:1:2:5\""),
              std::string::npos);
}

TEST_F(AdsLoaderTest, PlayTimeGrowsWithTheFramesAndSurvivesSceneLoads) {
    runtime.RegisterScene("MainMenu", 1, [](engine::Runtime&) {});
    Start();
    engine::testing::RunFrameSteps(runtime, 59, kFrame);
    runtime.LoadScene("MainMenu");
    engine::testing::RunFrameSteps(runtime, 60, kFrame);
    EXPECT_EQ(AdsLoader::instance, ads);
    // A loader that was destroyed or reset with the scene would lose the 59 steps taken before the
    // load, and the total would fall well short of 2 seconds.
    EXPECT_NEAR(ads->TotalGamePlayTime, 2.0f, 1e-3f);
}

// Network k is the first with adverts (going down, those after it stay filled): a rewarded
// video from it pays through that network's own reward event, and only once watched.
TEST_F(AdsLoaderTest, ARewardedVideoOfEveryNetworkPaysWhenWatched) {
    Start();
    engine::HouseAdScreen& screen = services().screen();
    // Going down matters because requests below begin at network 0: once 0 had an advert, it would
    // answer before any network with a higher number.
    for (int k = 3; k >= 0; --k) {
        SCOPED_TRACE(k);
        for (int i = 0; i < 4; ++i) {
            network(i).SetFillRate(i == k ? 1.0f : 0.0f);
            network(i).LoadRewarded();
        }
        // Back at 0, the request asks 0, 1, 2, 3. Without this the start would move on with each
        // request, and the fourth would go backwards.
        ads->FreeCash_Counter = 0;
        prefs.SetInt(PrefKeys::RewardIndex, 0);
        const int before = balance();

        ads->FreeCash();
        ASSERT_TRUE(screen.showing());
        EXPECT_EQ(screen.current().network, k);
        screen.Close();  // closed early
        EXPECT_EQ(balance(), before);
        // Closing early pays nothing and leaves the reward marked as pending.
        EXPECT_EQ(prefs.GetInt(PrefKeys::PendingReward), 1);

        ads->FreeCash_Counter = 0;
        ads->FreeCash();
        ASSERT_TRUE(screen.showing());
        // The limit of 90 frames keeps the test from hanging if the video never counts as watched;
        // the balance check then fails instead.
        for (int f = 0; f < 90 && !screen.watched(); ++f) {
            runtime.Frame(kFrame);
        }
        screen.Close();
        // The balance carries over from one network to the next, so the 500 for reward index 0 is
        // measured against the value read at the start of this round.
        EXPECT_EQ(balance(), before + 500);
        EXPECT_EQ(prefs.GetInt(PrefKeys::PendingReward), 0);
        EXPECT_EQ(prefs.GetString(PrefKeys::IsFreeCash), "Yes");
    }
}

TEST_F(AdsLoaderTest, DoublingTheDailyRewardPaysOnlyACompletedVideo) {
    Start("android", "", {1.0f, 1.0f, 1.0f, 1.0f});
    // This preference holds the amount to pay, so the watched video below must add exactly 300.
    prefs.SetInt(PrefKeys::DoubleR, 300);
    ads->DoubleDailyReward();
    EXPECT_EQ(prefs.GetInt(PrefKeys::DoubleDailyReward), 1);
    // Doubling is tracked by its own flag and leaves the free cash mark alone.
    EXPECT_EQ(prefs.GetInt(PrefKeys::PendingReward), 0);
    services().screen().Close();
    EXPECT_EQ(balance(), 0);

    ads->DoubleDailyReward();
    // Ends the countdown directly, so the video counts as completed without running frames.
    services().screen().FinishCountdown();
    services().screen().Close();
    EXPECT_EQ(balance(), 300);
    EXPECT_EQ(prefs.GetInt(PrefKeys::DoubleDailyReward), 0);
}

// A video that ends at once still pays the doubling it was shown for, not a later video.
TEST_F(AdsLoaderTest, AVideoOfNoLengthPaysTheDoublingItWasShownFor) {
    videoSeconds = 0.0f;
    Start("android", "", {1.0f, 1.0f, 1.0f, 1.0f});
    prefs.SetInt(PrefKeys::DoubleR, 300);
    // A video without length can be over almost as soon as it is shown, so the doubling flag must
    // already be set when the reward arrives. Set too late, it would stay at 1 and the 300 would
    // go to some later video.
    ads->DoubleDailyReward();
    runtime.Frame(kFrame);
    services().screen().Close();
    EXPECT_EQ(balance(), 300);
    EXPECT_EQ(prefs.GetInt(PrefKeys::DoubleDailyReward), 0);
}

}  // namespace
}  // namespace game

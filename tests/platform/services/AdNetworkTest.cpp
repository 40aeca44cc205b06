/*
 * Drives a simulated advert network through loading, showing, closing and rewarding, with time
 * passed in by hand instead of a clock. The fixture joins one AdNetwork to a HouseAdScreen and
 * collects its callbacks in lists: the network's Advance moves loads and retries on, the screen's
 * Advance moves the shown advert on. The last test runs the same path through AdServices and the
 * UI in a whole Runtime.
 */
#include "platform/services/AdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdServices.h"
#include "platform/services/HouseAdOverlay.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

class AdNetworkTest : public ::testing::Test {
protected:
    // Replaces the network of an earlier call, so a reference returned before is no longer valid
    // after the next Make. The screen stays the same one, with whatever it shows.
    AdNetwork& Make(float fillRate, float loadSeconds = 1.0f) {
        AdNetwork::Config c;
        c.name = "Talvo";
        c.index = 2;
        c.interstitialPlacement = "video";
        c.rewardedPlacement = "rewardedVideo";
        c.fillRate = fillRate;
        c.loadSeconds = loadSeconds;
        c.retrySeconds = 10.0f;
        c.rewardedSeconds = 15.0f;
        network_ = std::make_unique<AdNetwork>(c, screen_);
        network_->onRewarded = [this] { ++rewards_; };
        network_->onEvent = [this](const std::string& e) { events_.push_back(e); };
        // Records placement and outcome as one string, such as "video:early", so that order and
        // result can be compared in a single check.
        network_->onShowFinished = [this](const std::string& placement, bool watched) {
            finished_.push_back(placement + (watched ? ":watched" : ":early"));
        };
        return *network_;
    }

    // Declared before the network that is given it, so it is destroyed after it.
    HouseAdScreen screen_;
    std::unique_ptr<AdNetwork> network_;
    int rewards_ = 0;
    std::vector<std::string> events_;
    std::vector<std::string> finished_;
};

TEST_F(AdNetworkTest, AnAdvertIsReadyOnlyAfterItsLoadTimeAndWithFill) {
    AdNetwork& n = Make(1.0f);
    EXPECT_FALSE(n.ShowInterstitial());  // not initialised
    n.Initialize({"talvo-id"});
    n.Advance(0.5f);
    EXPECT_FALSE(n.IsInterstitialReady());
    // 0.5 + 0.6 is 1.1 seconds, past the load time of 1.
    n.Advance(0.6f);
    EXPECT_TRUE(n.IsInterstitialReady());
    EXPECT_TRUE(n.IsRewardedReady());

    AdNetwork& empty = Make(0.0f);
    empty.Initialize({"talvo-id"});
    // A hundred seconds leave room for several retries at 10 second intervals; at a fill rate of 0
    // none of them may bring an advert.
    for (int i = 0; i < 100; ++i) {
        empty.Advance(1.0f);
    }
    EXPECT_FALSE(empty.IsInterstitialReady());
    EXPECT_FALSE(empty.ShowRewarded());
    EXPECT_FALSE(screen_.showing());
}

TEST_F(AdNetworkTest, AShownAdvertIsReplacedByTheNextLoad) {
    AdNetwork& n = Make(1.0f, 0.0f);
    n.Initialize({"id"});
    ASSERT_TRUE(n.ShowInterstitial());
    EXPECT_TRUE(screen_.showing());
    EXPECT_EQ(screen_.current().placement, "video");
    EXPECT_TRUE(n.IsInterstitialReady());  // a load of no time answers at once
    EXPECT_FALSE(n.ShowRewarded());        // one advert on screen at a time
    // No time has passed on the screen, so the close counts as early.
    screen_.Close();
    EXPECT_EQ(rewards_, 0);
    EXPECT_EQ(finished_, (std::vector<std::string>{"video:early"}));
}

TEST_F(AdNetworkTest, ARewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
    AdNetwork& n = Make(1.0f, 0.0f);
    n.Initialize({"id"});
    ASSERT_TRUE(n.ShowRewarded());
    screen_.Advance(14.9f);
    EXPECT_EQ(rewards_, 0);
    screen_.Close();  // closed a moment early
    EXPECT_EQ(rewards_, 0);

    // The load time is 0, so the next advert is there right after the first was used up.
    ASSERT_TRUE(n.ShowRewarded());
    screen_.Advance(15.0f);
    EXPECT_EQ(rewards_, 1);
    // More time after the end must not pay a second time.
    screen_.Advance(15.0f);
    screen_.Close();
    EXPECT_EQ(rewards_, 1);
    EXPECT_EQ(finished_,
              (std::vector<std::string>{"rewardedVideo:early", "rewardedVideo:watched"}));
    EXPECT_NE(std::find(events_.begin(), events_.end(), "REWARDAPPROVEDINFO"), events_.end());
}

TEST_F(AdNetworkTest, FillRatesAreClampedAndDrawn) {
    AdNetwork& n = Make(7.0f);
    EXPECT_FLOAT_EQ(n.config().fillRate, 1.0f);
    n.SetFillRate(-1.0f);
    EXPECT_FLOAT_EQ(n.config().fillRate, 0.0f);
    // Set before Initialize, which starts the first load, so that load is already drawn at one
    // half and not at 0.
    n.SetFillRate(0.5f);
    n.Initialize({"id"});
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
        n.Advance(11.0f);  // a load answers, and after no fill the retry does
        if (n.IsInterstitialReady()) {
            ++filled;
            // Showing uses the advert up and closing frees the screen, so the next round depends
            // on a new load.
            ASSERT_TRUE(n.ShowInterstitial());
            screen_.Close();
        }
    }
    // The bounds are wide on purpose: they catch a draw that nearly always or nearly never fills,
    // without resting on one random sequence.
    EXPECT_GT(filled, 20);
    EXPECT_LT(filled, 180);
}

TEST(AdServicesTest, TheAdvertIsDrawnFullScreenUntilThePlayerClosesIt) {
    Runtime runtime;
    // The order matters: UiSystem is given the input service, so Input has to exist first.
    Input& input = runtime.AddService<Input>();
    runtime.AddService<UiSystem>(runtime, input);
    ServicesSettings settings;
    settings.adLoadSeconds = 0.0f;
    settings.interstitialSeconds = 2.0f;
    AdServices& ads = runtime.AddService<AdServices>(settings);
    ads.network(0).Initialize({"quorl"});
    ASSERT_TRUE(ads.network(0).ShowInterstitial());
    runtime.Frame(0.5f);
    GameObject* overlay = ads.overlay();
    ASSERT_NE(overlay, nullptr);
    auto* view = overlay->GetComponent<HouseAdOverlay>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Title->text, ads.screen().current().title);
    runtime.Frame(0.1f);
    EXPECT_EQ(view->Countdown->text, "Advert ends in 2 s");
    // Two more seconds carry the advert past its whole length, whatever the earlier frames took
    // off.
    runtime.Frame(2.0f);
    EXPECT_EQ(view->Countdown->text, "Close the advert");
    // Closes through the view's named operation instead of calling the screen directly, so the
    // path from the overlay back to the screen is tested too.
    view->CallOperation("CloseAd");
    runtime.Frame(0.1f);
    runtime.Frame(0.1f);
    // The view and overlay pointers must not be used from here on. Asking the runtime as well
    // shows that the canvas has gone from the scene and not just from AdServices.
    EXPECT_EQ(ads.overlay(), nullptr);
    EXPECT_EQ(runtime.Find("HouseAdCanvas"), nullptr);
}

}  // namespace
}  // namespace engine

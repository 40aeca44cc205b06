/*
 * Drives the payer of rewarded videos through the stored preferences: a test writes the reward
 * kind and a pending marker, calls GiveReward and checks the coins, the screen calls and the
 * cleared marker. Two fake screens stand in for the menu and the results, each built by its own
 * scene. The last test repeats a payment in child processes that are killed at successive writes,
 * and reopens the store to see what was kept.
 */
#include "services/OnRewardedComplete.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ServicesFixture.h"
#include "core/PrefKeys.h"
#include "services/MenuRewardScreen.h"
#include "services/MissionRewardScreen.h"
#include "tests/support/CutAtWrite.h"

namespace game {
namespace {

class FakeResults : public engine::Component, public MissionRewardScreen {
public:
    void DoubleRewardNotification() override { ++doubles; }
    void SkipLevelNow() override { ++skips; }
    int doubles = 0;
    int skips = 0;
};

class FakeMenu : public engine::Component, public MenuRewardScreen {
public:
    void ShowRewardedNotification() override { ++notices; }
    int notices = 0;
};

class OnRewardedCompleteTest : public ServicesFixture {
protected:
    void SetUp() override {
        // The scene builders set menu and results, so each pointer is null until its scene is
        // first loaded.
        runtime.RegisterScene("MainMenu", 1, [this](engine::Runtime& rt) {
            menu = rt.CreateObject("MainView")->AddComponent<FakeMenu>();
        });
        runtime.RegisterScene("GamePlay", 2, [this](engine::Runtime& rt) {
            results = rt.CreateObject("PlayUI")->AddComponent<FakeResults>();
        });
        Start("desktop");
        payer = OnRewardedComplete::instance;
        ASSERT_NE(payer, nullptr);
    }
    void Load(const char* scene) {
        runtime.LoadScene(scene);
        runtime.Frame(kFrame);
    }
    void Pending(int kind) {
        prefs.SetInt(PrefKeys::RewardIndex, kind);
        prefs.SetInt(PrefKeys::PendingReward, 1);
    }

    OnRewardedComplete* payer = nullptr;
    FakeMenu* menu = nullptr;
    FakeResults* results = nullptr;
};

TEST_F(OnRewardedCompleteTest, EachRewardKindIsPaidOnceWithThePendingMarker) {
    Load("GamePlay");
    Pending(0);
    payer->GiveReward();
    EXPECT_EQ(balance(), 500);
    EXPECT_EQ(prefs.GetInt(PrefKeys::PendingReward), 0);
    payer->GiveReward();  // no marker: nothing more
    EXPECT_EQ(balance(), 500);

    Pending(1);
    payer->GiveReward();
    EXPECT_EQ(results->doubles, 1);
    Pending(3);
    payer->GiveReward();
    EXPECT_EQ(results->skips, 1);
    Pending(2);  // the menu's coins are paid only in the menu scene
    payer->GiveReward();
    EXPECT_EQ(balance(), 500);
    // The marker goes even though nothing was paid, so this reward is not kept for the menu.
    EXPECT_EQ(prefs.GetInt(PrefKeys::PendingReward), 0);

    Load("MainMenu");
    Pending(2);
    payer->GiveReward();
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(menu->notices, 1);
    Pending(7);  // a kind nobody knows pays nothing
    payer->GiveReward();
    EXPECT_EQ(balance(), 1000);
}

TEST_F(OnRewardedCompleteTest, ADoubledDailyRewardIsPaidWithOrWithoutTheMarker) {
    prefs.SetInt(PrefKeys::DoubleR, 250);
    prefs.SetInt(PrefKeys::DoubleDailyReward, 1);
    payer->GiveReward();
    EXPECT_EQ(balance(), 250);
    EXPECT_EQ(prefs.GetInt(PrefKeys::DoubleDailyReward), 0);

    Pending(0);
    prefs.SetInt(PrefKeys::DoubleDailyReward, 1);
    // The doubled amount is still stored from above, so the sum is 250 + 500 + 250 = 1000.
    payer->GiveReward();
    EXPECT_EQ(balance(), 1000);
}

TEST_F(OnRewardedCompleteTest, ASecondPayerDestroysItself) {
    auto* second = runtime.CreateObject("Second")->AddComponent<OnRewardedComplete>();
    runtime.Frame(kFrame);
    EXPECT_EQ(OnRewardedComplete::instance, payer);
    // The second payer's whole object is gone after one frame, so the pointer to it must not be
    // used from here on.
    EXPECT_EQ(runtime.Find("Second"), nullptr);
    (void)second;
}

// A completed video's payment cut short at any write of it leaves the store as before it or
// as after it: never the markers cleared without the coins, nor the coins paid with a marker
// still set (paid again with the next video).
TEST(OnRewardedCompleteCut, APaymentCutAtAnyWriteIsWholeOrNotAtAll) {
    engine::TempDir dir;
    const std::string store = (dir.path() / "prefs.sqlite3").string();
    int cut = 0;
    engine::testing::CutEnd end = engine::testing::CutEnd::Cut;
    for (size_t bytes = 0; end == engine::testing::CutEnd::Cut && bytes < 256 * 1024;
         bytes += 512) {
        SCOPED_TRACE(bytes);
        // Every round starts with no store, so coins of an earlier round cannot add up.
        std::filesystem::remove(store);
        // Both lambdas run in the forked child, so the pointer set by the first is valid in the
        // second; the parent's copy stays null.
        OnRewardedComplete* payer = nullptr;
        end = engine::testing::RunCutAtWrite(
            bytes,
            [&] {
                auto* runtime = new engine::Runtime();  // the child ends without tearing down
                engine::PlayerPrefs& prefs = runtime->AddService<engine::PlayerPrefs>(store);
                runtime->CreateObject("GameManager")->AddComponent<GameManager>();
                payer = runtime->CreateObject("Payer")->AddComponent<OnRewardedComplete>();
                runtime->Frame(kFrame);
                prefs.SetInt(PrefKeys::RewardIndex, 0);
                prefs.SetInt(PrefKeys::PendingReward, 1);
                prefs.SetInt(PrefKeys::DoubleR, 100);
                prefs.SetInt(PrefKeys::DoubleDailyReward, 1);
                // Saved before the size limit applies, so the markers are stored and only the
                // payment's own writes can be cut.
                prefs.Save();
            },
            [&] { payer->GiveReward(); });
        ASSERT_NE(end, engine::testing::CutEnd::Failed);
        cut += end == engine::testing::CutEnd::Cut;
        engine::PlayerPrefs saved(store);
        const bool paid = saved.GetInt(PrefKeys::PendingReward) == 0;
        EXPECT_EQ(saved.GetInt(PrefKeys::DoubleDailyReward), paid ? 0 : 1);
        // Kind 0 pays 500 and the doubled daily reward 100, hence 600 or nothing.
        EXPECT_EQ(saved.GetInt(PrefKeys::FreeCash), paid ? 600 : 0);
    }
    // The sweep must reach a limit that lets the payment finish, and at least one round must have
    // been cut, or no interruption was tested.
    EXPECT_EQ(end, engine::testing::CutEnd::Finished);
    EXPECT_GT(cut, 0);
}

}  // namespace
}  // namespace game

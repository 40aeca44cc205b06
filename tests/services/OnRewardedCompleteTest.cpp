#include "services/OnRewardedComplete.h"

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "core/PrefKeys.h"
#include "services/MenuRewardScreen.h"
#include "services/MissionRewardScreen.h"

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
    payer->GiveReward();
    EXPECT_EQ(balance(), 1000);
}

TEST_F(OnRewardedCompleteTest, ASecondPayerDestroysItself) {
    auto* second = runtime.CreateObject("Second")->AddComponent<OnRewardedComplete>();
    runtime.Frame(kFrame);
    EXPECT_EQ(OnRewardedComplete::instance, payer);
    EXPECT_EQ(runtime.Find("Second"), nullptr);
    (void)second;
}

}  // namespace
}  // namespace game

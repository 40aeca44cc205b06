// The overlays that interrupt a career mission in the real gameplay scene, opened and closed
// with the player's keys in different orders: the big map, the pause menu and the gun shop
// never leave the countdown stopped or doubled, the game frozen or the controls away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/LevelItem.h"
#include "missions/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/UiDriver.h"
#include "tests/ui/PlaySceneFixture.h"
#include "ui/GameUI.h"

namespace game {
namespace {

class OverlaysInTheCityTest : public testing::PlayScene {
protected:
    void SetUp() override { Open(""); }

    float TimeScale() { return rt().time().timeScale; }
    void Escape() {
        input().Tap("Escape", engine::InputSource::Script);
        Run(0.1);
    }
    void Click(const char* operation) {
        ASSERT_TRUE(engine::testing::ClickOperation(rt().Service<engine::UiSystem>(), operation));
        Run(0.1);
    }
    // Seconds the countdown lost over five seconds of play.
    int Ticks() {
        const int before = hud().LevelTime;
        Run(5.0);
        return before - hud().LevelTime;
    }
    // The hero's controls are back: each shows with nothing over it.
    void ExpectControls() {
        for (const char* action : {"Rope", "Punch", "Jump", "IceThrow", "EyeBeam", "Pause"}) {
            EXPECT_TRUE(Showing(action)) << action;
        }
        EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    }
};

TEST_F(OverlaysInTheCityTest, MapPauseAndShopInAnyOrderKeepOneClockAndGiveTheControlsBack) {
    ASSERT_TRUE(RunUntil([&] { return Showing("Rope") && hud().LevelTime > 0; }, 10.0));
    Run(1.5);  // after the controls the clock starts
    ASSERT_EQ(Ticks(), 5);

    // The map over play, zoomed in: the pause key finds no pause button; Escape closes it.
    Tap("BigMap");
    ASSERT_TRUE(hud().isMapShown);
    const engine::Camera* map = hud().MapUi->mapUI.bigMapView.get();
    ASSERT_NE(map, nullptr);
    const float wide = map->orthographicSize;
    Axis("MapZoomIn", 1.0f);  // the = key held
    Run(0.5);
    Axis("MapZoomIn", 0.0f);
    EXPECT_LT(std::abs(map->orthographicSize), std::abs(wide)) << "closer";
    EXPECT_FALSE(Showing("Rope"));
    EXPECT_FALSE(Showing("Pause"));
    Escape();
    EXPECT_FALSE(hud().isMapShown);
    Run(1.1);  // the panels fade back in
    ExpectControls();

    // The pause over play: the map key finds no map; Escape resumes; one clock.
    Tap("Pause");
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(Showing("BigMap"));
    EXPECT_EQ(Ticks(), 0);
    Escape();
    EXPECT_EQ(Ticks(), 5);
    ExpectControls();

    // The shop, then the pause over it: resuming leaves the shop holding the clock; Escape
    // closes the shop, then pauses again, then resumes.
    Click("OnShopClick");
    EXPECT_FALSE(Showing("BigMap"));
    EXPECT_FALSE(Showing("Pause")) << "the shop covers the top bar";
    hud().OnPauseClick();
    hud().OnResumeClick();
    EXPECT_EQ(Ticks(), 0) << "the shop holds the clock";
    Escape();
    Run(1.1);
    ExpectControls();
    EXPECT_EQ(Ticks(), 5);
    Escape();
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f) << "with nothing open, Escape pauses";
    Escape();
    EXPECT_EQ(Ticks(), 5);
    ExpectControls();
    EXPECT_FALSE(GameManager::Instance()->IsGameEnded);
}

class CallsInTheCityTest : public OverlaysInTheCityTest {
protected:
    void SetUp() override { Open("OnFreeModeButtonClicked"); }
    bool Ringing() { return hud().callMissionPanal && hud().callMissionPanal->activeInHierarchy(); }
};

// The city's own call templates: an offer after 30 s of roaming, declined with the back key
// (its set-up goes), the next one 30 s later taken with its button, briefed, won and closed.
TEST_F(CallsInTheCityTest, ACallIsOfferedDeclinedOfferedAgainTakenWonAndClosed) {
    LevelManager& director = *LevelManager::Instance;
    ASSERT_FALSE(director.missionPrefabs.empty());
    ASSERT_TRUE(RunUntil([&] { return Ringing(); }, 32.0)) << "a call within 30 s of play";
    Run(3.0);
    EXPECT_FALSE(hud().callMissionText->text.empty()) << "the task is typed";
    const engine::Ref<engine::GameObject> first = director.currentLevelObj;
    ASSERT_TRUE(first);
    Escape();
    EXPECT_FALSE(Ringing());
    Run(0.1);
    EXPECT_FALSE(first) << "the declined set-up goes";

    ASSERT_FALSE(RunUntil([&] { return Ringing(); }, 29.0));
    ASSERT_TRUE(RunUntil([&] { return Ringing(); }, 2.0));
    Run(3.0);
    Click("AccpetCallMission");
    EXPECT_FALSE(Ringing());
    ASSERT_TRUE(director.currentLevelObj);
    EXPECT_TRUE(director.currentLevelObj->activeSelf()) << "the call's mission is set up";
    EXPECT_TRUE(hud().MissionDescriptionPanel->activeInHierarchy());
    Run(9.0);
    EXPECT_FALSE(hud().MissionDescriptionPanel->activeInHierarchy());

    // Won as its mission's counter would win it.
    const GameManager& gm = *GameManager::Instance();
    const int balance = gm.Currency;
    const LevelItem& won = *gm.SelectedLevel;
    hud().SetLevelCompleteNow();
    ASSERT_TRUE(RunUntil([&] { return hud().completeTaskReward->activeInHierarchy(); }, 5.0));
    Run(0.5);
    EXPECT_EQ(gm.Currency, balance + won.MaxReward + won.TimeSeconds);
    EXPECT_EQ(hud().taskRewardText->text, std::to_string(won.MaxReward));
    Click("CloseOpenWorldMission");
    EXPECT_FALSE(hud().completeTaskReward->activeInHierarchy());
    EXPECT_FALSE(director.currentLevelObj) << "its set-up goes";
    Run(1.5);
    ExpectControls();
    EXPECT_FALSE(RunUntil([&] { return Ringing(); }, 27.5));
    ASSERT_TRUE(RunUntil([&] { return Ringing(); }, 2.0)) << "and the next comes";
    Click("AccpetCallMission");
    EXPECT_TRUE(director.currentLevelObj && director.currentLevelObj->activeSelf());
}

}  // namespace
}  // namespace game

// How a call mission ends in the real gameplay scene's free roaming, through the player's
// controls: after a won call the hero walks on and the next call rings.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/UiDriver.h"
#include "tests/ui/PlaySceneFixture.h"

namespace game {
namespace {

class CallEndingsInTheCityTest : public testing::PlayScene {
protected:
    void SetUp() override { Open("OnFreeModeButtonClicked"); }

    bool Ringing() { return Shown(hud().callMissionPanal); }
    bool RewardShows() { return Shown(hud().completeTaskReward); }
    void Click(const char* operation) {
        ASSERT_TRUE(engine::testing::ClickOperation(rt().Service<engine::UiSystem>(), operation));
        Run(0.1);
    }
    engine::ThirdPersonController& Kit() { return *hero().controller; }
    // Takes the next call and waits out its briefing.
    void TakeACall() {
        ASSERT_TRUE(RunUntil([&] { return Ringing(); }, 32.0)) << "a call within 30 s";
        Click("AccpetCallMission");
        ASSERT_TRUE(LevelManager::Instance->currentLevelObj);
        Run(9.0);
    }
    // Metres the hero walks in two seconds with the movement axis held forward.
    float Walked() {
        const Vector3 from = HeroAt();
        Axis("Vertical", 1.0f);
        Run(2.0);
        Axis("Vertical", 0.0f);
        return (HeroAt() - from).magnitude();
    }
};

// The hero beaten down in the second between the call's win and its reward: the win stands, the
// hero gets up again, walks on with full health, and the next call rings and can be taken.
TEST_F(CallEndingsInTheCityTest, AHeroWhoFallsAsTheCallIsWonGetsUpAndRoamsOn) {
    TakeACall();
    ASSERT_FALSE(Kit().isDead());
    hud().SetLevelCompleteNow();
    Run(1.5);  // the accomplished banner shows
    ASSERT_FALSE(RewardShows());
    Kit().SetHealth(0.0f);
    ASSERT_TRUE(Kit().isDead());
    ASSERT_TRUE(RunUntil([&] { return RewardShows(); }, 5.0)) << "the win stands";
    Click("CloseOpenWorldMission");
    Run(1.5);

    EXPECT_FALSE(GameManager::Instance()->IsGameEnded);
    EXPECT_FALSE(Shown(hud().LevelFailPanel));
    EXPECT_FALSE(Kit().isDead());
    EXPECT_FLOAT_EQ(Kit().currentHealth(), Kit().maxHealth);
    EXPECT_TRUE(Showing("Jump")) << "the hero's controls are back";
    EXPECT_GT(Walked(), 3.0f) << "the hero walks on";
    ASSERT_TRUE(hero().PlayerAnimator);
    EXPECT_NE(hero().PlayerAnimator->currentState(), "Death");

    ASSERT_TRUE(RunUntil([&] { return Ringing(); }, 32.0)) << "and the next call comes";
    Click("AccpetCallMission");
    EXPECT_TRUE(LevelManager::Instance->currentLevelObj &&
                LevelManager::Instance->currentLevelObj->activeSelf());
}

}  // namespace
}  // namespace game

// Scene loads leave nothing behind: a career mission restarted, followed by the next one and
// left for the main menu, then started again from the menu, round after round. Each round's
// main menu holds exactly the objects, components, routines, delayed calls and tweens of the
// first; the mission holds the same schedules and about the same objects. The game runs as
// the program runs it (headless, fixed 1/60 s frames). The long run of the same rounds is
// `glacivar_soak --reloads 100` (README).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/MenuPath.h"
#include "tests/support/SceneCensus.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

using engine::testing::SceneCensus;

constexpr const char* kBootToMenu = R"(wait 1
click @AcceptPrivacy
wait 4
)";
std::string MenuToMission() {
    return testing::MenuPathScript({.consent = false, .settleSeconds = 16});
}

constexpr const char* kMissionListToMission = R"(click @OnLevelSelectionPlayClicked
wait 3
click @SwitchScene
wait 16
)";
// The hero takes control once the intro flight is over.
constexpr const char* kRestart = R"(click @OnPauseClick
wait 0.5
click @OnRestartClick
wait 16
)";
constexpr const char* kThroughLoading = R"(wait 3
click @SwitchScene
wait 16
)";
constexpr const char* kHome = R"(click @OnPauseClick
wait 0.5
click @OnHomeClickFromPause
wait 3
click @SwitchScene
wait 4
)";

class SceneReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<testing::HeadlessGame>("scene-reloads");
        Play(kBootToMenu);
    }
    void TearDown() override { game_.reset(); }

    engine::Runtime& rt() { return game_->runtime(); }
    // Stops the test where a step of the rounds fails.
    void Play(const std::string& text) { ASSERT_TRUE(game_->Play(text, "rounds")); }
    // The mission's own ways on, as a player takes them: restart from the pause card, the
    // results card's next mission (through the loading screen), home from the pause card
    // (through the loading screen), then the menu's way back into the first mission.
    void Round() {
        Play(kRestart);
        ASSERT_NE(PlayUI::Instance, nullptr);
        PlayUI::Instance->OnNextLevelClick();
        Play(kThroughLoading);
        ASSERT_EQ(rt().activeScene()->name, "GamePlay");
        Play(kHome);
        ASSERT_EQ(rt().activeScene()->name, "MainMenu");
        // After a next mission the menu opens on the mission list.
        const bool onHeroes = !rt().Service<engine::UiSystem>()
                                   .FindButtonsByOperation("OnHeroSelectionPlayButtonClicked")
                                   .empty();
        menu_.push_back(SceneCensus::Of(rt()));
        Play(onHeroes ? MenuToMission() : kMissionListToMission);
        ASSERT_EQ(rt().activeScene()->name, "GamePlay");
    }

    std::unique_ptr<testing::HeadlessGame> game_;
    std::vector<SceneCensus> menu_;  // in the main menu of each round
};

TEST_F(SceneReloadTest, RestartNextAndHomeRoundAfterRoundLeaveTheSameObjectsAndSchedules) {
    Play(MenuToMission());
    std::vector<SceneCensus> missions;
    // Two rounds: a few seconds; `glacivar_soak --reloads 100` plays a hundred.
    for (int i = 0; i < 2; ++i) {
        Round();
        if (HasFatalFailure()) {
            return;
        }
        missions.push_back(SceneCensus::Of(rt()));
    }
    // The menu is still: each round's menu holds exactly what the first one held.
    for (size_t i = 1; i < menu_.size(); ++i) {
        EXPECT_EQ(menu_[i], menu_[0])
            << "round " << i + 1 << ": " << menu_[i] << "; first: " << menu_[0];
    }
    // The mission lives (effects, wrecks and the pools' makes vary with what went before),
    // but a scene left behind or a pool made again would add hundreds or thousands.
    EXPECT_GT(missions.front().objects, 1000u) << "a whole mission scene was counted";
    for (size_t i = 1; i < missions.size(); ++i) {
        SCOPED_TRACE(::testing::Message()
                     << "round " << i + 1 << ": " << missions[i] << "; first: " << missions[0]);
        EXPECT_LT(missions[i].objects, missions[0].objects + 100);
        EXPECT_LT(missions[i].components, missions[0].components + 200);
        EXPECT_EQ(missions[i].routines, missions[0].routines);
        EXPECT_EQ(missions[i].delayedCalls, missions[0].delayedCalls);
        EXPECT_EQ(missions[i].tweens, missions[0].tweens);
    }
}

}  // namespace
}  // namespace game

#include "menu/SelectionPlayer.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenService.h"
#include "tests/menu/MenuSceneFixture.h"

namespace game {
namespace {

// A display hero sent off: up to 20 and sideways by the step of the run, then hidden.
TEST(SelectionPlayer, FliesOffTowardsTheNextOfFourPlacesAndHidesItsStand) {
    engine::Runtime rt;
    rt.AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
    rt.AddService<engine::TweenService>();
    auto* gm = rt.CreateObject("GameManager")->AddComponent<GameManager>();
    struct Step {
        int position;
        float x;
        int next;
    };
    for (const Step s :
         {Step{0, 5.0f, 1}, Step{1, 11.0f, 2}, Step{2, 0.0f, 3}, Step{3, 11.0f, 0}}) {
        SCOPED_TRACE(s.position);
        gm->SelectionPlayerCurrentPosition = s.position;
        engine::GameObject* stand = rt.CreateObject("Stand");
        engine::GameObject* hero = rt.CreateObject("Hero", stand->transform());
        auto* player = hero->AddComponent<SelectionPlayer>();
        player->FlyUp();
        engine::testing::RunFrameSteps(rt, 150,
                                       1.0f / 60.0f);  // 1 s until the flight, then 1 s of flight
        EXPECT_FLOAT_EQ(hero->transform()->localPosition().y, 20.0f);
        EXPECT_FLOAT_EQ(hero->transform()->localPosition().x, s.x);
        EXPECT_EQ(gm->SelectionPlayerCurrentPosition, s.next);
        EXPECT_TRUE(stand->activeSelf());
        engine::testing::RunFrameSteps(rt, 100, 1.0f / 60.0f);
        EXPECT_FALSE(stand->activeSelf());
        rt.Destroy(stand);
        rt.Frame(1.0f / 60.0f);
    }
}

// In the menu: a chosen hero swings in on its rope and lands on the stage; the hero screen's
// play button sends it off, and coming back to the hero screen brings it in again.
TEST_F(MenuSceneTest, ChoosingAHeroSwingsItInAndPlaySendsItOff) {
    OpenMenu();
    const engine::Vector3 spot = Find("Stage/HeroDisplayPosition")->transform()->position();
    engine::GameObject* stand = nullptr;
    engine::GameObject* model = nullptr;
    const auto swingsIn = [&] {
        engine::GameObject* rope = model->GetComponent<SelectionPlayer>()->Rope.get();
        EXPECT_TRUE(stand->activeSelf());
        EXPECT_TRUE(rope->activeSelf());
        EXPECT_TRUE(Shown("HeroRopePath"));
        EXPECT_GT((model->transform()->position() - spot).magnitude(), 0.5f);
        Run(1.5);
        EXPECT_FALSE(rope->activeSelf()) << "landed";
        EXPECT_FALSE(Shown("HeroRopePath"));
        EXPECT_LT((model->transform()->position() - spot).magnitude(), 0.001f);
    };
    // A locked hero and then the owned first one.
    for (int hero : {2, 0}) {
        SCOPED_TRACE(hero);
        stand = view_->Heros[static_cast<size_t>(hero)].get();
        model = stand->transform()->GetChild(0)->gameObject();
        Click("OnHeroButtonClick(" + std::to_string(hero) + ")");
        swingsIn();
    }

    Click("OnHeroSelectionPlayButtonClicked");
    Run(1.5);
    EXPECT_GT(model->transform()->localPosition().y, 1.0f) << "on its way up";
    Run(2.0);
    EXPECT_FALSE(stand->activeSelf());

    Click("OnBackClicked(1)");
    swingsIn();
}

}  // namespace
}  // namespace game

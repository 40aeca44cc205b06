#include "menu/SelectionPlayer.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenService.h"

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
        for (int i = 0; i < 150; ++i) {  // 1 s until the flight, then 1 s of flight
            rt.Frame(1.0f / 60.0f);
        }
        EXPECT_FLOAT_EQ(hero->transform()->localPosition().y, 20.0f);
        EXPECT_FLOAT_EQ(hero->transform()->localPosition().x, s.x);
        EXPECT_EQ(gm->SelectionPlayerCurrentPosition, s.next);
        EXPECT_TRUE(stand->activeSelf());
        for (int i = 0; i < 100; ++i) {
            rt.Frame(1.0f / 60.0f);
        }
        EXPECT_FALSE(stand->activeSelf());
        rt.Destroy(stand);
        rt.Frame(1.0f / 60.0f);
    }
}

}  // namespace
}  // namespace game

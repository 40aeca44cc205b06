// The powers in the real gameplay scene, used through the player's controls: the look axes
// turn the camera, the HUD's buttons throw, the movement axis climbs. The game runs as the
// program runs it (headless, fixed 1/60 s frames) and goes through the menu into free roaming.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "city/Patrol.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/CityData.h"
#include "freezing/CarIce.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "platform/input/Input.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/MenuPath.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = game::testing::HeadlessGame::kFrame;

class PowersInTheCityTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<game::testing::HeadlessGame>("powers");
        ASSERT_TRUE(
            game_->Play(game::testing::MenuPathScript(game::testing::FreeRoaming()), "menu"));
        ASSERT_NE(GlacivarPlayer::Instance, nullptr) << "the hero is in play";
        ASSERT_NE(Player::Instance, nullptr);
        city_ = content::CityData::Find(rt());
        ASSERT_NE(city_, nullptr);
        GameObject* camera = rt().Find("ThirdPersonCamera");
        ASSERT_NE(camera, nullptr);
        orbit_ = camera->GetComponent<engine::ThirdPersonCamera>();
    }
    void TearDown() override { game_.reset(); }

    engine::Runtime& rt() { return game_->runtime(); }
    engine::Input& input() { return rt().Service<engine::Input>(); }
    GlacivarPlayer& hero() { return *GlacivarPlayer::Instance; }
    Vector3 HeroAt() { return hero().transform()->position(); }
    void Frames(int n) { engine::testing::RunFrameSteps(rt(), n, kFrame); }
    void Run(double seconds) { engine::testing::RunSeconds(rt(), seconds, kFrame); }

    // Turns the view so that its middle looks at `target`, the way the mouse or the right
    // stick does: one frame of the look axes.
    void LookAt(const Vector3& target) {
        for (int i = 0; i < 3; ++i) {
            const Vector3 d = (target - orbit_->transform()->position()).normalized();
            const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
            const float pitch = -std::asin(d.y) * engine::Mathf::Rad2Deg;
            float turn = std::fmod(yaw - orbit_->yaw() + 540.0f, 360.0f) - 180.0f;
            input().SetAxis("Mouse X", turn / orbit_->sensitivity, engine::InputSource::Script);
            input().SetAxis("Mouse Y", (orbit_->pitch() - pitch) / orbit_->sensitivity,
                            engine::InputSource::Script);
            Frames(1);
            input().SetAxis("Mouse X", 0.0f, engine::InputSource::Script);
            input().SetAxis("Mouse Y", 0.0f, engine::InputSource::Script);
            Frames(1);
        }
    }
    void Press(const std::string& operation) {
        ASSERT_TRUE(engine::testing::ClickOperation(rt().Service<engine::UiSystem>(), operation));
    }
    // Puts the hero down at `at` (the test's stage, not a player's move) and lets it settle.
    void Place(const Vector3& at) {
        hero().transform()->SetPosition(at);
        Run(0.5);
    }

    std::unique_ptr<game::testing::HeadlessGame> game_;
    const content::CityLayout* city_ = nullptr;
    engine::ThirdPersonCamera* orbit_ = nullptr;
};

TEST_F(PowersInTheCityTest, ARopeToATowerAndAClimbOverItsEdgeEndUpOnItsRoof) {
    // The tallest building near the start, seen from the crossing before its front.
    const content::Building* tower = nullptr;
    for (const content::Building& b : city_->buildings) {
        const Vector3 c{b.footprint.centerX(), 0, b.footprint.centerZ()};
        if (Vector3::Distance(c, city_->start.position) < 160.0f &&
            (tower == nullptr || b.roofHeight > tower->roofHeight)) {
            tower = &b;
        }
    }
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->tiers.size(), 1u) << "a plain box of a tower";
    const content::Rect& f = tower->footprint;
    Vector3 out;
    switch (tower->front) {
        case content::Side::South:
            out = {0, 0, -1};
            break;
        case content::Side::North:
            out = {0, 0, 1};
            break;
        case content::Side::East:
            out = {1, 0, 0};
            break;
        case content::Side::West:
            out = {-1, 0, 0};
            break;
    }
    const Vector3 middle{f.centerX(), 0, f.centerZ()};
    const float half = out.x != 0.0f ? f.width() * 0.5f : f.depth() * 0.5f;
    const Vector3 wanted = middle + out * (half + 25.0f);
    Vector3 crossing = city_->streets.nodes.front().position;
    for (const content::StreetNode& n : city_->streets.nodes) {
        if (Vector3::Distance(n.position, wanted) < Vector3::Distance(crossing, wanted)) {
            crossing = n.position;
        }
    }
    Place(crossing + Vector3(0, 0.3f, 0));
    const Vector3 belowTheEdge = middle + out * half + Vector3(0, tower->roofHeight - 1.5f, 0);
    LookAt(belowTheEdge);

    Press("ThrowRope");
    ASSERT_TRUE(engine::testing::RunUntil(
        rt(), kFrame, [] { return Player::Instance->SetRope; }, 1.0f))
        << "the rope caught the wall";
    ASSERT_TRUE(engine::testing::RunUntil(
        rt(), kFrame, [] { return !Player::Instance->SetRope; }, 3.0f));
    EXPECT_TRUE(hero().IsInclimb) << "the hero hangs on the wall below the edge";
    EXPECT_NEAR(HeroAt().y, tower->roofHeight - 1.5f, 1.0f);

    input().SetAxis("Vertical", 1.0f, engine::InputSource::Script);  // climb on up
    Run(3.0);
    input().SetAxis("Vertical", 0.0f, engine::InputSource::Script);
    Run(1.0);
    EXPECT_FALSE(hero().IsInclimb);
    EXPECT_NEAR(HeroAt().y, tower->roofHeight, 0.3f) << "standing on the roof";
    EXPECT_TRUE(f.Contains(HeroAt().x, HeroAt().z));
    EXPECT_TRUE(hero().GetComponent<engine::ThirdPersonController>()->isGrounded);
}

TEST_F(PowersInTheCityTest, AnIceThrowAtTheTrafficFreezesTheCarInTheAimAndItIsGoneAfterItsWait) {
    Run(6.0);  // the traffic comes in
    std::vector<CarIce*> traffic;
    for (CarIce* c : rt().FindObjectsOfType<CarIce>()) {
        if (c->GetComponent<Patrol>() != nullptr && c->gameObject()->CompareTag("Car")) {
            traffic.push_back(c);
        }
    }
    ASSERT_FALSE(traffic.empty()) << "traffic cars are freezable";
    const engine::Ref<GameObject> target = traffic.front()->gameObject();
    auto aimPoint = [&] { return target->transform()->position() + Vector3(0, 0.8f, 0); };
    // Step onto the pavement beside the car's lane, a few metres off.
    Vector3 spot = target->transform()->position() + target->transform()->right() * -9.0f;
    spot.y = 0.3f;
    Place(spot);
    LookAt(aimPoint());
    Press("OnThrowSnowButtonClick");
    // The ray goes 0.9 s after the press, where the view looks then: the view follows the car,
    // and the first car in the line of sight (the queue behind it may be in the way) freezes.
    CarIce* frozen = nullptr;
    for (int i = 0; i < 20 && frozen == nullptr; ++i) {
        LookAt(aimPoint());
        for (CarIce* c : traffic) {
            if (c->canFreezeNow) {
                frozen = c;
            }
        }
    }
    ASSERT_NE(frozen, nullptr) << "a car in the aim is frozen";
    int count = 0;
    for (CarIce* c : traffic) {
        count += c->canFreezeNow ? 1 : 0;
    }
    EXPECT_EQ(count, 1) << "one throw, one car";
    const engine::Ref<GameObject> object = frozen->gameObject();
    EXPECT_FALSE(frozen->GetComponent<Patrol>()->enabled()) << "it stops driving";
    ASSERT_TRUE(frozen->freezeFX);
    EXPECT_TRUE(frozen->freezeFX->activeSelf());
    const engine::Ref<GameObject> shatter = frozen->shatterFX;
    const float wait = frozen->frozenWaitTime;
    Run(wait - 0.5);
    EXPECT_TRUE(object) << "it holds while frozen";
    EXPECT_FALSE(shatter->activeSelf());
    Run(0.55);
    EXPECT_TRUE(shatter->activeSelf()) << "then it breaks";
    Run(0.5);
    EXPECT_FALSE(object) << "and is gone";
}

}  // namespace
}  // namespace game

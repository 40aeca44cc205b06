// Steady frames of the real gameplay scene allocate nothing: the hero walking down a street,
// flying on the rope to a tower and burning with the beam, with the traffic, the walkers and
// the interface running round it. The game runs as the program runs it (headless, fixed
// 1/60 s frames) and goes through the menu into free roaming. This executable links the
// counting operator new.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/city/CityLayout.h"
#include "content/gameplay/CityData.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "platform/input/Input.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/MenuPath.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kFrame = game::testing::HeadlessGame::kFrame;

class SteadyFrameAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<game::testing::HeadlessGame>("steady-frames");
        ASSERT_TRUE(
            game_->Play(game::testing::MenuPathScript(game::testing::FreeRoaming()), "menu"));
        ASSERT_NE(GlacivarPlayer::Instance, nullptr) << "the hero is in play";
        ASSERT_NE(Player::Instance, nullptr);
        city_ = content::CityData::Find(rt());
        ASSERT_NE(city_, nullptr);
        engine::GameObject* camera = rt().Find("ThirdPersonCamera");
        ASSERT_NE(camera, nullptr);
        orbit_ = camera->GetComponent<engine::ThirdPersonCamera>();
        ASSERT_NE(orbit_, nullptr);
    }
    void TearDown() override { game_.reset(); }

    engine::Runtime& rt() { return game_->runtime(); }
    engine::Input& input() { return rt().Service<engine::Input>(); }
    GlacivarPlayer& hero() { return *GlacivarPlayer::Instance; }
    void Frames(int n) { engine::testing::RunFrameSteps(rt(), n, kFrame); }
    // Turns the view so that its middle looks at `target`, as the look axes do.
    void LookAt(const Vector3& target) {
        for (int i = 0; i < 3; ++i) {
            const Vector3 d = (target - orbit_->transform()->position()).normalized();
            const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
            const float pitch = -std::asin(d.y) * engine::Mathf::Rad2Deg;
            const float turn = std::fmod(yaw - orbit_->yaw() + 540.0f, 360.0f) - 180.0f;
            input().SetAxis("Mouse X", turn / orbit_->sensitivity, engine::InputSource::Script);
            input().SetAxis("Mouse Y", (orbit_->pitch() - pitch) / orbit_->sensitivity,
                            engine::InputSource::Script);
            Frames(1);
            input().SetAxis("Mouse X", 0.0f, engine::InputSource::Script);
            input().SetAxis("Mouse Y", 0.0f, engine::InputSource::Script);
            Frames(1);
        }
    }
    // Allocations made by `n` frames.
    long AllocationsOf(int n) {
        const long before = engine::testing::AllocationCount();
        Frames(n);
        return engine::testing::AllocationCount() - before;
    }

    std::unique_ptr<game::testing::HeadlessGame> game_;
    const content::CityLayout* city_ = nullptr;
    engine::ThirdPersonCamera* orbit_ = nullptr;
};

TEST_F(SteadyFrameAllocationTest, WalkingFlyingOnTheRopeAndBeamingAllocateNothing) {
    // Walking along the pavement of the street nearest the start, the view looking down it.
    const content::StreetSegment* street = nullptr;
    auto from = [&](const content::StreetSegment& s) {
        return city_->streets.nodes[static_cast<size_t>(s.from)].position;
    };
    for (const content::StreetSegment& s : city_->streets.segments) {
        if (street == nullptr || Vector3::Distance(from(s), city_->start.position) <
                                     Vector3::Distance(from(*street), city_->start.position)) {
            street = &s;
        }
    }
    ASSERT_NE(street, nullptr);
    const Vector3 end = city_->streets.nodes[static_cast<size_t>(street->to)].position;
    const Vector3 along = (end - from(*street)).normalized();
    const Vector3 side = Vector3(along.z, 0, -along.x) * (city_->streets.carriageway * 0.5f + 2.0f);
    hero().transform()->SetPosition(from(*street) + side + along * 8.0f + Vector3(0, 0.3f, 0));
    Frames(30);
    LookAt(end + side + Vector3(0, 1.5f, 0));
    input().SetAxis("Vertical", 1.0f, engine::InputSource::Script);
    Frames(60);
    const Vector3 before = hero().transform()->position();
    EXPECT_EQ(AllocationsOf(60), 0) << "walking";
    EXPECT_GT(Vector3::Distance(hero().transform()->position(), before), 2.0f) << "it walked";
    input().SetAxis("Vertical", 0.0f, engine::InputSource::Script);
    Frames(30);

    // The beam held on whatever is ahead.
    hero().EnableEyeFire();
    Frames(10);
    EXPECT_EQ(AllocationsOf(60), 0) << "beaming";
    EXPECT_TRUE(hero().IsSetEyeFire);
    hero().DisableEyeFire();
    Frames(30);

    // A flight on the rope to the wall of the nearest tall building.
    const content::Building* tower = nullptr;
    const Vector3 at = hero().transform()->position();
    for (const content::Building& b : city_->buildings) {
        const Vector3 c{b.footprint.centerX(), 0, b.footprint.centerZ()};
        if (b.roofHeight > 30.0f &&
            (tower == nullptr ||
             Vector3::Distance(c, at) <
                 Vector3::Distance({tower->footprint.centerX(), 0, tower->footprint.centerZ()},
                                   at))) {
            tower = &b;
        }
    }
    ASSERT_NE(tower, nullptr);
    Player& rope = *Player::Instance;
    rope.BuildingTargetPosition = {tower->footprint.centerX(), tower->roofHeight - 2.0f,
                                   tower->footprint.centerZ()};
    rope.SetRope = true;
    Frames(5);
    EXPECT_EQ(AllocationsOf(20), 0) << "flying";
    EXPECT_TRUE(rope.SetRope) << "still in the air";
}

}  // namespace
}  // namespace game

// The autopilot's skills in the real city, through the player's controls only: the game runs
// as the program runs it (headless, fixed 1/60 s frames), goes through the menu into free
// roaming, and each skill is played as a task until it ends. Where a test picks its stage
// (a building, a car, a board) it picks it from the city's map the way a plan would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autopilot/Aim.h"
#include "autopilot/Attacks.h"
#include "autopilot/CityMap.h"
#include "autopilot/Pilot.h"
#include "autopilot/Ride.h"
#include "autopilot/Rope.h"
#include "autopilot/Travel.h"
#include "autopilot/Walk.h"
#include "autopilot/Watch.h"
#include "city/Patrol.h"
#include "content/city/CityLayout.h"
#include "freezing/CarIce.h"
#include "hero/GlacivarPlayer.h"
#include "missions/DestroyGameObject.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/MenuPath.h"

namespace autopilot {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = game::testing::HeadlessGame::kFrame;

class SkillsInTheCityTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<game::testing::HeadlessGame>("skills");
        ASSERT_TRUE(
            game_->Play(game::testing::MenuPathScript(game::testing::FreeRoaming()), "menu"));
        pilot_ = std::make_unique<Pilot>(rt());
        MissionWatch watch(*pilot_);
        ASSERT_TRUE(Play(WaitUntil(
                             p(), [&] { return watch.InControl(); }, 30.0),
                         30.0))
            << "the player has control";
        ASSERT_NE(pilot_->eyes.Hero(), nullptr) << "the hero is in play";
        city_ = pilot_->eyes.City();
        ASSERT_NE(city_, nullptr);
    }
    void TearDown() override {
        pilot_.reset();
        game_.reset();
    }

    engine::Runtime& rt() { return game_->runtime(); }
    Pilot& p() { return *pilot_; }
    Vector3 HeroAt() { return p().eyes.PlayerPosition(); }

    // Plays the task until it ends or `seconds` of game time are up; its result.
    bool Play(Task task, double seconds) {
        TaskRunner runner(std::move(task));
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && runner.running(); ++i) {
            p().hands.BeginFrame();
            runner.Step();
            rt().Frame(kFrame);
        }
        const bool won = runner.finished() && runner.result();
        runner.Stop();
        p().hands.LetGoOfEverything();
        return won;
    }

    // The nearest street crossing between `near` and `far` metres from the hero that the hero
    // can walk to.
    Vector3 CrossingAway(float near, float far) {
        const Vector3 at = HeroAt();
        for (const content::StreetNode& n : city_->streets.nodes) {
            const float d = FlatDistance(n.position, at);
            if (d > near && d < far && CanWalkTo(p(), n.position)) {
                return n.position;
            }
        }
        ADD_FAILURE() << "no crossing " << near << "-" << far << " m away";
        return at;
    }

    std::unique_ptr<game::testing::HeadlessGame> game_;
    std::unique_ptr<Pilot> pilot_;
    const content::CityLayout* city_ = nullptr;
};

TEST_F(SkillsInTheCityTest, OnFootTheViewAimsWalksAPathAndTheRopeTakesTheHeroOntoARoof) {
    // Aim: a point across the street comes under the crosshair.
    const Vector3 point = HeroAt() + Vector3(18.0f, 6.0f, 25.0f);
    ASSERT_TRUE(Play(Aim(p(), point), 3.0));
    EXPECT_LT(AimError(p(), point), 0.5f);

    // Walk: along the mesh to a crossing down the streets.
    const Vector3 crossing = CrossingAway(40.0f, 90.0f);
    WalkOptions walk;
    walk.seconds = 40.0;
    ASSERT_TRUE(Play(WalkTo(p(), crossing, walk), 45.0));
    EXPECT_LT(FlatDistance(HeroAt(), crossing), 1.0f);

    // Rope: onto the roof of a plain block nearby, from wherever the hero stands.
    const content::Building* block = nullptr;
    for (const content::Building& b : city_->buildings) {
        const float d = FlatDistance({b.footprint.centerX(), 0, b.footprint.centerZ()}, HeroAt());
        if (b.tiers.size() == 1u && b.roofHeight > 10.0f && b.roofHeight < 60.0f && d < 90.0f &&
            (block == nullptr || b.roofHeight > block->roofHeight)) {
            block = &b;
        }
    }
    ASSERT_NE(block, nullptr);
    const Vector3 roof{block->footprint.centerX(), block->roofHeight, block->footprint.centerZ()};
    EXPECT_TRUE(Play(RopeOntoRoof(p(), block, roof, 50.0), 55.0)) << block->name;
    EXPECT_EQ(RoofUnder(*city_, HeroAt(), 2.5f), block) << "standing on " << block->name;
    EXPECT_FALSE(p().eyes.Hero()->IsInclimb);
}

TEST_F(SkillsInTheCityTest, TheIceFreezesATrafficCarAndTheBeamBlowsUpStreetFurniture) {
    Play(Wait(p(), 5.0), 6.0);  // the traffic comes in
    GameObject* car = nullptr;
    for (game::CarIce* c : rt().FindObjectsOfType<game::CarIce>()) {
        GameObject* o = c->gameObject();
        if (c->GetComponent<game::Patrol>() != nullptr && o->activeInHierarchy() &&
            (car == nullptr || FlatDistance(o->transform()->position(), HeroAt()) <
                                   FlatDistance(car->transform()->position(), HeroAt()))) {
            car = o;
        }
    }
    ASSERT_NE(car, nullptr) << "traffic near the hero";
    const Target iced = car;
    EXPECT_TRUE(Play(IceThrowAt(p(), iced, 25.0), 30.0));
    ASSERT_TRUE(iced) << "frozen, not gone yet";
    EXPECT_TRUE(Frozen(*iced));

    GameObject* bench = nullptr;
    for (game::DestroyGameObject* d : rt().FindObjectsOfType<game::DestroyGameObject>()) {
        GameObject* o = d->gameObject();
        const float distance = FlatDistance(o->transform()->position(), HeroAt());
        if (o->activeInHierarchy() && o->CompareTag("Props") && !d->isDestroyed &&
            distance > 6.0f && distance < 40.0f &&
            (bench == nullptr ||
             distance < FlatDistance(bench->transform()->position(), HeroAt()))) {
            bench = o;
        }
    }
    ASSERT_NE(bench, nullptr) << "street furniture near the hero";
    const Target beamed = bench;
    auto* wreck = bench->GetComponent<game::DestroyGameObject>();
    EXPECT_TRUE(Play(BeamAt(p(), beamed, 15.0), 20.0)) << bench->name;
    EXPECT_TRUE(!beamed || wreck->isDestroyed);
}

TEST_F(SkillsInTheCityTest, TheHeroGetsOnAParkedBoardRidesItDownTheStreetsAndGetsOff) {
    const std::vector<GameObject*> boards = ParkedVehicles(p(), "HoverBoard");
    ASSERT_FALSE(boards.empty()) << "a board waits in the city";
    const Target board = boards.front();
    ASSERT_TRUE(Play(GetOn(p(), board, 80.0), 85.0))
        << "board " << FlatDistance(board->transform()->position(), HeroAt()) << " m away";
    ASSERT_EQ(p().eyes.Ridden(), board.get());

    const Vector3 to = CrossingAway(40.0f, 80.0f);
    DriveOptions drive;
    drive.seconds = 40.0;
    EXPECT_TRUE(Play(DriveTo(p(), to, drive), 45.0));
    EXPECT_LT(FlatDistance(HeroAt(), to), drive.arrive + 1.0f);

    EXPECT_TRUE(Play(GetOff(p()), 12.0));
    EXPECT_EQ(p().eyes.Ridden(), nullptr);
    EXPECT_NE(p().eyes.Hero(), nullptr) << "on foot again";
}

}  // namespace
}  // namespace autopilot

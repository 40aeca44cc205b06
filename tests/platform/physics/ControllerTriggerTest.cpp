#include "tests/platform/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// The hero on foot as the gameplay scene builds it: a CharacterController moved by Move, with
// a Rigidbody on the same object that only serves as a hold switch. Coins, checkpoints,
// vehicle zones and the water are static triggers; the hero must hear them and they must hear
// the hero, whether the hero walks into one or one is moved onto the hero.
class ControllerTriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        Ground();
        runtime.BeginBuild();
        hero = runtime.CreateObject("Hero");
        hero->transform()->SetPosition({-4, 0, 0});
        auto* capsule = hero->AddComponent<CharacterController>();
        capsule->height = 1.9f;
        capsule->radius = 0.35f;
        capsule->center = {0, 0.95f, 0};
        hero->AddComponent<Rigidbody>()->useGravity = false;
        hero->AddComponent<ContactLog>(log);
        controller = capsule;
        runtime.EndBuild();
        Frames(1);
    }
    GameObject* Zone(const std::string& name, const Vector3& at) {
        GameObject* zone = Box(name, at, {1, 2, 1}, 0, /*trigger=*/true);
        zone->AddComponent<ContactLog>(log);
        return zone;
    }
    void Walk(int frames, float dx) {
        for (int i = 0; i < frames; ++i) {
            controller->Move({dx, 0, 0});
            Frames(1);
        }
    }
    GameObject* hero = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(ControllerTriggerTest, WalkingThroughAStaticTriggerIsHeardByBothOnEntryAndOnLeaving) {
    Zone("Coin", {0, 1, 0});
    Walk(20, 0.1f);  // x = -2: not there yet
    EXPECT_TRUE(log.empty());
    Walk(25, 0.1f);  // x = 0.5: inside
    EXPECT_EQ(Count("Hero.TriggerEnter(Coin)"), 1);
    EXPECT_EQ(Count("Coin.TriggerEnter(Hero)"), 1);
    EXPECT_EQ(log.size(), 2u) << "one enter each, not one per step";
    Walk(30, 0.1f);  // x = 3.5: out the other side
    EXPECT_EQ(Count("Hero.TriggerExit(Coin)"), 1);
    EXPECT_EQ(Count("Coin.TriggerExit(Hero)"), 1);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ControllerTriggerTest, ATriggerMovedOntoAStandingHeroIsHeardByBoth) {
    GameObject* zone = Zone("Zone", {6, 1, 0});
    Frames(5);
    EXPECT_TRUE(log.empty());
    zone->transform()->SetPosition({-4, 1, 0});  // placed over the hero, who stays still
    Frames(1);
    EXPECT_EQ(Count("Hero.TriggerEnter(Zone)"), 1);
    EXPECT_EQ(Count("Zone.TriggerEnter(Hero)"), 1);
    zone->transform()->SetPosition({6, 1, 0});
    Frames(1);
    EXPECT_EQ(Count("Hero.TriggerExit(Zone)"), 1);
    EXPECT_EQ(Count("Zone.TriggerExit(Hero)"), 1);
}

TEST_F(ControllerTriggerTest, AHeroPlacedByItsTransformIntoATriggerHearsIt) {
    // The rope flight and the director move the hero by its transform, not by Move.
    Zone("CheckPoint", {10, 1, 0});
    hero->transform()->SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_EQ(Count("Hero.TriggerEnter(CheckPoint)"), 1);
    EXPECT_EQ(Count("CheckPoint.TriggerEnter(Hero)"), 1);
}

}  // namespace
}  // namespace engine::testing

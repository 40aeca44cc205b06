/*
 * Checks single vehicle parts in small built scenes: the hover car ramming the kidnapper's car,
 * the rider shown for the selected hero, and the bike's frost beam. The two fixtures park a real
 * vehicle through `RiderTest` and add plain targets around it, while the hero test builds its own
 * runtime for every case. Some steps call a handler directly and others let frames run, so both
 * the rule and its wiring to the physics are covered.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "city/WayPointsMovement.h"
#include "core/GameManager.h"
#include "core/HeroItem.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/HelicopterIce.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"
#include "platform/ui/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/vehicles/RiderFixture.h"
#include "vehicles/FrostBeam.h"
#include "vehicles/HoverCar.h"
#include "vehicles/HoverReadyChar.h"

namespace game::test {
namespace {

using content::HoverKind;
using engine::GameObject;
using engine::Vector3;

// The hover car and the kidnapper's car of the chase: a car on its route with a capsule, a
// sound, boosters and the health bar the rams wear down.
class KidnapperRamTest : public RiderTest {
protected:
    // The hover car is parked first because its component then receives the kidnapper's car, bar
    // and smoke. The target stands 12 m ahead on +z, out of contact until a test drives there. Its
    // smoke starts inactive, so a test can see the ram that switches it on.
    void SetUp() override {
        Park(HoverKind::Car, {0, 0, 0});
        hoverCar = vehicle()->GetComponent<HoverCar>();
        runtime.BeginBuild();
        kidnapper = runtime.CreateObject("KidnapperCar");
        kidnapper->transform()->SetPosition({0, 0, 12});
        capsule = kidnapper->AddComponent<engine::CharacterController>();
        capsule->radius = 1.0f;
        capsule->height = 2.0f;
        // With a height of 2, a centre at y = 1 makes the capsule stand on the ground, from y = 0
        // to y = 2.
        capsule->center = {0, 1, 0};
        sound = kidnapper->AddComponent<engine::AudioSource>();
        route = kidnapper->AddComponent<WayPointsMovement>();
        route->Boosters = runtime.CreateObject("Boosters", kidnapper->transform());
        GameObject* smoke = runtime.CreateObject("Smoke", kidnapper->transform());
        smoke->SetActive(false);
        GameObject* bar = runtime.CreateObject("KidnapperCarHealth");
        health = bar->AddComponent<engine::Image>();
        health->SetFillAmount(1.0f);
        runtime.EndBuild();
        hoverCar->KidnapperCar = kidnapper;
        hoverCar->KidnapperCarHealth = health;
        hoverCar->Smoke = smoke;
    }
    // Calls the collision handler directly with only the other object filled in, so one call is
    // exactly one ram and no frame has to run.
    void Ram(GameObject* by) {
        engine::Collision hit;
        hit.gameObject = by;
        hoverCar->OnCollisionEnter(hit);
    }
    // True only when all four are off; a car with, say, its sound still on does not count as
    // stopped.
    bool Stopped() const {
        return !route->enabled() && !capsule->enabled() && !sound->enabled() &&
               !route->Boosters->activeSelf();
    }

    HoverCar* hoverCar = nullptr;
    GameObject* kidnapper = nullptr;
    engine::CharacterController* capsule = nullptr;
    engine::AudioSource* sound = nullptr;
    WayPointsMovement* route = nullptr;
    engine::Image* health = nullptr;
};

// Each ram takes 0.2 off a full bar. The sixth ram is needed because five subtractions in single
// precision end at about 2.98e-8 instead of zero, and the car stops only at zero.
TEST_F(KidnapperRamTest, SixRamsEmptyTheBarSmokeFromTheThirdAndTheLastStopsTheCar) {
    // In single precision the fifth ram leaves a sliver above zero.
    const struct {
        float fill;
        bool smoke;
        bool stopped;
    } rams[] = {{0.8f, false, false}, {0.6f, false, false},    {0.4f, true, false},
                {0.2f, true, false},  {2.98e-8f, true, false}, {0.0f, true, true}};
    float expected = 1.0f;
    for (const auto& r : rams) {
        Ram(kidnapper);
        // Repeats the subtraction in the same float type, so the expected value gathers the same
        // rounding as the bar.
        expected = std::max(0.0f, expected - 0.2f);
        EXPECT_FLOAT_EQ(health->fillAmount(), expected);
        EXPECT_NEAR(health->fillAmount(), r.fill, 1e-6f);
        // The tolerance of 1e-6 above cannot tell 2.98e-8 from zero, so whether anything is left
        // is compared separately.
        EXPECT_EQ(health->fillAmount() > 0.0f, r.fill > 0.0f) << "at " << r.fill;
        EXPECT_EQ(hoverCar->Smoke->activeSelf(), r.smoke) << "at " << r.fill;
        EXPECT_EQ(Stopped(), r.stopped) << "at " << r.fill;
    }
    // Another ram of an empty bar stops it again, harmlessly.
    Ram(kidnapper);
    EXPECT_EQ(health->fillAmount(), 0.0f);
    EXPECT_TRUE(Stopped());
}

TEST_F(KidnapperRamTest, OnlyTheKidnappersCarCountsAndARealCollisionIsARam) {
    GameObject* other = Box("Sedan", {20, 1, 20}, {2, 1.5f, 4}, "Car");
    // Neither another object tagged as a car nor a part of the hover car itself may wear the bar
    // down.
    Ram(other);
    Ram(Part("Body"));
    EXPECT_EQ(health->fillAmount(), 1.0f);
    EXPECT_FALSE(hoverCar->Smoke->activeSelf());
    // A part of the kidnapper's car is the car.
    Ram(route->Boosters.get());
    EXPECT_FLOAT_EQ(health->fillAmount(), 0.8f);

    // Driven into the kidnapper's capsule, the hover car's body reports the hit.
    gas->pressed = true;
    // No rider is mounted here, so the test gives the kit its forward button itself.
    kit()->forwardButton = gas;
    ASSERT_TRUE(RunUntil([&] { return health->fillAmount() < 0.8f; }, 4.0f));
    // The run ends at the first frame with the bar below 0.8, so 0.6 means that the crash counted
    // as one ram; two would have left 0.4.
    EXPECT_FLOAT_EQ(health->fillAmount(), 0.6f);
}

// Ids count from one and the list from zero: id 3 shows index 2. Ids 0 and 9 fall outside the five
// riders, so index 0 is shown and something is logged.
TEST(HoverReadyCharTest, ShowsTheSelectedHeroAndTheFirstForAnIdOutOfTheList) {
    const struct {
        int id;
        int shown;
        bool logged;
    } cases[] = {{3, 2, false}, {1, 0, false}, {9, 0, true}, {0, 0, true}};
    for (const auto& c : cases) {
        engine::Runtime runtime;
        runtime.BeginBuild();
        // The run-long manager, out of play: only its selection is read.
        GameObject* manager = runtime.CreateObject("GameManager");
        manager->SetActive(false);
        auto* gm = manager->AddComponent<GameManager>();
        GameManager::_instance = gm;
        auto* ready = runtime.CreateObject("Ready")->AddComponent<HoverReadyChar>();
        std::vector<GameObject*> heroes;
        for (int i = 0; i < 5; ++i) {
            heroes.push_back(runtime.CreateObject("Rider" + std::to_string(i + 1)));
            heroes.back()->SetActive(false);
            ready->AllChars.push_back(heroes.back());
        }
        runtime.EndBuild();
        // The selection is set after the build and before the first frame, and that frame is when
        // the choice of rider is expected to show.
        gm->SelectedHero = std::make_shared<HeroItem>();
        gm->SelectedHero->Id = c.id;
        engine::LogCapture log;
        engine::testing::RunFrameSteps(runtime, 1, 0.02f);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(heroes[static_cast<size_t>(i)]->activeSelf(), i == c.shown) << c.id;
        }
        EXPECT_EQ(!log.lines.empty(), c.logged) << c.id;
        // Cleared before this case's runtime goes out of scope, since the static would otherwise
        // point at a destroyed manager.
        GameManager::_instance = nullptr;
    }
}

// The snow beam of a bike, switched on in front of a car, a person and a helicopter.
class FrostBeamTest : public RiderTest {
protected:
    // The beam is a child part of the bike and starts switched off; the tests turn it on by
    // activating its object.
    void SetUp() override {
        Park(HoverKind::Bike, {0, 0, 0});
        beam = Part("snowBeam");
        frost = beam->GetComponent<FrostBeam>();
    }
    // Builds a box target with the given ice component, which must have a `frozenWaitTime`. The 60
    // seconds set there are far longer than the few frames a test runs.
    template <class Ice>
    Ice* Target(const char* name, const char* tag, int layer, const Vector3& at) {
        runtime.BeginBuild();
        GameObject* o = runtime.CreateObject(name);
        o->tag = tag;
        o->layer = layer;
        o->transform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = {1.6f, 1.6f, 1.6f};
        auto* ice = o->AddComponent<Ice>();
        ice->frozenWaitTime = 60.0f;
        runtime.EndBuild();
        return ice;
    }
    // Measured from the beam's present position along its forward direction, so the result follows
    // the bike if it has moved.
    Vector3 Ahead(float metres) const {
        return beam->transform()->position() + beam->transform()->forward() * metres;
    }

    GameObject* beam = nullptr;
    FrostBeam* frost = nullptr;
};

// Contact has to end in two ways: the beam is switched off, or the car leaves its reach. The car
// is hit at 3 m and released at 20 m, and the beam is switched on again in between so the second
// release starts from a real hit.
TEST_F(FrostBeamTest, WearsDownACarWhileOnItAndLetsGoWhenOff) {
    ASSERT_NE(frost, nullptr);
    auto* car = Target<CarIce>("Sedan", "Car", 11, Ahead(3.0f));
    Frames(5);
    EXPECT_FALSE(car->hitBySnow) << "not while the beam is off";
    beam->SetActive(true);
    Frames(2);
    EXPECT_TRUE(car->hitBySnow);
    EXPECT_TRUE(car->decreaseHealth);
    EXPECT_EQ(frost->touchedCars(), 1) << "five rays on it count it once";
    beam->SetActive(false);
    Frames(1);
    EXPECT_FALSE(car->hitBySnow);

    // Moved out of reach while the beam stays on, it is let go too.
    beam->SetActive(true);
    Frames(2);
    EXPECT_TRUE(car->hitBySnow);
    car->transform()->SetPosition(Ahead(20.0f));
    Frames(2);
    EXPECT_FALSE(car->hitBySnow);
}

TEST_F(FrostBeamTest, FreezesAPersonButNeverAHelicopter) {
    // The boxes are 1.6 wide, so the man covers x from -1.8 to -0.2 beside the beam's axis and the
    // helicopter 0.4 to 2.0. The axis passes between them, and the man is reached by the beam's
    // spread.
    auto* man = Target<CharacterIce>("Gangster", "Enemy", 12, Ahead(3.0f) + Vector3(-1.0f, 0, 0));
    auto* heli =
        Target<HelicopterIce>("Helicopter", "Helicopter", 13, Ahead(3.0f) + Vector3(1.2f, 0, 0));
    beam->SetActive(true);
    Frames(3);
    EXPECT_TRUE(man->canFreezeNow);
    EXPECT_FALSE(heli->canFreezeNow);
}

}  // namespace
}  // namespace game::test

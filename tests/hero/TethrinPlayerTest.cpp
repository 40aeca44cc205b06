/*
 * Runs the reduced hero through its ice throw, its trigger zones and its checkpoint count. The
 * component is added to the hero object that the base fixture has already built, and shares its
 * camera, drag area, HUD and movement kit. The constructor aims at {0, 1, 12}, and the ice test
 * puts its targets on that very point, so they are hit without aiming again.
 */
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "hero/TethrinPlayer.h"
#include "tests/hero/HeroFixture.h"

namespace game::testing {
namespace {

// The reduced hero on the same body, aiming from the same camera.
class TethrinPlayerTest : public HeroFixture {
protected:
    TethrinPlayerTest() {
        tethrin = heroObject->AddComponent<TethrinPlayer>();
        tethrin->ThirdPersonCamera = camera;
        tethrin->DragCamera = dragArea;
        StandAndAim({0, 0, 0}, {0, 1, 12});
    }
    // The static pointer must not outlive the hero object, or the next test would start with a
    // dangling one.
    ~TethrinPlayerTest() override { TethrinPlayer::Instance = nullptr; }
    TethrinPlayer* tethrin = nullptr;
};

TEST_F(TethrinPlayerTest, ItsIceRayFreezesCarsButOnlyMarksPeople) {
    GameObject* person = Box("Gangster", {0, 1, 12}, {2, 2, 1}, "Enemy", layers::Enemy, true);
    auto* frozenPerson = person->AddComponent<CharacterIce>();
    tethrin->SetIceEffect();
    EXPECT_FALSE(kit->lockMovement) << "this hero keeps walking while it throws";
    EXPECT_EQ(dragArea->transform()->localScale().x, 1.0f);
    Seconds(1.0);
    EXPECT_TRUE(frozenPerson->canFreezeNow) << "marked";
    EXPECT_TRUE(person->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(frozenPerson->freezeFX) << "but not frozen: nothing else happened";
    // The car below takes the same place, so the person has to be gone or it would stand in the
    // ray's way.
    runtime.Destroy(person);

    GameObject* car = Box("Sedan", {0, 1, 12}, {2, 2, 1}, "Car", layers::Car, true);
    auto* frozenCar = car->AddComponent<CarIce>();
    frozenCar->frozenWaitTime = 5.0f;
    // The next throw has to wait for CanThrowIce. Together with the second above, 2.6 s have
    // passed since the first throw.
    Seconds(1.6);
    ASSERT_TRUE(tethrin->CanThrowIce);
    tethrin->SetIceEffect();
    Seconds(1.0);
    EXPECT_TRUE(frozenCar->canFreezeNow);
    EXPECT_TRUE(runtime.Find("Sedan") != nullptr);
}

TEST_F(TethrinPlayerTest, WaterLosesTheMissionAndCarsOfferTheCarButton) {
    GameObject* button = runtime.CreateObject("GetInCarButton");
    button->SetActive(false);
    hud->GetInCarButton = button;
    runtime.BeginBuild();
    GameObject* car = runtime.CreateObject("Car");
    car->tag = "Car";
    car->transform()->SetPosition({0, 1, 10});
    auto* zone = car->AddComponent<engine::BoxCollider>();
    // Centred at {0, 1, 10}, the zone covers z = 9 to 11 from the ground up to y = 2: a hero at z
    // = 10 is inside and one at the origin is outside.
    zone->size = {2, 2, 2};
    zone->isTrigger = true;
    runtime.EndBuild();
    heroObject->transform()->SetPosition({0, 0, 10});
    Frames(2);
    EXPECT_TRUE(button->activeSelf());
    heroObject->transform()->SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_FALSE(button->activeSelf());

    runtime.BeginBuild();
    GameObject* water = runtime.CreateObject("Water");
    water->tag = "Water";
    // On the far side of the origin from the car, with z from -12 to -8, so that the hero enters
    // the water without touching the car's zone.
    water->transform()->SetPosition({0, 1, -10});
    auto* lake = water->AddComponent<engine::BoxCollider>();
    lake->size = {4, 2, 4};
    lake->isTrigger = true;
    runtime.EndBuild();
    heroObject->transform()->SetPosition({0, 0, -10});
    Frames(2);
    EXPECT_TRUE(game().IsGameEnded);
}

TEST_F(TethrinPlayerTest, LoadingCheckpointsKeepsTheCountReached) {
    tethrin->CurrentCheckPoint = 2;
    tethrin->SetCheckPoints();
    EXPECT_EQ(tethrin->CurrentCheckPoint, 2);
    // The test places no checkpoints, so the total is 0. The count of 2 is already past it, and
    // the update below must not raise it further.
    EXPECT_EQ(tethrin->TotalCheckPoints, 0);
    tethrin->UpdateNextCheckPoints();  // nothing left to reach
    EXPECT_EQ(tethrin->CurrentCheckPoint, 2);
}

}  // namespace
}  // namespace game::testing

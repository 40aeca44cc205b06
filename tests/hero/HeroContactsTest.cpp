/*
 * Moves the hero in and out of trigger boxes and checks what the contact changes: counts in the
 * director and the HUD, boarding buttons, and which objects are active. A test builds a box with
 * Zone, moves the hero with WalkTo, which also runs the frames in which physics sees the contact,
 * and then reads the fields. The hero, the HUD and the director come from HeroFixture, which
 * googletest builds anew for each test, so no count carries over. The last test uses a solid wall
 * in place of a trigger.
 */
#include "hero/LookAt.h"
#include "missions/LevelsData.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/render/ParticleSystem.h"
#include "tests/hero/HeroFixture.h"
#include "vehicles/HoverCar.h"
#include "vehicles/HoverCarPlayer.h"

namespace game::testing {
namespace {

// The hero walks into static triggers (it is a character controller; the zones are boxes).
class HeroContactsTest : public HeroFixture {
protected:
    // The size is the full extent, so a zone at {0, 1, 10} reaches from the ground to y = 2 and
    // from z = 9 to z = 11. Tag, position and box are all set before the build ends.
    GameObject* Zone(const std::string& name, const std::string& tag, const Vector3& at) {
        runtime.BeginBuild();
        GameObject* o = runtime.CreateObject(name);
        o->tag = tag;
        o->transform()->SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        runtime.EndBuild();
        return o;
    }
    // Sets the position at once, so zones between the old place and the new one are not crossed.
    // The two frames are two physics steps, in which entering and leaving are noticed.
    void WalkTo(const Vector3& at) {
        heroObject->transform()->SetPosition(at);
        Frames(2);
    }
    // The button starts hidden, so a later check that it is active proves that a contact switched
    // it on.
    GameObject* HudButton(const char* name) {
        GameObject* o = runtime.CreateObject(name);
        o->SetActive(false);
        return o;
    }
};

TEST_F(HeroContactsTest, ACoinCountsFiftyWhenTheHeroLeavesIt) {
    auto* sparkle = runtime.CreateObject("CoinSparkle")->AddComponent<engine::ParticleSystem>();
    // The burst neither starts by itself nor repeats, so isPlaying() below can be true only
    // because collecting the coin started it.
    sparkle->playOnAwake = false;
    sparkle->loop = false;
    sparkle->burstCount = 5;
    hero->CoinParticle = sparkle;
    GameObject* coin = Zone("Coin", "Coin", {0, 1, 10});
    WalkTo({0, 0, 10});
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_EQ(director->CashCollected, 0) << "touching a coin is not yet collecting it";
    // z = 14 is well outside the coin's box, which ends at z = 11, so this move is the exit that
    // collects it.
    WalkTo({0, 0, 14});
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(director->CashCollected, 50);
    EXPECT_EQ(hud->CurrentCashCollected, 50);
    EXPECT_TRUE(sparkle->isPlaying());
    // Enters and leaves the same place again: the inactive coin must not add a second 50.
    WalkTo({0, 0, 10});
    WalkTo({0, 0, 14});
    EXPECT_EQ(director->CashCollected, 50) << "a collected coin is gone";
}

TEST_F(HeroContactsTest, CheckpointsAreReachedInTurnAndTheLastWinsTheMission) {
    GameObject* group = runtime.CreateObject("Level2");
    auto* mission = group->AddComponent<LevelsData>();
    mission->SetEnabled(false);
    mission->levelID = 2;
    std::vector<GameObject*> points;
    for (int i = 0; i < 3; ++i) {
        // The points stand at x = 10, 20 and 30 with boxes 2 wide, so a walk to one touches no
        // other.
        points.push_back(
            Zone("CheckPoint", "CheckPoint", {10.0f * static_cast<float>(i + 1), 1, 0}));
        mission->CheckPoints.emplace_back(points.back());
        // Just the first point is active at the start; reaching a point has to hide it and show
        // the next one.
        points.back()->SetActive(i == 0);
    }
    game().selectedMission = 1;
    SelectMission(2, 0, 0);
    hero->SetCheckPoints();
    // The steps below count up to three, so a wrong total stops the test here.
    ASSERT_EQ(hero->TotalCheckPoints, 3);

    WalkTo({10, 0, 0});
    EXPECT_EQ(hero->CurrentCheckPoint, 1);
    EXPECT_FALSE(points[0]->activeSelf());
    EXPECT_TRUE(points[1]->activeSelf());
    EXPECT_EQ(hud->CurrentCheckPoint, 1);
    WalkTo({20, 0, 0});
    EXPECT_EQ(hero->CurrentCheckPoint, 2);
    EXPECT_FALSE(game().IsGameEnded);
    WalkTo({30, 0, 0});
    EXPECT_EQ(hero->CurrentCheckPoint, 3);
    EXPECT_FALSE(points[2]->activeSelf());
    hero->UpdateNextCheckPoints();  // a contact after the last changes no count
    EXPECT_EQ(hero->CurrentCheckPoint, 3);
    EXPECT_EQ(hud->CurrentCheckPoint, 3);

    hero->TotalCheckPoints = 5;  // a count set from outside past the list: nothing read beyond it
    // Two calls take the count from 3 to 5, past the three entries in the list. The count still
    // follows the total, and the missing fourth and fifth points must do no harm.
    hero->UpdateNextCheckPoints();
    hero->UpdateNextCheckPoints();
    EXPECT_EQ(hero->CurrentCheckPoint, 5);
}

TEST_F(HeroContactsTest, TheHeroPicksUpOnePersonAtATime) {
    GameObject* man = runtime.CreateObject("Man", heroObject->transform());
    GameObject* girl = runtime.CreateObject("Girl", heroObject->transform());
    man->SetActive(false);
    girl->SetActive(false);
    hero->Man = man;
    hero->Girl = girl;
    // One contact: the name of the person touched, whom the hero already carries, and whether the
    // person should be taken.
    struct Case {
        const char* touched;
        bool carryingMan, carryingGirl;
        bool pickedUp;
    };
    // Carrying either person blocks a pickup, also of the same kind: with the girl on board,
    // neither a second girl nor the man is taken. Empty hands accept both.
    for (const Case c : {Case{"Girl", true, false, false}, Case{"Girl", false, false, true},
                         Case{"Girl", false, true, true}, Case{"Man", false, true, false},
                         Case{"Man", false, false, true}}) {
        SCOPED_TRACE(std::string(c.touched) + (c.carryingMan ? " carrying the man" : "") +
                     (c.carryingGirl ? " carrying the girl" : ""));
        // Sets both carried figures in each round, because a pickup in the round before has left
        // one of them active.
        man->SetActive(c.carryingMan);
        girl->SetActive(c.carryingGirl);
        // The tag is left at "Untagged", so the hero has to know the person by the object's name.
        GameObject* waiting = Zone(c.touched, "Untagged", {0, 1, 10});
        WalkTo({0, 0, 10});
        // A person who is taken disappears from the street, and the hero's own figure of that
        // person appears instead.
        EXPECT_EQ(!waiting->activeSelf(), c.pickedUp);
        if (c.pickedUp) {
            EXPECT_TRUE((std::string(c.touched) == "Man" ? man : girl)->activeSelf());
        }
        // Removes the person and walks away, so that the next round begins outside any zone and
        // makes a fresh entry.
        runtime.Destroy(waiting);
        WalkTo({0, 0, 0});
    }
}

TEST_F(HeroContactsTest, AWaitingGroupWavesAtTheHeroWhileTheHeroIsNear) {
    GameObject* carriedMan = runtime.CreateObject("Man", heroObject->transform());
    carriedMan->SetActive(false);
    hero->Man = carriedMan;
    GameObject* group = Zone("People", "People", {0, 1, 10});
    // The waiting man is a child of the tagged zone: the contact is with the group, but the flag
    // and the LookAt that change are the child's.
    GameObject* man = runtime.CreateObject("Man", group->transform());
    auto* manLooks = man->AddComponent<LookAt>();
    auto* manWaves = man->AddComponent<engine::Animator>();
    manLooks->SetEnabled(false);
    WalkTo({0, 0, 10});
    EXPECT_TRUE(manWaves->GetBool("Idle"));
    EXPECT_TRUE(manLooks->enabled());
    WalkTo({0, 0, 0});
    EXPECT_FALSE(manWaves->GetBool("Idle"));
    EXPECT_FALSE(manLooks->enabled());
}

TEST_F(HeroContactsTest, AHoverCarZoneOffersTheCarAndLendsItsPartsToTheDriver) {
    hud->GetInCarButton = HudButton("GetInCarButton");
    GameObject* parked = runtime.CreateObject("HoverCarParked");
    // Has to be created before the zone: the camera is found as the first child of the zone's
    // parent, and the other order would put the zone there.
    GameObject* carCamera = runtime.CreateObject("HoverCarCamera", parked->transform());
    runtime.BeginBuild();
    GameObject* zone = runtime.CreateObject("Zone", parked->transform());
    zone->tag = "HoverCar";
    zone->transform()->SetPosition({0, 1, 10});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->size = {3, 2, 3};
    box->isTrigger = true;
    auto* hover = zone->AddComponent<engine::HoverVehicle>();
    auto* car = zone->AddComponent<HoverCar>();
    runtime.EndBuild();
    hover->SetEnabled(false);
    car->carDoorIndicator = runtime.CreateObject("carDoorIndicator", zone->transform());
    car->PlayerGetInCarPosition = runtime.CreateObject("PlayerGetInCarPosition");
    car->snowBeam = runtime.CreateObject("snowBeam");
    car->hoverBody = parked;
    GameObject* driver = runtime.CreateObject("HoverCarPlayer1");
    auto* seat = driver->AddComponent<HoverCarPlayer>();
    seat->SetEnabled(false);
    // The list and index 0 together choose the driver whose seat receives the car's parts.
    director->HoverCarPlayers = {driver};
    director->SelectedHero = 0;

    WalkTo({0, 0, 10});
    EXPECT_TRUE(hud->GetInCarButton->activeSelf());
    EXPECT_EQ(director->HoverCarCamera.get(), carCamera) << "the first child of the zone's parent";
    EXPECT_EQ(director->HoverCar.get(), parked);
    EXPECT_TRUE(hover->canControl);
    EXPECT_FALSE(car->carDoorIndicator->activeSelf());
    // The seat must refer to the very objects the car holds, so pointers are compared.
    EXPECT_EQ(seat->PlayerGetInCarPosition.get(), car->PlayerGetInCarPosition.get());
    EXPECT_EQ(seat->SnowBeam.get(), car->snowBeam.get());

    // Leaving takes back the offer: button and control go off, and the door indicator returns.
    WalkTo({0, 0, 0});
    EXPECT_FALSE(hud->GetInCarButton->activeSelf());
    EXPECT_FALSE(hover->canControl);
    EXPECT_TRUE(car->carDoorIndicator->activeSelf());

    hero->PlayerEnterClimb();  // climbing into the zone offers nothing
    WalkTo({0, 0, 10});
    EXPECT_FALSE(hud->GetInCarButton->activeSelf());
    hero->PlayerExitClimb();
}

TEST_F(HeroContactsTest, AfterARideTheGetOnButtonShowsOnlyWhereTheHeroStepsOffIntoAZone) {
    hud->GetOnHoverBoardButton = HudButton("GetOnHoverBoardButton");
    Zone("HoverBoard", "HoverBoard", {0, 1, 10});
    GameObject* rider = runtime.CreateObject("HoverBoardPlayer1");
    rider->SetActive(false);
    director->GlacivarPlayers = {heroObject};
    director->HoverBoardPlayers = {rider};
    director->SelectedHero = 0;
    director->SelectedGlacivarPlayer = heroObject;
    // One whole ride: the rider takes the hero's place, is moved while riding, and the hero then
    // comes back where the rider is. The frames after stepping off let contacts at the new place
    // show.
    const auto rideAndStepOffAt = [&](const Vector3& at) {
        director->ActivateHoverBoardAndPlayer();
        Frames(2);
        rider->transform()->SetPosition(at);
        director->SetGlacivarPlayerOnExitFromHoverBoard();
        Frames(2);
    };

    WalkTo({0, 0, 10});
    // Without the button on before the ride, the check at z = 40 that it is off would prove
    // nothing.
    ASSERT_TRUE(hud->GetOnHoverBoardButton->activeSelf());
    rideAndStepOffAt({0, 0, 40});  // far from where the board was parked
    EXPECT_TRUE(heroObject->activeSelf());
    EXPECT_FALSE(hud->GetOnHoverBoardButton->activeSelf()) << "no zone here";
    rideAndStepOffAt({0, 0, 10});  // back into the zone
    EXPECT_TRUE(hud->GetOnHoverBoardButton->activeSelf());
    WalkTo({0, 0, 0});
    EXPECT_FALSE(hud->GetOnHoverBoardButton->activeSelf());
}

TEST_F(HeroContactsTest, ClimbingHidesTheBoardingButtonsAndTheWaterLosesTheMission) {
    hud->GetInCarButton = HudButton("GetInCarButton");
    hud->GetOnHoverBoardButton = HudButton("GetOnHoverBoardButton");
    hud->GetOnHoverBikeButton = HudButton("GetOnHoverBikeButton");
    // Pointers to the HUD's own fields let one loop switch on all three buttons, so that hiding
    // them can be seen.
    for (auto* button :
         {&hud->GetInCarButton, &hud->GetOnHoverBoardButton, &hud->GetOnHoverBikeButton}) {
        (*button)->SetActive(true);
    }
    hero->PlayerEnterClimb();
    EXPECT_TRUE(hero->IsInclimb);
    EXPECT_FALSE(hud->GetInCarButton->activeSelf());
    EXPECT_FALSE(hud->GetOnHoverBoardButton->activeSelf());
    EXPECT_FALSE(hud->GetOnHoverBikeButton->activeSelf());
    hero->PlayerExitClimb();

    Zone("Water", "Water", {0, 1, 20});
    WalkTo({0, 0, 20});
    EXPECT_TRUE(game().IsGameEnded) << "falling into the water fails the mission";
}

TEST_F(HeroContactsTest, TheGroundProbeLetsGoOfAWallOnlyNearTheGround) {
    // The wall's near face is at z = 10 (centre 11, depth 2). The hero stands at z = 9.5 with a
    // radius of 0.35, which leaves a gap of 0.15 m.
    Box("Wall", {0, 10, 11}, {10, 20, 2}, "FreeClimb", layers::RopeInteraction);
    for (const float height : {1.5f, 3.0f}) {
        SCOPED_TRACE(height);
        heroObject->transform()->SetPositionAndRotation({0, height, 9.5f},
                                                        engine::Quaternion::identity());
        // No frame runs between the move and the grab, so the grounded state is set by hand.
        kit->isGrounded = true;
        ASSERT_TRUE(climb->TryGrab());
        hero->CheckGroundDistance();
        // At 1.5 m the probe ends the climb, at 3 m the hero hangs on. The 2.0 merely separates
        // the two cases and is not the probe's own limit.
        EXPECT_EQ(hero->IsInclimb, height > 2.0f);
        // Lets go and runs 0.6 s, about 30 frames, before the second height is tried.
        climb->ExitClimb();
        Seconds(0.6);
    }
}

}  // namespace
}  // namespace game::testing

/*
 * Plays whole rope throws in the hero scene and checks, at set moments, what they have done to the
 * hero, animator, meter, car or rope line. A test builds a target, aims at it, calls ThrowRope and
 * steps time. From the ground the path is a wind-up of 0.5 s, then the spiral goes out, then a
 * wait of 0.2 or 0.05 s until SetRope turns true, then flight until it drops again. The time steps
 * bracket those moments, so a changed delay in the rope code needs the sums here changed too.
 */
#include <cmath>

#include "city/Patrol.h"
#include "hero/RopeButton.h"
#include "tests/hero/HeroFixture.h"

namespace game::testing {
namespace {

class RopeTest : public HeroFixture {
protected:
    // A block 20 wide and 10 deep whose south wall stands at z = 25, tagged and layered as the
    // scene gives it.
    GameObject* Block(const std::string& tag, float height = 40.0f,
                      int layer = layers::RopeInteraction) {
        // The centre sits at half the height, so the base stays at y = 0 and the top lies at
        // height: with 18, the roof is at y = 18.
        return Box("Block", {0, height * 0.5f, 30}, {20, height, 10}, tag, layer);
    }
    bool SpiralOut() const {
        const GameObject* spiral = hero->RopeSpiral.get();
        return spiral != nullptr && spiral->activeSelf() &&
               spiral->transform()->parent() == nullptr;
    }
    float HeroYaw() const { return heroObject->transform()->eulerAngles().y; }
    float CameraYaw() const { return camera->transform()->eulerAngles().y; }
};

TEST_F(RopeTest, ARopeToAWallWindsUpShootsTheSpiralAndFliesTheHeroOntoTheWall) {
    Block("FreeClimb");
    StandAndAim({3, 0, 0}, {2, 15, 25});
    const float yaw = CameraYaw();
    rope->ThrowRope();
    EXPECT_TRUE(animator->GetBool("ThrowRope"));
    EXPECT_FALSE(rope->RopeButtonCanClick);
    EXPECT_NEAR(HeroYaw(), yaw, 0.5f) << "the hero turns to where the camera looks";

    // 0.46 s is just short of the 0.5 s wind-up, and the next 0.06 s brings the total to 0.52 s,
    // just past it. The 0.22 s after that ends at 0.74 s, past the attach at 0.7 s.
    Seconds(0.46);
    EXPECT_FALSE(SpiralOut()) << "the throw animation runs half a second first";
    Seconds(0.06);
    EXPECT_TRUE(SpiralOut());
    EXPECT_TRUE(rope->CanThrowRope);
    EXPECT_FALSE(rope->SetRope);
    Seconds(0.22);
    ASSERT_TRUE(rope->SetRope) << "a climbable surface is flown to 0.2 s after the hit";
    EXPECT_TRUE(rope->IsInFlying);
    EXPECT_FALSE(SpiralOut()) << "the straight rope takes over from the spiral";
    EXPECT_TRUE(animator->GetBool("CanFly"));
    EXPECT_NEAR(rope->BuildingTargetPosition.z, 25.0f, 0.01f);
    Frames(2);
    EXPECT_FALSE(stick->usable) << "the joystick does nothing in flight";
    EXPECT_TRUE(blur->enabled());
    EXPECT_TRUE(speedEffect->activeSelf());
    EXPECT_TRUE(kit->lockMovement);
    EXPECT_NEAR(ropeLine->GetPosition(1).z, 25.0f, 0.01f) << "the rope runs to the attach point";

    // The flight ends on a condition, not at a fixed time. ASSERT keeps the landing checks from
    // running on a hero that is still flying after 2 s.
    ASSERT_TRUE(engine::testing::RunUntil(
        runtime, kStep, [&] { return !rope->SetRope; }, 2.0f));
    EXPECT_FALSE(rope->IsInFlying);
    EXPECT_TRUE(rope->RopeButtonCanClick);
    EXPECT_FALSE(animator->GetBool("ThrowRope"));
    EXPECT_FALSE(animator->GetBool("CanFly"));
    EXPECT_TRUE(animator->applyRootMotion);
    EXPECT_FALSE(kit->lockMovement);
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(speedEffect->activeSelf());
    EXPECT_EQ(ropeLine->GetPosition(0), Vector3::zero()) << "the rope is cleared";
    EXPECT_EQ(ropeLine->GetPosition(1), Vector3::zero());
    EXPECT_TRUE(hero->IsInclimb) << "pushing forward on arrival grabs the wall";
    EXPECT_NEAR(HeroYaw(), 0.0f, 0.5f) << "facing the wall it hangs on";
    Frames(30);
    EXPECT_TRUE(stick->usable);
    const Vector3 at = heroObject->transform()->position();
    // The aim point is at y = 15 and arrival lifts the hero half a unit, hence 15.5. Hanging keeps
    // it about 0.4 in front of the wall at z = 25, hence 24.6.
    EXPECT_NEAR(at.y, 15.5f, 0.6f);
    EXPECT_NEAR(at.z, 25.0f - 0.4f, 0.3f);
}

TEST_F(RopeTest, ARopeFromRoofToRoofEndsWithTheHeroStandingOnTheOtherRoof) {
    Block("FreeClimb", 18.0f);
    // This box is 20 high and reaches from z = -10 to z = 0, so the hero at {0, 20, -2} starts on
    // its roof.
    Box("Tower", {0, 10, -5}, {20, 20, 10}, "FreeClimb", layers::RopeInteraction);
    StandAndAim({0, 20, -2}, {0, 18, 30});
    const float yaw = CameraYaw();
    rope->ThrowRope();
    Seconds(0.72);
    ASSERT_TRUE(rope->SetRope);
    EXPECT_NEAR(rope->BuildingTargetPosition.y, 18.0f, 0.01f) << "the rope caught the roof";
    ASSERT_TRUE(engine::testing::RunUntil(
        runtime, kStep, [&] { return !rope->SetRope; }, 2.0f));
    EXPECT_LT(rope->Distance, 1.0f);
    const Vector3 landed = heroObject->transform()->position();
    EXPECT_NEAR(landed.y, 18.5f, 0.1f) << "lifted half a unit";
    EXPECT_NEAR(HeroYaw(), yaw, 0.5f) << "it lands facing the yaw of the throw";
    EXPECT_NEAR(heroObject->transform()->eulerAngles().x, 0.0f, 0.01f) << "upright";
    Seconds(1.0);
    EXPECT_NEAR(heroObject->transform()->position().y, 18.0f, 0.1f) << "standing on the roof";
    EXPECT_FALSE(hero->IsInclimb) << "the ground probe finds the roof and lets go of any wall";
    EXPECT_TRUE(kit->isGrounded);
}

TEST_F(RopeTest, TheSurfaceTagDecidesTheWaitAndWhetherTheHeroCountsAsFlying) {
    struct Case {
        const char* tag;
        double wait;
        bool flying;
    };
    for (const Case c : {Case{"FreeClimb", 0.2, true}, Case{"Props", 0.2, true},
                         Case{"Untagged", 0.05, false}, Case{"BigBoards", 0.05, false}}) {
        SCOPED_TRACE(c.tag);
        GameObject* block = Block(c.tag);
        StandAndAim({0, 0, 0}, {0, 10, 25});
        rope->ThrowRope();
        // For FreeClimb the two looks fall at 0.67 s and 0.73 s, on either side of 0.7 s; for
        // Untagged at 0.52 s and 0.58 s, on either side of 0.55 s.
        Seconds(0.5 + c.wait - 0.03);
        EXPECT_FALSE(rope->SetRope);
        Seconds(0.06);
        EXPECT_TRUE(rope->SetRope);
        Frames(1);
        EXPECT_EQ(rope->IsInFlying, c.flying);
        EXPECT_EQ(stick->usable, !c.flying);
        ASSERT_TRUE(engine::testing::RunUntil(
            runtime, kStep, [&] { return !rope->SetRope; }, 2.0f));
        // The next case needs a free place and a hero on the ground: a climbable surface can leave
        // it hanging, and the old block would stand where the new one is built.
        climb->ExitClimb();
        runtime.Destroy(block);
        heroObject->transform()->SetPosition({0, 0, 0});
        Seconds(0.5);
    }
}

TEST_F(RopeTest, OnlyTheFirstRopeToAClimbableSurfaceSwitchesThePunchesOff) {
    Block("FreeClimb");
    StandAndAim({0, 0, 0}, {0, 2, 25});
    rope->ThrowRope();
    Seconds(0.75);
    EXPECT_FALSE(melee->meleeInput);
    EXPECT_TRUE(rope->RopeThrowOneTime);
    ASSERT_TRUE(engine::testing::RunUntil(
        runtime, kStep, [&] { return !rope->SetRope; }, 2.0f));
    // Switched on again by hand, so that a second rope that turned the punches off would show.
    melee->meleeInput = true;
    // The wall has to be let go first, because a throw from a wall skips the wind-up that the 0.75
    // s below counts on.
    climb->ExitClimb();
    Frames(3);
    StandAndAim({0, 0, 0}, {0, 2, 25});
    rope->ThrowRope();
    Seconds(0.75);
    EXPECT_TRUE(rope->SetRope);
    EXPECT_TRUE(melee->meleeInput) << "later ropes leave the punches alone";
}

TEST_F(RopeTest, AMissWindsBackInASecondAndSpendsNothing) {
    StandAndAim({0, 0, 0}, {0, 60, 100});  // the sky
    rope->ThrowRope();
    // The miss comes at 0.5 s, the spiral is back by 1.02 s and the button is free by 1.52 s, so
    // the press in between falls into the blocked time.
    Seconds(0.52);
    EXPECT_TRUE(SpiralOut());
    Seconds(0.5);
    EXPECT_FALSE(SpiralOut()) << "the spiral comes back half a second after the miss";
    EXPECT_FALSE(animator->GetBool("ThrowRope"));
    EXPECT_FALSE(rope->RopeButtonCanClick);
    rope->ThrowRope();  // pressed in the second after a miss: nothing
    EXPECT_FALSE(animator->GetBool("ThrowRope"));
    Seconds(0.5);
    EXPECT_TRUE(rope->RopeButtonCanClick);
    EXPECT_FLOAT_EQ(hud->RopeThrowAmount, 1.0f);
    EXPECT_FLOAT_EQ(ropeBar->fillAmount(), 1.0f);
}

TEST_F(RopeTest, TheMeterRefusesAtATenthAndEachAttachSpendsAFifth) {
    Block("FreeClimb");
    StandAndAim({0, 0, 0}, {0, 10, 25});
    // Only the bar is lowered and the HUD amount is left alone, so the refusal has to come from
    // the bar's fill. Exactly 0.1 is already too little.
    ropeBar->SetFillAmount(0.1f);
    rope->ThrowRope();
    EXPECT_TRUE(rope->RopeButtonCanClick) << "a meter at 0.1 refuses the rope";
    EXPECT_FALSE(animator->GetBool("ThrowRope"));

    ropeBar->SetFillAmount(1.0f);
    rope->ThrowRope();
    // Were each press to start a throw of its own, the three would cost 0.6 and leave 0.4 in place
    // of the expected 0.8.
    rope->ThrowRope();  // pressed again in the same frame: one throw
    rope->ThrowRope();
    ASSERT_TRUE(engine::testing::RunUntil(
        runtime, kStep, [&] { return rope->SetRope; }, 1.0f));
    EXPECT_NEAR(hud->RopeThrowAmount, 0.8f, 1e-5f);
    EXPECT_NEAR(ropeBar->fillAmount(), 0.8f, 1e-5f);
    ASSERT_TRUE(engine::testing::RunUntil(
        runtime, kStep, [&] { return !rope->SetRope; }, 2.0f));
    EXPECT_NEAR(hud->RopeThrowAmount, 0.8f, 1e-5f) << "one charge for one attach";
}

TEST_F(RopeTest, ARopeIsRefusedInTheAirAndDuringAnIceThrow) {
    Block("FreeClimb");
    StandAndAim({0, 0, 0}, {0, 10, 25});
    // Set with no frame before the throw, as later frames work out the ground state anew. The five
    // frames below bring it back to true, so that the second refusal comes from the ice throw and
    // not from the air.
    kit->isGrounded = false;
    rope->ThrowRope();
    EXPECT_FALSE(rope->PlayerGroundStatus);
    EXPECT_TRUE(rope->RopeButtonCanClick);
    Frames(5);
    ASSERT_TRUE(kit->isGrounded);
    hero->IsThrowingSnow = true;
    rope->ThrowRope();
    EXPECT_TRUE(rope->RopeButtonCanClick);
    EXPECT_FALSE(animator->GetBool("ThrowRope"));
}

TEST_F(RopeTest, FromAWallTheHeroLetsGoAndTheRopeGoesAtOnce) {
    Block("FreeClimb");
    heroObject->transform()->SetPositionAndRotation({0, 0, 24.3f}, engine::Quaternion::identity());
    Frames(3);
    ASSERT_TRUE(climb->TryGrab());
    ASSERT_TRUE(hero->IsInclimb);
    Aim({0, 3, 20}, {0, 10, 25});
    rope->ThrowRope();
    EXPECT_TRUE(rope->PlayerGroundStatus) << "hanging on, the hero counts as standing";
    Frames(2);
    EXPECT_FALSE(hero->IsInclimb) << "the X press lets go of the wall";
    EXPECT_TRUE(SpiralOut()) << "no half-second wind-up from a wall";
}

TEST_F(RopeTest, ARopeOnATrafficCarYanksItAndIsFreeAtOnce) {
    GameObject* car = Box("Sedan", {0, 1, 20}, {2, 1.5f, 4.5f}, "Car", layers::Car, true);
    auto* patrol = car->AddComponent<Patrol>();
    patrol->SetEnabled(false);  // parked: only the yank is of interest
    StandAndAim({0, 0, 0}, {0, 1, 18});
    const Vector3 heroAt = heroObject->transform()->position();
    rope->ThrowRope();
    Seconds(0.72);
    EXPECT_EQ(patrol->TargetPosition, heroAt) << "the car is pulled towards the hero";
    EXPECT_TRUE(rope->RopeButtonCanClick) << "a new throw is allowed at once";
    EXPECT_FALSE(rope->SetRope);
    EXPECT_FALSE(animator->GetBool("ThrowRope"));
    // The car is 4.5 long and centred at z = 20, so its near face is at 20 - 2.25 = 17.75.
    EXPECT_NEAR(ropeLine->GetPosition(1).z, 17.75f, 0.05f) << "drawn to the car";
    EXPECT_NEAR(hud->RopeThrowAmount, 0.8f, 1e-5f);
}

TEST_F(RopeTest, YankingTheBombCarKillsTheHeroThreeSecondsLater) {
    // Set up like the sedan above except for the object's name, so the name is what makes this car
    // the bomb.
    GameObject* car = Box("Bomb", {0, 1, 20}, {2, 1.5f, 4.5f}, "Car", layers::Car, true);
    car->AddComponent<Patrol>()->SetEnabled(false);
    StandAndAim({0, 0, 0}, {0, 1, 18});
    rope->ThrowRope();
    // The yank comes at about 0.7 s and the death 3 s later, at 3.7 s: 3.62 s is just before it
    // and 3.82 s just after.
    Seconds(0.72 + 2.9);
    EXPECT_FALSE(kit->isDead());
    Seconds(0.2);
    EXPECT_TRUE(kit->isDead());
    EXPECT_TRUE(hud->showLvl8EndMission);
}

TEST_F(RopeTest, ACarGoneBeforeTheRopeArrivesIsAMiss) {
    GameObject* car = Box("Sedan", {0, 1, 20}, {2, 1.5f, 4.5f}, "Car", layers::Car, true);
    car->AddComponent<Patrol>()->SetEnabled(false);
    GameObject* wall = Box("Wall", {0, 1, 30}, {2, 1.5f, 1}, "Car", layers::Car);  // no Patrol
    StandAndAim({0, 0, 0}, {0, 1, 18});
    rope->ThrowRope();
    // 0.55 s lies between the spiral's start at 0.5 s and the rope's arrival at 0.7 s, so the
    // target vanishes while the rope is under way.
    Seconds(0.55);
    runtime.Destroy(car);
    Seconds(0.2);
    EXPECT_FALSE(rope->RopeButtonCanClick);
    Seconds(1.0);
    EXPECT_TRUE(rope->RopeButtonCanClick) << "recovered as from a miss";
    EXPECT_FLOAT_EQ(hud->RopeThrowAmount, 1.0f) << "nothing spent";

    rope->ThrowRope();  // a car-tagged thing with nothing to pull it: also a miss
    Seconds(0.75);
    EXPECT_FALSE(rope->SetRope);
    Seconds(1.0);
    EXPECT_TRUE(rope->RopeButtonCanClick);
    EXPECT_FLOAT_EQ(hud->RopeThrowAmount, 1.0f);
    (void)wall;
}

TEST_F(RopeTest, HoldingTheRopeControlFliesTowardsTheLastAttachPoint) {
    GameObject* button = runtime.CreateObject("RopeHold");
    auto* hold = button->AddComponent<RopeButton>();
    hold->CameraRaycast = rope;
    // This point is 10 units from the origin (a 6, 8, 10 triangle), so the check below asks for
    // more than 5 units covered in a few frames.
    heroObject->transform()->SetPosition({6, 0, 8});
    Frames(2);
    hold->OnPointerDown({});
    EXPECT_TRUE(rope->SetRope);
    Frames(5);
    EXPECT_LT(Vector3::Distance(heroObject->transform()->position(), Vector3::zero()), 10.0f - 5.0f)
        << "before any attach the point is the origin";
    hold->OnPointerUp({});
    EXPECT_FALSE(rope->SetRope);
}

TEST_F(RopeTest, SwitchingTheCameraOffMidThrowLeavesTheRopeUsable) {
    Block("FreeClimb");
    StandAndAim({0, 0, 0}, {0, 10, 25});
    rope->ThrowRope();
    // Still inside the 0.5 s wind-up. The interrupted throw must give back the button and clear
    // the animator flag, or the next rope would be refused.
    Seconds(0.3);
    camera->SetActive(false);  // the hero gets on a vehicle
    Frames(5);
    camera->SetActive(true);
    Frames(2);
    EXPECT_TRUE(rope->RopeButtonCanClick);
    EXPECT_FALSE(SpiralOut());
    EXPECT_FALSE(animator->GetBool("ThrowRope"));
}

}  // namespace
}  // namespace game::testing

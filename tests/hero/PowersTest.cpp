/*
 * Presses the hero's two powers, the ice throw and the eye beam, against boxes set in the aim,
 * then checks what reacts and when. A test calls the hero directly as a button would, runs the
 * game with Seconds or Frames, and reads the flags on the hero, the controller and the target.
 * Both powers scale the drag area to zero while they aim and give it back afterwards, and both are
 * refused in some states of climbing or of the rope. Stamina limits only the beam.
 */
#include "freezing/BigSignboardsIce.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/HelicopterIce.h"
#include "freezing/PropsIce.h"
#include "tests/hero/HeroFixture.h"

namespace game::testing {
namespace {

// The hero at the origin facing +z, the camera behind its right shoulder looking along +z at
// chest height, the targets 12 m ahead.
class PowersTest : public HeroFixture {
protected:
    PowersTest() { StandAndAim({0, 0, 0}, {0, 1, 12}); }

    // Each target goes to the same spot in the middle of the aim, so one must be destroyed before
    // the next is made.
    template <class Ice>
    Ice* Target(const std::string& name, const std::string& tag, int layer = layers::Default) {
        GameObject* o = Box(name, {0, 1, 12}, {3, 2, 1}, tag, layer, true);
        Ice* ice = o->AddComponent<Ice>();
        ice->frozenWaitTime = 1.0f;
        return ice;
    }
    float DragScale() const { return dragArea->transform()->localScale().x; }
};

TEST_F(PowersTest, AnIceThrowBurstsAtHalfASecondHitsAtPointNineAndCoolsDownTillTwoAndAHalf) {
    auto* prop = Target<PropsIce>("TrashBin", "Props");
    hero->SetIceEffect();
    EXPECT_EQ(DragScale(), 0.0f) << "the camera drag is out of play while aiming";
    EXPECT_TRUE(kit->lockMovement);
    EXPECT_TRUE(hero->IsThrowingSnow);
    EXPECT_FALSE(hero->CanThrowIce);
    EXPECT_TRUE(animator->GetBool("ThrowIce"));

    Seconds(0.45);
    EXPECT_FALSE(hero->Effect->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(hero->Effect->activeSelf()) << "the burst shows at 0.5 s";
    Seconds(0.3);
    EXPECT_FALSE(prop->canFreezeNow);
    Seconds(0.1);
    EXPECT_TRUE(prop->canFreezeNow) << "the ray decides at 0.9 s";
    EXPECT_EQ(DragScale(), 1.0f);
    Seconds(0.2);
    EXPECT_TRUE(kit->lockMovement);
    Seconds(0.1);
    EXPECT_FALSE(kit->lockMovement) << "the hero moves again at 1.2 s";
    EXPECT_FALSE(hero->IsThrowingSnow);
    EXPECT_FALSE(animator->GetBool("ThrowIce"));

    // Pressed at 1.25 s. A refused press must not restart the cooldown, or the hero would not be
    // ready at 2.55 s.
    hero->SetIceEffect();  // too soon: the burst is still out
    EXPECT_FALSE(animator->GetBool("ThrowIce"));
    Seconds(1.2);
    EXPECT_FALSE(hero->CanThrowIce);
    Seconds(0.1);
    EXPECT_TRUE(hero->CanThrowIce) << "ready again 2.5 s after the press";
    EXPECT_FALSE(hero->Effect->activeSelf());
}

TEST_F(PowersTest, TheIceRayFreezesWhatItsTagSays) {
    struct Case {
        const char* name;
        const char* tag;
        bool frozen;
    };
    // The last two show the limits: "Fire" has the tag of an enemy but is left out by its name,
    // and the statue carries the same component as the bin but no tag that counts.
    const Case cases[] = {
        {"TrashBin", "Props", true},
        {"BigBoard", "BigBoards", true},
        {"Sedan", "Car", true},
        {"GangsterCar", "GangsterCar", true},
        {"Helicopter", "Helicopter", true},
        {"Gangster", "Enemy", true},
        {"Fire", "Enemy", false},
        {"Statue", "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = c.tag;
        bool frozen = false;
        GameObject* target = nullptr;
        // Generic because the target types differ; it needs only gameObject and canFreezeNow from
        // them. The flag is read at 1.0 s, just after the ray, and before the target is destroyed.
        auto throwAt = [&](auto* ice) {
            target = ice->gameObject();
            hero->SetIceEffect();
            Seconds(1.0);
            frozen = ice->canFreezeNow;
        };
        if (tag == "Props" || tag == "Untagged") {
            throwAt(Target<PropsIce>(c.name, c.tag));
        } else if (tag == "BigBoards") {
            throwAt(Target<BigSignboardsIce>(c.name, c.tag));
        } else if (tag == "Car" || tag == "GangsterCar") {
            throwAt(Target<CarIce>(c.name, c.tag, layers::Car));
        } else if (tag == "Helicopter") {
            throwAt(Target<HelicopterIce>(c.name, c.tag, layers::Helicopter));
        } else {
            throwAt(Target<CharacterIce>(c.name, c.tag, layers::Enemy));
        }
        EXPECT_EQ(frozen, c.frozen);
        runtime.Destroy(target);
        // With the second spent in throwAt this makes 2.6 s, past the cooldown of 2.5. If the hero
        // were not ready, the next throw would be refused and its row would prove nothing, hence
        // the assert.
        Seconds(1.6);
        ASSERT_TRUE(hero->CanThrowIce);
    }
}

// An accepted throw clears CanThrowIce at once, so finding it still true means the press was
// refused. The last part must come last, as its throw is accepted.
TEST_F(PowersTest, TheIceThrowIsRefusedOnAWallAndInARopeFlightThatCountsAsFlying) {
    hero->IsInclimb = true;
    hero->SetIceEffect();
    EXPECT_TRUE(hero->CanThrowIce);
    hero->IsInclimb = false;

    rope->IsInFlying = true;
    hero->SetIceEffect();
    EXPECT_TRUE(hero->CanThrowIce);

    rope->IsInFlying = false;  // a flight to an untagged surface
    rope->SetRope = true;
    hero->SetIceEffect();
    EXPECT_FALSE(hero->CanThrowIce) << "allowed in a flight without the flying state";
}

TEST_F(PowersTest, TheBeamFacesTheCameraAndRunsFromTheEyesToItsEndWhenNothingIsHit) {
    Aim({0.5f, 2.0f, -4.0f}, {-30, 2.0f, 40});  // over the empty ground
    hero->EnableEyeFire();
    ASSERT_TRUE(hero->IsSetEyeFire);
    EXPECT_TRUE(hero->IsEyeFiring);
    EXPECT_TRUE(hero->EyeFire->activeSelf());
    EXPECT_TRUE(hero->RedFlare->activeSelf());
    EXPECT_EQ(DragScale(), 0.0f);
    const Vector3 facing = heroObject->transform()->eulerAngles();
    EXPECT_NEAR(facing.x, 0.0f, 0.01f);
    EXPECT_NEAR(facing.y, camera->transform()->eulerAngles().y, 0.01f);

    // The press switches the beam on; the line's ends and the stance are checked after a frame has
    // run.
    Frames(1);
    EXPECT_TRUE(kit->isStrafing) << "the beam stance";
    const Vector3 end = hero->EyeFireEndPoint->transform()->position();
    EXPECT_EQ(hero->EyeFireLine->GetPosition(0), hero->EyeFireStartPoint->transform()->position());
    EXPECT_EQ(hero->EyeFireLine->GetPosition(1), end);
    EXPECT_EQ(hero->RedFlare->transform()->position(), end);

    hero->DisableEyeFire();
    EXPECT_FALSE(hero->EyeFire->activeSelf());
    EXPECT_FALSE(hero->RedFlare->activeSelf());
    EXPECT_EQ(DragScale(), 1.0f);
    Frames(1);
    EXPECT_FALSE(kit->isStrafing);
}

TEST_F(PowersTest, TheBeamThrowsPropsButLeavesCopiesOfStreetFurnitureAlone) {
    GameObject* barrier = Box("Barrier", {0, 1, 12}, {3, 2, 1}, "Props", layers::Default, true);
    auto* body = barrier->GetComponent<engine::Rigidbody>();
    hero->EnableEyeFire();
    Frames(1);
    EXPECT_FALSE(body->isKinematic) << "knocked over";
    EXPECT_TRUE(body->useGravity);
    // The near face of the box: 12 less half its depth of 1.
    EXPECT_EQ(hero->RedFlare->transform()->position().z, 11.5f) << "the glow marks the hit";
    EXPECT_EQ(hero->EyeFireLine->GetPosition(1), hero->EyeFireEndPoint->transform()->position())
        << "the beam keeps its length off helicopters";
    Frames(5);
    EXPECT_GT(body->velocity().magnitude(), 1.0f);
    hero->DisableEyeFire();
    // The next box goes to the same place, so this one has to be out of the way.
    runtime.Destroy(barrier);

    // Same place, size and tag as the barrier; only the name with "(Clone)" differs, and it keeps
    // the body kinematic for all ten frames.
    GameObject* copy = Box("Bench(Clone)", {0, 1, 12}, {3, 2, 1}, "Props", layers::Default, true);
    hero->EnableEyeFire();
    Frames(10);
    EXPECT_TRUE(copy->GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(PowersTest, TheBeamReachesToAHelicopterAndTheBombCarKillsTheHero) {
    Box("Helicopter(Clone)", {0, 1, 12}, {3, 2, 1}, "Helicopter", layers::Helicopter, true);
    hero->EnableEyeFire();
    Frames(1);
    EXPECT_NEAR(hero->EyeFireLine->GetPosition(1).z, 11.5f, 0.01f) << "drawn to the helicopter";
    hero->DisableEyeFire();

    // Stands in front of the helicopter, so the beam meets it first.
    Box("Bomb", {0, 1, 8}, {3, 2, 1}, "Car", layers::Car, true);
    hero->EnableEyeFire();
    Frames(1);
    // One frame is enough to set it off, and letting go does not stop it: the hero is alive after
    // 2.9 s and dead after 3.1 s.
    hero->DisableEyeFire();
    Seconds(2.9);
    EXPECT_FALSE(kit->isDead());
    Seconds(0.2);
    EXPECT_TRUE(kit->isDead()) << "three seconds after the first frame on the bomb";
}

TEST_F(PowersTest, TheBeamIsRefusedWithoutFootingOrStaminaAndDuringARope) {
    struct Case {
        const char* what;
        std::function<void()> set, reset;
    };
    // Each row breaks one condition and mends it again, so a refusal can only come from that one.
    // No frame runs in between, so the game has no chance to update a flag such as isGrounded
    // before the press reads it.
    const Case cases[] = {
        {"climbing", [&] { hero->IsInclimb = true; }, [&] { hero->IsInclimb = false; }},
        {"in the air", [&] { kit->isGrounded = false; }, [&] { kit->isGrounded = true; }},
        {"rope flight", [&] { rope->SetRope = true; }, [&] { rope->SetRope = false; }},
        {"rope throw", [&] { rope->RopeButtonCanClick = false; },
         [&] { rope->RopeButtonCanClick = true; }},
        {"no stamina", [&] { hero->CanThrowFire = false; }, [&] { hero->CanThrowFire = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        hero->EnableEyeFire();
        EXPECT_FALSE(hero->IsSetEyeFire);
        EXPECT_FALSE(hero->EyeFire->activeSelf());
        c.reset();
    }
}

TEST_F(PowersTest, RunningOutOfStaminaSwitchesTheBeamOffAndKeepsItOff) {
    hero->EnableEyeFire();
    Frames(1);
    ASSERT_TRUE(hero->IsSetEyeFire);
    // Takes the whole bar at once; the frame after it is where the hero notices and drops the
    // beam.
    kit->ReduceStamina(kit->maxStamina);
    Frames(1);
    EXPECT_FALSE(hero->IsSetEyeFire);
    EXPECT_FALSE(hero->CanThrowFire);
    hero->EnableEyeFire();
    EXPECT_FALSE(hero->IsSetEyeFire) << "no stamina, no beam";
    hero->DisableEyeFire();  // the button let go afterwards: nothing changes
    EXPECT_FALSE(hero->EyeFire->activeSelf());
    // The drag came back with the forced switch-off, and the late release leaves it at its normal
    // size.
    EXPECT_EQ(DragScale(), 1.0f);
    Seconds(1.5);
    EXPECT_TRUE(hero->CanThrowFire) << "stamina comes back after a rest";
}

TEST_F(PowersTest, HeldTheBeamDrainsStaminaThroughTheStance) {
    hero->EnableEyeFire();
    Seconds(2.0);
    // More than 15 in two seconds, so the stance costs over 7.5 a second.
    EXPECT_LT(kit->currentStamina(), kit->maxStamina - 15.0f);
}

}  // namespace
}  // namespace game::testing

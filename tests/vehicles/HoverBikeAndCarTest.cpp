/*
 * Runs the hover bike and hover car riders through getting on, driving and getting off, and checks
 * the state on both sides of each timed step. RiderTest supplies the parked vehicle, its body and
 * kit, the hold buttons and the helpers that advance time. Getting on and off are delayed
 * sequences, so many checks come in pairs: one wait ends just before a step is due and the next
 * just after it. Other tests interrupt a sequence midway and wait past its old deadlines to show
 * that no leftover step fires.
 */
#include <string>

#include "platform/anim/Animator.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"
#include "tests/vehicles/RiderFixture.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverCarPlayer.h"

namespace game::test {
namespace {

using content::HoverKind;
using engine::Vector3;

// Measures between world positions, so it works for objects under different parents.
float Distance(const engine::GameObject* a, const engine::GameObject* b) {
    return (a->transform()->position() - b->transform()->position()).magnitude();
}

class HoverBikePlayerTest : public RiderTest {
protected:
    void SetUp() override {
        // Parked well back because the bike rides forward along z by itself once mounted and needs
        // ground ahead of it.
        Park(HoverKind::Bike, {0, 0, -30});
        rider = BikeRider();
    }
    // Mounting takes 1 s, so the 2 s limit leaves slack without hiding a mount that does not
    // finish. A failed ASSERT in here returns from this helper only; the calling test goes on.
    void GetOn() {
        rider->DriveHoverBike();
        ASSERT_TRUE(RunUntil([&] { return rider->IsInDrivingPosition; }, 2.0f));
    }

    HoverBikePlayer* rider = nullptr;
};

TEST_F(HoverBikePlayerTest, MountsRidesOnByItselfAndStepsOffBesideTheBike) {
    rider->DriveHoverBike();
    EXPECT_TRUE(body()->isKinematic) << "held still while the rider mounts";
    EXPECT_TRUE(Param("Jump"));
    EXPECT_LT(Distance(rider->gameObject(), Part("PlayerGetOnBikePosition")), 1e-3f);
    // 0.9 s and then 0.2 s more bracket the 1 s mount: not seated at 0.9, seated at 1.1.
    Seconds(0.9);
    EXPECT_FALSE(rider->IsInDrivingPosition);
    Seconds(0.2);
    ASSERT_TRUE(rider->IsInDrivingPosition) << "seated after 1 s";
    EXPECT_EQ(rider->transform()->parent(), Part("PlayerSittingPositionOnHoverBike")->transform());
    EXPECT_FALSE(body()->isKinematic);
    EXPECT_TRUE(kit()->cruising);

    // No button held, and the bike rides on.
    const float z = vehicle()->transform()->position().z;
    Seconds(1.5);
    EXPECT_GT(vehicle()->transform()->position().z, z + 6.0f);
    EXPECT_LT(Distance(rider->gameObject(), Part("PlayerSittingPositionOnHoverBike")), 1e-3f);

    // Switched on just before getting off, so that the exit has a beam to turn off.
    rider->FireSnowBeam();
    EXPECT_TRUE(Part("snowBeam")->activeSelf());
    rider->ExitHoverBike();
    EXPECT_FALSE(Part("snowBeam")->activeSelf()) << "no beam from a bike nobody rides";
    EXPECT_FALSE(kit()->cruising);
    EXPECT_TRUE(body()->isKinematic) << "it stops where the rider gets off";
    EXPECT_TRUE(Param("Exit"));
    EXPECT_NEAR(rider->transform()->localPosition().y, 0.0f, 1e-4f) << "down on the ground";
    // The dismount counts real seconds: pausing the game does not hold it up.
    runtime.SetTimeScale(0.0f);
    // At time scale 0 game time stands still, yet the rider is still mounted after 1.9 s and off
    // shortly after 2.1 s, so the 2 s wait runs on real time.
    Seconds(1.9);
    EXPECT_TRUE(rider->mounted());
    Seconds(0.2);
    runtime.SetTimeScale(1.0f);
    Frames(1);
    EXPECT_FALSE(rider->mounted());
    EXPECT_FALSE(body()->isKinematic);
    EXPECT_EQ(rider->transform()->localPosition(), Vector3::zero()) << "at the exit spot";
    // A zero local position does not tell where the rider is in the world, so the distance to the
    // bike is checked as well.
    EXPECT_GT(Distance(rider->gameObject(), vehicle()), 1.0f) << "beside the bike, not in it";
    EXPECT_EQ(playerControls->transform()->localScale(), Vector3::one());
}

// Each row sets both buttons and expects at most one lean flag. With both held left wins, and the
// last row shows that the flag from the row before is cleared on release.
TEST_F(HoverBikePlayerTest, LeansTheWayItSteersAndLeftWinsWhenBothAreHeld) {
    GetOn();
    const struct {
        bool left, right;
        bool leansLeft, leansRight;
    } cases[] = {
        {true, false, true, false},
        {false, true, false, true},
        {true, true, true, false},
        {false, false, false, false},
    };
    for (const auto& c : cases) {
        left->pressed = c.left;
        right->pressed = c.right;
        Frames(2);
        EXPECT_EQ(Param("HoverLeft"), c.leansLeft) << c.left << c.right;
        EXPECT_EQ(Param("HoverRight"), c.leansRight) << c.left << c.right;
    }
}

TEST_F(HoverBikePlayerTest, OffBeforeSittingDownOrOnAgainWhileSteppingOffNeverStrands) {
    // Off in the same frame as on: the bike never rides away riderless.
    rider->DriveHoverBike();
    rider->ExitHoverBike();
    // Longer than both the 1 s mount and the 2 s dismount, so a seating step left over from the
    // first call would have fired by now and set the bike cruising.
    Seconds(2.5);
    EXPECT_FALSE(rider->mounted());
    EXPECT_FALSE(rider->IsInDrivingPosition);
    EXPECT_FALSE(kit()->cruising);
    EXPECT_FALSE(body()->isKinematic);

    // On again in the middle of stepping off: back in the saddle, the dismount called off.
    GetOn();
    rider->ExitHoverBike();
    Seconds(0.5);
    GetOn();
    // The abandoned dismount began at least 0.5 s ago and was due at 2 s, so this wait carries the
    // test past the moment it would have thrown the rider off.
    Seconds(2.0);
    EXPECT_TRUE(rider->mounted());
    EXPECT_TRUE(rider->IsInDrivingPosition);
    EXPECT_TRUE(kit()->cruising);
}

class HoverCarPlayerTest : public RiderTest {
protected:
    void SetUp() override {
        Park(HoverKind::Car, {0, 0, 0});
        driver = CarDriver();
        // The car's animator is separate from the flags read through Param; it carries the door's
        // state.
        carAnimator = vehicle()->GetComponent<engine::Animator>();
    }

    HoverCarPlayer* driver = nullptr;
    engine::Animator* carAnimator = nullptr;
};

TEST_F(HoverCarPlayerTest, GetsInThroughTheDoorDrivesAndWalksBackOutToIt) {
    driver->DriveHoverCar();
    // The driver belongs to the seat from the first moment but still stands at the door, so the
    // parent alone does not mean seated; the zero local position after 2 s does.
    EXPECT_EQ(driver->transform()->parent(), Part("PlayerDrivingPositionOnCar")->transform());
    EXPECT_LT(Distance(driver->gameObject(), Part("PlayerGetInCarPosition")), 1e-3f);
    EXPECT_TRUE(Param("DriveCar"));
    EXPECT_TRUE(carAnimator->GetBool("Driving")) << "the door opens";
    EXPECT_FALSE(Part("hovericon")->activeSelf());
    Seconds(2.05);
    EXPECT_EQ(driver->transform()->localPosition(), Vector3::zero()) << "seated";
    // Despite its name the flag is on only while someone passes through the door, both ways, and
    // off during the drive itself.
    EXPECT_FALSE(carAnimator->GetBool("Driving"));
    EXPECT_EQ(hoverControls->transform()->localScale(), Vector3::one());

    // The car needs a held button to move, unlike the bike, which cruises unaided.
    gas->pressed = true;
    const float z = vehicle()->transform()->position().z;
    Seconds(1.5);
    EXPECT_GT(vehicle()->transform()->position().z, z + 5.0f);
    gas->pressed = false;
    Seconds(3.0);

    driver->GetOutFromCar();
    EXPECT_TRUE(body()->isKinematic);
    EXPECT_FALSE(Param("DriveCar"));
    EXPECT_TRUE(carAnimator->GetBool("Driving"));
    EXPECT_TRUE(Part("hovericon")->activeSelf());
    Seconds(1.9);
    // The flag marks the walk and not the button press: still false 1.9 s after the request, true
    // at 2.05 s and false again once the driver is out.
    EXPECT_FALSE(driver->IsExitButtonClick);
    Seconds(0.15);
    EXPECT_TRUE(driver->IsExitButtonClick) << "the walk to the door starts at 2 s";
    EXPECT_FALSE(carAnimator->GetBool("Driving"));
    ASSERT_TRUE(RunUntil([&] { return !driver->mounted(); }, 3.0f));
    EXPECT_FALSE(body()->isKinematic);
    EXPECT_EQ(driver->transform()->parent(), nullptr);
    // Looser than the 1e-3 used when getting in, because the driver walks to this point instead of
    // being placed on it.
    EXPECT_LT(Distance(driver->gameObject(), Part("PlayerGetInCarPosition")), 0.05f);
    EXPECT_EQ(playerControls->transform()->localScale(), Vector3::one());

    // The door sequence does not run twice: a second request while out changes nothing.
    driver->GetOutFromCar();
    // Outlasts the 2 s after which a second walk would begin and set the flag again.
    Seconds(2.5);
    EXPECT_FALSE(body()->isKinematic);
    EXPECT_FALSE(driver->IsExitButtonClick);
}

TEST_F(HoverCarPlayerTest, OutAgainBeforeSittingDownEndsOnFootWithTheCarFree) {
    driver->DriveHoverCar();
    // Interrupts well before the 2 s at which the driver would sit down, so the seating step is
    // still pending when the exit begins.
    Seconds(0.5);
    driver->GetOutFromCar();
    ASSERT_TRUE(RunUntil([&] { return !driver->mounted(); }, 5.0f));
    Seconds(2.0);  // past every call the get-in had made
    // A late get-in step would show up here as a car held still, a driver back under the seat or a
    // door flag left on.
    EXPECT_FALSE(body()->isKinematic);
    EXPECT_EQ(driver->transform()->parent(), nullptr);
    EXPECT_FALSE(carAnimator->GetBool("Driving"));
}

}  // namespace
}  // namespace game::test

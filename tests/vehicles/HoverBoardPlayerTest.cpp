/*
 * Tests the hover board's rider: boarding, steering, the ice throw and above all getting off again
 * from every awkward moment. Fresh parks a board and makes its rider, GetOn waits until the rider
 * stands on the deck, and ExpectSafelyOff holds the conditions that a finished dismount must meet.
 * Boarding, throwing and leaving are timed sequences, so tests advance time in small waits around
 * each step. Since a sequence can be interrupted by another request, several tests wait beyond the
 * old one before judging the result.
 */
#include <cmath>
#include <functional>
#include <string>

#include "freezing/PropsIce.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"
#include "tests/vehicles/RiderFixture.h"
#include "vehicles/DismountSpot.h"
#include "vehicles/HoverBoardPlayer.h"

namespace game::test {
namespace {

using content::HoverKind;
using engine::GameObject;
using engine::Vector3;

class HoverBoardPlayerTest : public RiderTest {
protected:
    void SetUp() override { Fresh({0, 0, 0}); }
    // A board parked there and a rider for it; the ones before stay where they are.
    void Fresh(const Vector3& ground) {
        Park(HoverKind::Board, ground);
        rider = BoardRider();
        // Hidden before each ride, so finding the controls at full scale later proves that the
        // landing showed them.
        hoverControls->transform()->SetLocalScale(Vector3::zero());
    }
    // Gets on and waits until the rider stands on the deck.
    void GetOn() {
        rider->DriveHoverBoard();
        ASSERT_TRUE(RunUntil([&] { return rider->IsInDrivingPosition; }, 3.0f));
    }
    Vector3 Standing() const {
        // The standing point is a child of the tilting deck, so it moves with the lean as well as
        // the ride and has to be read anew for each comparison.
        return Part("HoverBody/PlayerStandingPositionOnHoverBoard")->transform()->position();
    }
    // The deck's lean forward (+) or back (-), degrees.
    float Pitch() const {
        const float x = Part("HoverBody")->transform()->localEulerAngles().x;
        // Euler angles read back as 0 to 360, so a backward lean of 15 degrees appears as 345;
        // folding it gives 345 - 360 = -15.
        return x > 180.0f ? x - 360.0f : x;
    }
    // Off the board, as a player would find the hero: standing on open ground.
    void ExpectSafelyOff() {
        // Holds for every way of leaving. The rider must be released, the board no longer held,
        // and the hero on ground that DismountSpot itself accepts.
        EXPECT_FALSE(rider->mounted());
        EXPECT_FALSE(rider->IsInDrivingPosition);
        EXPECT_FALSE(body()->isKinematic) << "the board is let go";
        EXPECT_EQ(rider->transform()->parent(), nullptr);
        Vector3 ground;
        const Vector3 at = rider->transform()->position();
        // Fatal because the checks below use the ground point filled in by this call.
        ASSERT_TRUE(DismountSpot::GroundUnder(runtime, at, ground));
        EXPECT_NEAR(at.y, ground.y, 0.05f) << "on the ground, not in the air";
        EXPECT_TRUE(DismountSpot::IsClear(runtime, *vehicle()->transform(), ground));
    }

    HoverBoardPlayer* rider = nullptr;
};

TEST_F(HoverBoardPlayerTest, GetsOnRidesAndGetsOffOntoItsExitMarker) {
    rider->DriveHoverBoard();
    EXPECT_TRUE(Param("Jump"));
    EXPECT_FALSE(Part("hovericon")->activeSelf());
    // Fourteen frames end just short of the 0.3 s delay and two more pass it.
    Frames(14);
    EXPECT_FALSE(rider->IsJump) << "the jump starts 0.3 s after the press";
    Frames(2);
    EXPECT_TRUE(rider->IsJump);
    // The rider joins the deck as the jump starts, so the flight is relative to the board and
    // follows it if it moves.
    EXPECT_EQ(rider->transform()->parent(), Part("HoverBody")->transform());
    ASSERT_TRUE(RunUntil([&] { return rider->IsInDrivingPosition; }, 2.0f));
    EXPECT_FALSE(rider->IsJump);
    EXPECT_NEAR((rider->transform()->position() - Standing()).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(hoverControls->transform()->localScale(), Vector3::one())
        << "the controls show in the step it lands";

    // The board goes where the hold buttons say: the rider lent them to i
    gas->pressed = true;
    const float z = vehicle()->transform()->position().z;
    Seconds(1.0);
    EXPECT_GT(vehicle()->transform()->position().z, z + 3.0f);
    EXPECT_NEAR((rider->transform()->position() - Standing()).magnitude(), 0.0f, 1e-3f)
        << "the rider rides along";
    gas->pressed = false;
    Seconds(2.0);

    // Getting off holds the board where it is until the hero stands at the exit point.
    const Vector3 exit = Part("PlayerExitPosition")->transform()->position();
    // The exit point was read before this call, so the landing is compared with where the marker
    // stood when the player asked to leave.
    rider->ExitHoverBoard();
    EXPECT_TRUE(body()->isKinematic);
    EXPECT_TRUE(Part("hovericon")->activeSelf());
    EXPECT_EQ(rider->transform()->parent(), nullptr);
    EXPECT_TRUE(Param("Exit"));
    // The same 0.3 s delay as for boarding; the board stays held through it and through the jump
    // down.
    Frames(16);
    EXPECT_TRUE(rider->IsExit);
    EXPECT_TRUE(body()->isKinematic);
    ASSERT_TRUE(RunUntil([&] { return !rider->mounted(); }, 3.0f));
    ExpectSafelyOff();
    // Only x and z are compared with the marker. The height has to match the ground, which
    // ExpectSafelyOff has just checked.
    EXPECT_NEAR(rider->transform()->position().x, exit.x, 0.05f);
    EXPECT_NEAR(rider->transform()->position().z, exit.z, 0.05f);
    EXPECT_EQ(playerControls->transform()->localScale(), Vector3::one());

    // A riderless board stays put whatever the buttons do.
    gas->pressed = true;
    const Vector3 parked = vehicle()->transform()->position();
    Seconds(1.0);
    EXPECT_NEAR((vehicle()->transform()->position() - parked).magnitude(), 0.0f, 0.05f);
}

// Held buttons are ranked rather than mixed: forward beats left in the first row and left beats
// right in the fourth. Only reverse turns the trails off, and they are on even with nothing held.
TEST_F(HoverBoardPlayerTest, TheFirstHeldButtonPicksTheLeanTheTrailsAndTheDecksTilt) {
    GetOn();
    struct Case {
        std::vector<engine::HoverControlButton*> held;
        const char* lean;  // the one animation flag on, or none
        bool trails;
        // NAN cannot be matched with ==, so the check uses isnan and then expects the pitch
        // measured before the row ran.
        float pitch;  // where the deck settles; NAN: left as it was
    };
    const Case cases[] = {
        {{gas, left}, "HoverForward", true, 15.0f}, {{reverse}, "HoverBack", false, -15.0f},
        {{left}, "HoverLeft", true, NAN},           {{right, left}, "HoverLeft", true, NAN},
        {{right}, "HoverRight", true, NAN},         {{}, nullptr, true, 0.0f},
    };
    for (const Case& c : cases) {
        for (auto* b : {gas, reverse, left, right}) {
            b->pressed = false;
        }
        for (auto* b : c.held) {
            b->pressed = true;
        }
        // Taken before time moves on, because a sideways row must leave the deck as it found it.
        const float before = Pitch();
        Seconds(1.0);
        const std::string lean = c.lean != nullptr ? c.lean : "none";
        // Checks all four flags in each row, so a flag left on from the row before fails as surely
        // as a missing one.
        for (const char* flag : {"HoverForward", "HoverBack", "HoverLeft", "HoverRight"}) {
            EXPECT_EQ(Param(flag), c.lean != nullptr && std::string(flag) == c.lean)
                << flag << " with " << lean;
        }
        EXPECT_EQ(Part("HoverBody/Trails")->activeSelf(), c.trails) << lean;
        EXPECT_NEAR(Pitch(), std::isnan(c.pitch) ? before : c.pitch, 0.5f) << lean;
        // Turning needs room: back to the middle of the ground each time.
        body()->isKinematic = true;
        // Only the board's root is put back; HoverBody keeps its own lean. The sideways rows
        // therefore start near the -15 degrees left by reverse, and the last row has to bring the
        // deck back to 0. The body is held during the move so that physics does not push it in
        // that frame.
        vehicle()->transform()->SetPositionAndRotation({0, 0.6f, 0},
                                                       engine::Quaternion::identity());
        Frames(1);
        body()->isKinematic = false;
    }
}

TEST_F(HoverBoardPlayerTest, TheIceThrowFreezesWhatIsAheadAndComesBackAfterItsCoolDown) {
    GetOn();
    runtime.BeginBuild();
    GameObject* bench = runtime.CreateObject("Bench");
    bench->tag = "Props";
    // Twelve units straight ahead and one up, the box's near face is 11.5 units away, in the path
    // of the throw.
    bench->transform()->SetPosition(vehicle()->transform()->position() + Vector3(0, 1.0f, 12.0f));
    bench->AddComponent<engine::BoxCollider>()->size = {2, 2, 1};
    auto* ice = bench->AddComponent<PropsIce>();
    // Far longer than the roughly 2.65 s that this test lasts, so the wait cannot run out in the
    // middle of it.
    ice->frozenWaitTime = 30.0f;
    runtime.EndBuild();

    rider->ThrowIce();
    // False here does not mean off the board: the flag also drops during a throw, so code that
    // asks whether someone is riding should use mounted().
    EXPECT_FALSE(rider->IsInDrivingPosition) << "the controls stop animating the rider";
    EXPECT_FALSE(rider->CanThrowIce);
    EXPECT_TRUE(Param("ThrowIce"));
    // The waits add up to 0.55, 0.65, 0.95, 1.05 and 1.3 s after the throw. They bracket the
    // effect near 0.6 s and the ray at 1.0 s, and end after the rider's return at 1.2 s.
    Seconds(0.55);
    EXPECT_FALSE(Part("Effect")->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(Part("Effect")->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(ice->canFreezeNow) << "the ray goes out at 1.0 s";
    Seconds(0.1);
    EXPECT_TRUE(ice->canFreezeNow);
    Seconds(0.25);
    EXPECT_TRUE(rider->IsInDrivingPosition) << "back on the controls at 1.2 s";
    EXPECT_FALSE(Param("ThrowIce"));

    Seconds(0.7);  // 2.0 s after the press: still cooling down
    // A refused throw must leave no trace: the rider stays on the controls, and the cool-down
    // still counts from the first throw, since the next one works 0.65 s later.
    rider->ThrowIce();
    EXPECT_TRUE(rider->IsInDrivingPosition) << "refused";
    Seconds(0.65);
    rider->ThrowIce();
    EXPECT_FALSE(rider->IsInDrivingPosition) << "2.65 s: a new throw";
}

// Whatever the player does, and wherever the board is, the hero ends on foot on open ground.
TEST_F(HoverBoardPlayerTest, GettingOffAlwaysLeavesTheHeroStandingOnOpenGround) {
    // Each action runs on its own fresh board and ends with a request to get off; the loop below
    // then applies the same checks to all of them.
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"on and off in the same frame",
         [this] {
             // Both calls come before any frame, so the exit meets a boarding whose delayed jump
             // has not started.
             rider->DriveHoverBoard();
             rider->ExitHoverBoard();
         }},
        {"off while still jumping on",
         [this] {
             rider->DriveHoverBoard();
             // Past the 0.3 s start of the jump but before the landing, which the next line
             // confirms.
             Seconds(0.4);
             ASSERT_TRUE(rider->IsJump);
             rider->ExitHoverBoard();
         }},
        {"off in the middle of an ice throw",
         [this] {
             GetOn();
             rider->ThrowIce();
             // During a throw IsInDrivingPosition is false, so an exit that relied on that flag
             // would be ignored here.
             Seconds(0.3);
             rider->ExitHoverBoard();
         }},
        {"off in the air",
         [this] {
             GetOn();
             body()->isKinematic = true;
             // Lifts the board 3.4 units and lets go just before the exit, so the hero has to be
             // brought down to the ground instead of being left at the board's height.
             vehicle()->transform()->SetPosition(vehicle()->transform()->position() +
                                                 Vector3(0, 3.4f, 0));
             Frames(1);
             body()->isKinematic = false;
             rider->ExitHoverBoard();
         }},
        {"off against a wall",
         [this] {
             // Where the exit marker is, on the board's left.
             Box("Wall", vehicle()->transform()->position() + Vector3(-1.2f, 1.4f, 0),
                 {0.4f, 4, 8});
             // The wall already stands on the exit marker, so a dismount that went there
             // regardless would fail the clear-ground check.
             GetOn();
             rider->ExitHoverBoard();
         }},
        {"off twice",
         [this] {
             GetOn();
             rider->ExitHoverBoard();
             // Only three frames later the first dismount is still in its opening delay; the
             // second request must neither strand the hero nor undo the first.
             Frames(3);
             rider->ExitHoverBoard();
         }},
    };
    float x = -30.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // x grows before use, so the boards stand at -18, -6, 6, 18, 30 and 42. The gap of 12
        // keeps earlier boards, and the wall, away from the next case.
        Fresh({x += 12.0f, 0, 20});
        c.act();
        ASSERT_TRUE(RunUntil([&] { return !rider->mounted(); }, 4.0f));
        // Gives steps left over from the interrupted sequence time to act before the final state
        // is judged.
        Seconds(0.5);
        ExpectSafelyOff();
    }
}

TEST_F(HoverBoardPlayerTest, ADismountRequestWithoutARiderOnTheBoardChangesNothing) {
    rider->ExitHoverBoard();
    // Outlasts the 0.3 s delay after which an accepted request would have set IsExit.
    Seconds(1.0);
    EXPECT_FALSE(body()->isKinematic);
    EXPECT_TRUE(Part("hovericon")->activeSelf());
    EXPECT_FALSE(rider->IsExit);
}

}  // namespace
}  // namespace game::test

/*
 * Flies a hovering board on the real physics step and checks its height keeping, its sleep at
 * rest, its drive by buttons and the camera that follows it. SetUp drops the board from y = 3 with
 * four hold buttons wired to it, so tests usually let it settle before they measure. Buttons are
 * worked by writing their pressed flag, and they move the board once canControl is on. The camera
 * tests build their camera inactive, fill in its fields and then switch it on. Time is counted in
 * frames of 0.02 s, so 50 frames are one second.
 */
#include <cmath>
#include <functional>

#include "platform/kits/HoverVehicle.h"
#include "platform/kits/VehicleFollowCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/HoverControlButton.h"
#include "tests/platform/kits/KitsFixture.h"

namespace engine::test {
namespace {

class HoverVehicleTest : public KitsTest {
protected:
    void SetUp() override {
        // The build bracket keeps the components from waking until EndBuild, when the size, the
        // drag and the four buttons are all set.
        runtime.BeginBuild();
        board = runtime.CreateObject("HoverBoard");
        board->transform()->SetPosition({0, 3, 0});
        board->AddComponent<BoxCollider>()->size = {1, 0.3f, 2};
        body = board->AddComponent<Rigidbody>();
        body->drag = 0.5f;
        hover = board->AddComponent<HoverVehicle>();
        // The two arrays run in parallel: a slot and its name must keep the same index, or a
        // button ends up under the wrong name.
        HoverControlButton** slots[] = {&forward, &reverse, &left, &right};
        const char* names[] = {"Forward", "Reverse", "Left", "Right"};
        for (int i = 0; i < 4; ++i) {
            *slots[i] = runtime.CreateObject(names[i])->AddComponent<HoverControlButton>();
        }
        hover->forwardButton = forward;
        hover->reverseButton = reverse;
        hover->leftButton = left;
        hover->rightButton = right;
        runtime.EndBuild();
    }
    Vector3 at() const { return board->transform()->position(); }

    GameObject* board = nullptr;
    Rigidbody* body = nullptr;
    HoverVehicle* hover = nullptr;
    HoverControlButton* forward = nullptr;
    HoverControlButton* reverse = nullptr;
    HoverControlButton* left = nullptr;
    HoverControlButton* right = nullptr;
};

TEST_F(HoverVehicleTest, SettlesAtItsHoverHeightAboveTheGround) {
    Frames(200);
    EXPECT_TRUE(hover->isHovering());
    EXPECT_NEAR(at().y, hover->hoverHeight, 0.1f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.1f);
    // Over a raised deck it rises with the ground.
    Box("Deck", {0, 0.5f, 0}, {10, 1, 10});
    // The deck's centre is at 0.5 and it is 1 high, so its top is at 1; the hover height is
    // measured from there.
    Frames(200);
    EXPECT_NEAR(at().y, 1.0f + hover->hoverHeight, 0.1f);
}

// Parked and still, the vehicle sleeps where it hovers; whatever could move it wakes it: the
// ground going from under it, being taken into control, being placed, a body dropped on it.
TEST_F(HoverVehicleTest, AParkedVehicleAtRestSleepsAndWakesWhenAnythingCouldMoveIt) {
    GameObject* deck = Box("Deck", {0, 0.5f, 0}, {4, 1, 4});
    // Resting is a state the vehicle reaches in its own time, so this waits for the flag, for up
    // to 30 s, instead of running a fixed number of frames.
    auto settle = [&] { return RunUntil([&] { return hover->isResting(); }, 30.0f); };
    ASSERT_TRUE(settle());
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(at().y, 1.0f + hover->hoverHeight, 0.02f);
    const Vector3 rested = at();
    Frames(100);
    EXPECT_EQ(at(), rested) << "asleep, it does not drift";

    runtime.Destroy(deck);  // the ground under it drops by a metre
    // A quarter of a second is about 12 frames: the sleeper has to find the missing ground by
    // itself, as nothing touches the board.
    EXPECT_TRUE(RunUntil([&] { return !hover->isResting(); }, 0.25f));
    ASSERT_TRUE(settle());
    EXPECT_NEAR(at().y, hover->hoverHeight, 0.02f);

    hover->canControl = true;
    forward->pressed = true;
    Frames(50);
    EXPECT_FALSE(hover->isResting());
    EXPECT_GT(at().z, 1.0f) << "controlled, it rides off";
    // Control and button are both given up before the wait; the board has to be parked again to
    // come to rest.
    hover->canControl = false;
    forward->pressed = false;
    ASSERT_TRUE(settle());

    board->transform()->SetPosition({5, 3, 0});
    Frames(1);
    EXPECT_FALSE(hover->isResting()) << "placed by hand";
    ASSERT_TRUE(settle());
    EXPECT_NEAR(at().x, 5.0f, 0.05f);

    GameObject* crate = Box("Crate", {5, 3, 0}, {0.5f, 0.5f, 0.5f});
    // The body turns the box from a fixed obstacle into one that falls, from y = 3 straight above
    // the board at x = 5.
    crate->AddComponent<Rigidbody>();
    EXPECT_TRUE(RunUntil([&] { return !hover->isResting(); }, 1.0f)) << "a crate falls on it";
}

// Asleep, it looks at once at a ground that was moved, switched off or taken away, and within
// a second at a ground put down under it.
TEST_F(HoverVehicleTest, AsleepItNoticesAChangedGroundSoon) {
    // A case changes the ground under the sleeping board, gives the longest time in seconds until
    // it must wake, and the ground height it settles over afterwards. The deck is 0.5 high, so
    // lowering its centre to 0 leaves its top at 0.25. The step's centre at 0.75 plus half its
    // height of 0.5 puts its top at 1.
    const struct {
        const char* what;
        std::function<void(GameObject& deck)> change;
        float within;
        float ground;  // the top of the ground it settles over again
    } cases[] = {
        {"lowered",
         [](GameObject& deck) {
             deck.transform()->SetPosition({0, 0, 0});
         },
         0.1f, 0.25f},
        {"switched off",
         [](GameObject& deck) { deck.GetComponent<BoxCollider>()->SetEnabled(false); }, 0.1f, 0.0f},
        {"deactivated", [](GameObject& deck) { deck.SetActive(false); }, 0.1f, 0.0f},
        {"destroyed", [&](GameObject& deck) { runtime.Destroy(&deck); }, 0.1f, 0.0f},
        {"put down under it",
         [&](GameObject&) {
             Box("Step", {0, 0.75f, 0}, {4, 0.5f, 4});
         },
         1.1f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* deck = Box("Deck", {0, 0.25f, 0}, {4, 0.5f, 4});
        // Placed at its resting height over the deck, whose top is at 0.25 + 0.25 = 0.5, the board
        // has little to settle. It also starts each case from the same place, whatever the last
        // one did to it.
        board->transform()->SetPosition({0, 0.5f + hover->hoverHeight, 0});
        ASSERT_TRUE(RunUntil([&] { return hover->isResting(); }, 30.0f));
        c.change(*deck);
        EXPECT_TRUE(RunUntil([&] { return !hover->isResting(); }, c.within));
        ASSERT_TRUE(RunUntil([&] { return hover->isResting(); }, 30.0f));
        EXPECT_NEAR(at().y, c.ground + hover->hoverHeight, 0.02f);
        // Both names are cleared after every case, although four of them make no Step and one has
        // already destroyed its Deck. A leftover box would change the ground of the next case.
        for (const char* name : {"Deck", "Step"}) {
            runtime.Destroy(runtime.Find(name));
        }
        Frames(1);
    }
}

TEST_F(HoverVehicleTest, ThrottleAndSteeringComeFromTheHoldButtonsOnlyWhileControlled) {
    Frames(100);
    forward->pressed = true;
    Frames(100);
    EXPECT_NEAR(at().z, 0.0f, 0.05f) << "no control: the buttons do nothing";
    EXPECT_EQ(hover->throttle(), 0.0f);

    // The forward button is still held from the part without control, so the same press that did
    // nothing before must now drive the board.
    hover->canControl = true;
    Frames(100);
    EXPECT_FLOAT_EQ(hover->throttle(), 1.0f);
    EXPECT_GT(at().z, 5.0f);
    EXPECT_NEAR(at().x, 0.0f, 0.05f);
    EXPECT_NEAR(at().y, hover->hoverHeight, 0.2f) << "still hovering";

    right->pressed = true;
    Frames(50);
    EXPECT_FLOAT_EQ(hover->steering(), 1.0f);
    // The x of the forward vector is the sine of the heading for a level board, so more than 0.5
    // means it turned by over 30 degrees within the second.
    EXPECT_GT(board->transform()->forward().x, 0.5f) << "turned right";
    EXPECT_GT(at().x, 1.0f);

    forward->pressed = false;
    right->pressed = false;
    reverse->pressed = true;
    // Taken before any frame runs with reverse held, so it is the full speed that the next half
    // second has to reduce.
    const float speed = body->velocity().magnitude();
    Frames(25);
    EXPECT_LT(body->velocity().magnitude(), speed) << "reverse brakes";
}

TEST_F(HoverVehicleTest, TheFollowCameraSitsBehindAndAboveItsVehicle) {
    GameObject* cameraObject = runtime.CreateObject("HoverBoardCamera");
    // Inactive while it is set up, the camera wakes with its target known. The position is read
    // right after the switch, with no frame between, so it must take its place on waking and not
    // ease towards it.
    cameraObject->SetActive(false);
    auto* follow = cameraObject->AddComponent<VehicleFollowCamera>();
    follow->target = board;
    cameraObject->SetActive(true);
    const Vector3 c = cameraObject->transform()->position();
    EXPECT_NEAR(c.z, at().z - follow->distance, 1e-3f);
    EXPECT_NEAR(c.y, at().y + follow->height, 1e-3f);
    EXPECT_GT(cameraObject->transform()->forward().z, 0.9f) << "looking at the vehicle";

    hover->canControl = true;
    forward->pressed = true;
    Frames(150);
    const Vector3 now = cameraObject->transform()->position();
    // Moving, the camera may lag or swing a little, so this asks for no more than half the set
    // distance behind the vehicle.
    EXPECT_LT(now.z, at().z - follow->distance * 0.5f);
    EXPECT_GT(now.z, c.z + 3.0f) << "it follows";
}

TEST_F(HoverVehicleTest, ACruisingBikeRidesOnByItselfAndItsReverseButtonBrakesAndBacks) {
    hover->canControl = true;
    hover->cruiseThrottle = 1.0f;
    hover->cruising = true;
    Frames(100);
    EXPECT_FLOAT_EQ(hover->throttle(), 1.0f) << "no button held, yet it rides on";
    EXPECT_GT(at().z, 5.0f);
    EXPECT_GT(hover->forwardSpeed(), 5.0f);

    // Holding reverse first stops it, then backs it up.
    reverse->pressed = true;
    // Cruising is still on here: the reverse button has to win over the cruise throttle, or the
    // speed would never fall below zero.
    ASSERT_TRUE(RunUntil([&] { return hover->forwardSpeed() < 0.0f; }, 10.0f));
    EXPECT_FLOAT_EQ(hover->throttle(), -1.0f);

    // Off the seat it no longer rides on, and the forward button alone drives as before.
    reverse->pressed = false;
    hover->cruising = false;
    // These 0.4 s outlast the third of a second that a button's value takes to run down, so the
    // throttle can reach exactly zero.
    Frames(20);
    EXPECT_FLOAT_EQ(hover->throttle(), 0.0f);
    forward->pressed = true;
    Frames(20);
    EXPECT_FLOAT_EQ(hover->throttle(), 1.0f);
}

TEST_F(HoverVehicleTest, ItBrakesWhenLetGoAndBacksUpSlowerThanItGoesForward) {
    hover->canControl = true;
    hover->brake = 8.0f;
    hover->maxSpeed = 20.0f;
    hover->reverseSpeedFactor = 0.4f;
    // Without drag the board would coast on, so the stop below can be credited to the brake. From
    // 15 m/s, 8 m/s^2 takes about 1.9 s, plus the time the button's value needs to run down.
    body->drag = 0.0f;
    Frames(50);
    forward->pressed = true;
    ASSERT_TRUE(RunUntil([&] { return hover->forwardSpeed() > 15.0f; }, 10.0f));
    forward->pressed = false;
    // The button's value runs down in a third of a second; from then on 8 m/s^2 stops it
    // within about two and a half seconds instead of coasting on.
    EXPECT_TRUE(RunUntil([&] { return std::fabs(body->velocity().z) < 0.1f; }, 3.2f));

    reverse->pressed = true;
    Frames(300);
    // The top speed of 20 times the factor 0.4 gives 8, negative because it goes backwards.
    EXPECT_NEAR(hover->forwardSpeed(), -8.0f, 0.6f) << "40 % of the top speed";
}

TEST_F(HoverVehicleTest, OverWaterItGlidesOnTheSurfaceInsteadOfSinking) {
    // A harbour past the edge of the ground: a water trigger with its surface at -1.6.
    runtime.BeginBuild();
    GameObject* water = runtime.CreateObject("Water");
    water->layer = 4;
    // The volume is 10 high, so its top is at -6.6 + 5 = -1.6. Its 60 of depth around z = 80 start
    // at 50, just where the ground ends, so the board has nothing but water under it.
    water->transform()->SetPosition({0, -6.6f, 80});
    auto* volume = water->AddComponent<BoxCollider>();
    volume->size = {100, 10, 60};
    volume->isTrigger = true;
    runtime.EndBuild();
    // The mask has to name the layer the water object was put on, here 4; the two are set
    // separately and must agree.
    hover->waterMask = LayerMask::Layer(4);
    hover->waterHoverHeight = 2.0f;
    board->transform()->SetPosition({0, 3, 80});
    Frames(250);
    EXPECT_TRUE(hover->isHovering());
    EXPECT_NEAR(at().y, -1.6f + 2.0f, 0.15f);

    // Without the water layer it falls through.
    hover->waterMask = LayerMask::Nothing();
    Frames(100);
    // Well below the surface at -1.6: the trigger does not carry the board by contact, so with the
    // mask empty nothing holds it up.
    EXPECT_LT(at().y, -5.0f);
}

TEST_F(HoverVehicleTest, ABodyPutDownTiltedOrOnItsBackStandsUpright) {
    // The first pose rolls the board almost onto its back, the second pitches it steeply while
    // turned to the side.
    for (const Vector3 euler : {Vector3{0, 30, 170}, Vector3{60, -45, 0}}) {
        board->transform()->SetEulerAngles(euler);
        // Two frames are 0.04 s, so the board has to be set upright almost at once. An up.y above
        // 0.999 allows a tilt of less than 3 degrees.
        Frames(2);
        EXPECT_GT(board->transform()->up().y, 0.999f) << euler.x << "," << euler.z;
        const Vector3 f = board->transform()->forward();
        EXPECT_NEAR(f.y, 0.0f, 1e-3f);
    }
}

TEST_F(HoverVehicleTest, AWallBehindTheVehiclePullsItsCameraInAndItEasesBackOut) {
    GameObject* cameraObject = runtime.CreateObject("HoverBoardCamera");
    cameraObject->SetActive(false);
    auto* follow = cameraObject->AddComponent<VehicleFollowCamera>();
    follow->target = board;
    Box("Wall", {0, 2, -3}, {10, 4, 0.5f});  // its face towards the board at z = -2.75
    // The board settles while the camera is still off, so the camera starts from the final height
    // and its first frame already meets the wall.
    Frames(100);
    cameraObject->SetActive(true);
    Frames(1);
    EXPECT_GT(cameraObject->transform()->position().z, -2.75f) << "in front of the wall";
    EXPECT_LT(follow->currentDistance(), 3.0f);

    // Driven away from the wall, the camera backs out to its full distance.
    hover->canControl = true;
    forward->pressed = true;
    Frames(150);
    // The current distance runs along the slope from the look point to the camera, so the full
    // value is the hypotenuse of the distance behind and the height above the look point. With 4
    // behind and 3 above it would be 5.
    const float full =
        std::sqrt(follow->distance * follow->distance +
                  (follow->height - follow->lookHeight) * (follow->height - follow->lookHeight));
    EXPECT_NEAR(follow->currentDistance(), full, 0.05f);
}

TEST_F(HoverVehicleTest, AtSpeedTheCameraWidensShowsItsStreaksAndFallsBackALittle) {
    hover->maxSpeed = 12.0f;  // top speed well within the ground
    GameObject* cameraObject = runtime.CreateObject("HoverBoardCamera");
    cameraObject->SetActive(false);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    auto* follow = cameraObject->AddComponent<VehicleFollowCamera>();
    follow->target = board;
    follow->followDamping = 8.0f;
    // Matching the vehicle's own top speed lets the widening reach nearly its full 10 degrees in
    // this test, from 60 towards 70.
    follow->topSpeed = hover->maxSpeed;
    follow->speedFov = 10.0f;
    GameObject* streaks = runtime.CreateObject("SpeedEffect", cameraObject->transform());
    streaks->SetActive(false);
    follow->speedEffect = streaks;
    Frames(50);
    cameraObject->SetActive(true);
    Frames(1);
    // At rest the field of view must keep the value set on the camera, which is the base the
    // widening is added to.
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.01f);

    hover->canControl = true;
    forward->pressed = true;
    ASSERT_TRUE(RunUntil([&] { return body->velocity().z > hover->maxSpeed * 0.95f; }, 10.0f));
    // The camera eases towards its wide view, so it gets 1.2 s at speed before the check; 68 is 80
    // % of the way from 60 to 70.
    Frames(60);
    EXPECT_GT(camera->fieldOfView, 68.0f);
    EXPECT_TRUE(streaks->activeSelf());
    const float behind = at().z - cameraObject->transform()->position().z;
    EXPECT_GT(behind, follow->distance + 1.0f) << "the look point trails the vehicle";

    forward->pressed = false;
    reverse->pressed = true;
    // Reverse is let go just before the board stops; held longer it would back up and gain speed
    // again.
    ASSERT_TRUE(RunUntil([&] { return body->velocity().z < 0.5f; }, 10.0f));
    reverse->pressed = false;
    Frames(120);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.5f);
    EXPECT_FALSE(streaks->activeSelf());
}

}  // namespace
}  // namespace engine::test

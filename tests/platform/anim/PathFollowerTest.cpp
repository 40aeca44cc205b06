/*
 * Sends an object along a list of points with PathFollower and checks its place, its heading and
 * the calls made at the end. The follower and the Arrival component sit on one route object, while
 * the camera it usually carries is a separate one. A test fills in the points and settings first,
 * then calls Play, which puts the object on the first point, and steps the runtime. Pacing comes
 * from the times on the points, from a speed or from a total duration.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/PathFollower.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;

class Arrival : public Component {
public:
    // Binding the name lets a follower with endOperation set to "Arrived" reach this method.
    Arrival() { Bind("Arrived", &Arrival::Arrived); }
    void Arrived() { ++calls; }
    int calls = 0;
};

class PathFollowerTest : public ::testing::Test {
protected:
    PathFollowerTest() {
        GameObject* route = runtime.CreateObject("CameraPath");
        follower = route->AddComponent<PathFollower>();
        arrival = route->AddComponent<Arrival>();
        camera = runtime.CreateObject("Camera");
    }

    void Run(float seconds) { testing::RunSeconds(runtime, seconds, kStep); }
    Vector3 At() const { return camera->transform()->position(); }

    Runtime runtime;
    PathFollower* follower = nullptr;
    Arrival* arrival = nullptr;
    GameObject* camera = nullptr;
};

TEST_F(PathFollowerTest, ARecordedFlightPassesEachPointAtItsTimeAndCallsTheEndOnce) {
    follower->points = {{{0, 10, 0}, Quaternion::Euler(0, 0, 0), 0.0f},
                        {{10, 10, 0}, Quaternion::Euler(0, 90, 0), 1.0f},
                        {{10, 10, 10}, Quaternion::Euler(30, 90, 0), 3.0f},
                        {{0, 5, 10}, Quaternion::Euler(30, 180, 0), 4.0f}};
    // The end is announced two ways, by operation name and by callback, and each must happen once.
    follower->endOperation = "Arrived";
    int ends = 0;
    follower->onEnd = [&ends] { ++ends; };
    follower->Play(camera);
    EXPECT_EQ(At(), Vector3(0, 10, 0));
    // Without a speed or duration set, the last point's time gives the length of the pass.
    EXPECT_FLOAT_EQ(follower->passDuration(), 4.0f);

    Run(1.0f);
    EXPECT_LT((At() - Vector3(10, 10, 0)).magnitude(), 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(camera->transform()->rotation(), Quaternion::Euler(0, 90, 0)),
                0.0f, 0.05f);
    // Two seconds in is the middle of the leg from 1 to 3, so z is half of 10 and the pitch half
    // of 30.
    Run(1.0f);
    // Half way along the second leg in time; a smooth route bows out past the straight line.
    EXPECT_NEAR(At().z, 5.0f, 0.3f);
    EXPECT_GT(At().x, 10.0f);
    EXPECT_NEAR(Quaternion::Angle(camera->transform()->rotation(), Quaternion::Euler(15, 90, 0)),
                0.0f, 0.5f);
    EXPECT_TRUE(follower->playing());
    EXPECT_EQ(ends, 0);

    // The clock would stand at 4.5, half a second past the end, so a repeated end call would have
    // been counted.
    Run(2.5f);
    EXPECT_EQ(At(), Vector3(0, 5, 10)) << "stands on the last point";
    EXPECT_FALSE(follower->playing());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(arrival->calls, 1);
}

TEST_F(PathFollowerTest, SpeedPacesTheRouteEvenlyAlongItsLength) {
    follower->points = {{{0, 0, 0}}, {{3, 0, 0}}, {{3, 0, 9}}};
    follower->speed = 6.0f;
    follower->smooth = false;
    follower->facing = PathFacing::Travel;
    follower->Play(camera);
    // The legs are 3 and 9 long, 12 in all, and at 6 units a second that takes 2 s.
    EXPECT_NEAR(follower->passDuration(), 2.0f, 1e-4f);
    Vector3 last = At();
    for (int frame = 0; frame < 100; ++frame) {
        runtime.Frame(kStep);
        const float moved = (At() - last).magnitude();
        last = At();
        // At 0.12 units a step the corner at 3 is reached after 25 steps, which is frame 24
        // counted from 0. Rounding may put the turn in that step or the next, so both are left
        // out.
        if (frame != 24 && frame != 25) {  // a step round the corner is shorter
            ASSERT_NEAR(moved, 6.0f * kStep, 1e-3f) << frame;
        }
        if (frame == 10) {
            EXPECT_NEAR(Quaternion::Angle(camera->transform()->rotation(),
                                          Quaternion::LookRotation(Vector3::right())),
                        0.0f, 0.1f);
        }
    }
    // A hundred frames make exactly 2 s, so one more makes sure that rounding does not leave the
    // follower just short of the end.
    runtime.Frame(kStep);
    EXPECT_FALSE(follower->playing());
    EXPECT_EQ(At(), Vector3(3, 0, 9));
    EXPECT_NEAR(Quaternion::Angle(camera->transform()->rotation(), Quaternion::identity()), 0.0f,
                0.1f)
        << "facing the last leg's way";
}

TEST_F(PathFollowerTest, ALoopingRingRunsRoundWithoutEnding) {
    // A square ring closed on its first point: a helicopter's patrol.
    follower->points = {{{0, 20, 0}}, {{20, 20, 0}}, {{20, 20, 20}}, {{0, 20, 20}}, {{0, 20, 0}}};
    // The ring is 80 units round, so each side of 20 takes 2 s.
    follower->duration = 8.0f;
    follower->loop = true;
    follower->facing = PathFacing::Travel;
    follower->endOperation = "Arrived";
    follower->Play(camera);
    Run(8.0f);
    EXPECT_LT((At() - Vector3(0, 20, 0)).magnitude(), 0.05f);
    // A quarter of the next round ends on the second point, which shows that the loop carried on
    // from the start.
    Run(2.0f);
    EXPECT_LT((At() - Vector3(20, 20, 0)).magnitude(), 0.05f);
    // Round the corner the heading turns smoothly: at the corner it points along the
    // diagonal, half way between the two legs.
    const Vector3 heading = camera->transform()->forward();
    // The legs meeting here run along +x and +z, so equal parts of both make the diagonal.
    EXPECT_NEAR(heading.x, heading.z, 0.05f);
    EXPECT_TRUE(follower->playing());
    EXPECT_EQ(arrival->calls, 0);
}

TEST_F(PathFollowerTest, TimesThatDoNotRiseAreReportedAndSpacedEvenly) {
    LogCapture log;
    // The last two times are equal, which breaks the rule that they must rise. The point is named
    // by its index counted from 0, so the third is "point 2".
    follower->points = {{{0, 0, 0}, {}, 0.0f}, {{10, 0, 0}, {}, 2.0f}, {{20, 0, 0}, {}, 2.0f}};
    follower->duration = 4.0f;
    follower->smooth = false;
    follower->Play();  // no object given: it carries its own
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("point 2"), std::string::npos) << log.lines[0];
    // Spread evenly, 20 units over 4 s make 5 in the first second.
    Run(1.0f);
    EXPECT_NEAR(follower->transform()->position().x, 5.0f, 1e-3f);

    // A route of one point puts the object there and ends; none does nothing.
    follower->points = {{{1, 2, 3}}};
    follower->Play(camera);
    EXPECT_EQ(At(), Vector3(1, 2, 3));
    // The object is placed by Play itself, but the route counts as finished only after a frame,
    // whereas an empty route never starts playing.
    runtime.Frame(kStep);
    EXPECT_FALSE(follower->playing());
    follower->points.clear();
    follower->Play(camera);
    EXPECT_FALSE(follower->playing());
}

TEST_F(PathFollowerTest, ItStopsWhenWhatItCarriesIsDestroyed) {
    follower->points = {{{0, 0, 0}}, {{10, 0, 0}}};
    follower->Play(camera);
    // The camera is not the follower's own object, so it can disappear in the middle of a route
    // while the follower lives on and has to notice.
    runtime.Destroy(camera);
    Run(0.1f);
    EXPECT_FALSE(follower->playing());
    EXPECT_EQ(arrival->calls, 0);
}

}  // namespace
}  // namespace engine

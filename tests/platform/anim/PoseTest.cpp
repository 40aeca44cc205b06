#include <gtest/gtest.h>

#include "platform/anim/Pose.h"
#include "platform/runtime/Quaternion.h"

namespace engine {
namespace {

::testing::AssertionResult SameTurn(const Quaternion& a, const Quaternion& b) {
    if (a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") against (" << b.x
           << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

// The pose writes its turns out by hand; they must be the runtime's Euler turns exactly (not
// merely close), or the same angles would pose a figure a little differently here.
TEST(Pose, TurnsAreTheEulerTurnsExactly) {
    const float angles[] = {0.0f,   -0.0f, 1e-30f, -3e-8f, 2.0f,    -7.0f,  24.5f,
                            -88.0f, 90.0f, 135.0f, 180.0f, -270.0f, 359.9f, 725.0f};
    for (float x : angles) {
        for (float y : angles) {
            for (float z : angles) {
                ASSERT_TRUE(SameTurn(Pose::Turning(x, y, z), Quaternion::Euler(x, y, z)))
                    << x << " " << y << " " << z;
            }
        }
    }

    Pose pose;
    pose.Resize(2);
    pose.Turn(1, 30.0f, 0.0f, -12.0f);
    pose.AddTurn(1, 0.0f, 45.0f, 0.0f);
    EXPECT_TRUE(SameTurn(pose[1].rotation, Quaternion::Euler(30.0f, 0.0f, -12.0f) *
                                               Quaternion::Euler(0.0f, 45.0f, 0.0f)));
    EXPECT_EQ(pose[0].rotation, Quaternion::identity()) << "a joint left alone stays at rest";
}

}  // namespace
}  // namespace engine

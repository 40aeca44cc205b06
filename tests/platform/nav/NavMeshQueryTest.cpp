/*
 * Checks path finding and position sampling on a floor with a wall across its middle. No test
 * calls Build: sources are added or removed, and the next query already has to answer for the
 * changed set. Paths are judged by what they must satisfy, such as their end points, total length
 * and where they pass the wall, rather than by a fixed list of corners. The expected numbers
 * follow from the fixture's floor and wall sizes, so changing those means working them out again.
 */
#include <algorithm>
#include <cmath>

#include "NavTestScene.h"

namespace engine::test {
namespace {

using NavMeshQueryTest = NavTestScene;

// Adds up the legs between neighbouring corners. Starting at index 1 makes an empty list or a lone
// corner give 0.
float Length(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += Vector3::Distance(corners[i - 1], corners[i]);
    }
    return length;
}

// Where segment a-b crosses the plane x = 0, if it does.
bool CrossesWallPlane(const Vector3& a, const Vector3& b, float& z) {
    // A point exactly at x = 0 counts as the positive side. Passing this test means the two x
    // values differ, so the division below cannot be by zero; on false, z is left as it was.
    if ((a.x < 0.0f) == (b.x < 0.0f)) {
        return false;
    }
    // The share of the way from a to b at which x reaches 0. From x = -2 to x = 6 it is 2 / 8 =
    // 0.25, so z is taken a quarter of the way along.
    const float t = -a.x / (b.x - a.x);
    z = a.z + (b.z - a.z) * t;
    return true;
}

TEST_F(NavMeshQueryTest, PathStartsAndEndsAtTheQueryPointsAndGoesAroundTheWall) {
    const Vector3 from{-8.0f, 0.0f, 1.0f};
    const Vector3 to{8.0f, 0.0f, -1.0f};
    std::vector<Vector3> corners;
    NavMeshPathStatus status;
    ASSERT_TRUE(navMesh->CalculatePath(from, to, corners, &status));
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);

    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(corners.front().x, from.x, 1e-3f);
    EXPECT_NEAR(corners.front().z, from.z, 1e-3f);
    EXPECT_NEAR(corners.back().x, to.x, 1e-3f);
    EXPECT_NEAR(corners.back().z, to.z, 1e-3f);
    for (const Vector3& c : corners) {
        EXPECT_NEAR(c.y, 0.0f, 0.05f) << "corners lie on the floor";
    }
    // Every leg that passes the wall's plane does so beyond its end, with the agent's room.
    int crossings = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        float z = 0.0f;
        if (CrossesWallPlane(corners[i - 1], corners[i], z)) {
            ++crossings;
            EXPECT_GT(std::abs(z), kWallHalfZ + 0.1f);
        }
    }
    // One crossing means the path changes sides once and does not weave back through the plane.
    EXPECT_EQ(crossings, 1);
    // Around the end of the wall: not much longer than the two legs via the wall's corner.
    const float viaCorner =
        Vector3::Distance(from, {0.0f, 0.0f, 5.5f}) + Vector3::Distance({0.0f, 0.0f, 5.5f}, to);
    // Each leg via (0, 0, 5.5) is sqrt(64 + 20.25) = 9.18 or sqrt(64 + 42.25) = 10.31, so the
    // limit is about 20.5. The query points mirror each other through the origin, so a route round
    // the lower end is just as long and passes too.
    EXPECT_LT(Length(corners), viaCorner + 1.0f);
}

TEST_F(NavMeshQueryTest, QueryPointsAboveTheFloorAreProjectedOntoIt) {
    std::vector<Vector3> corners;
    ASSERT_TRUE(navMesh->CalculatePath({-8.0f, 1.2f, -8.0f}, {-6.0f, 0.9f, -8.0f}, corners));
    ASSERT_EQ(corners.size(), 2u) << "open floor: a straight path";
    EXPECT_NEAR(corners.front().y, 0.0f, 0.05f);
    EXPECT_NEAR(corners.back().x, -6.0f, 1e-3f);
}

TEST_F(NavMeshQueryTest, PointsOffTheMeshGiveNoPath) {
    // The output starts with a stale corner and the status with PathComplete, so the checks below
    // hold only if the failed query clears the one and overwrites the other.
    std::vector<Vector3> corners{{1.0f, 2.0f, 3.0f}};
    NavMeshPathStatus status = NavMeshPathStatus::PathComplete;
    EXPECT_FALSE(
        navMesh->CalculatePath({-8.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f}, corners, &status));
    EXPECT_TRUE(corners.empty());
    EXPECT_EQ(status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshQueryTest, AGoalInsideAClosedRingGivesAPartialPathToItsEdge) {
    // A closed ring of walls around (5.5, 0, 5.5): the floor inside is an island.
    for (const auto& [c, s] : {std::pair{Vector3{5.5f, 1.0f, 2.0f}, Vector3{7.6f, 2.0f, 0.6f}},
                               std::pair{Vector3{5.5f, 1.0f, 9.0f}, Vector3{7.6f, 2.0f, 0.6f}},
                               std::pair{Vector3{2.0f, 1.0f, 5.5f}, Vector3{0.6f, 2.0f, 7.6f}},
                               std::pair{Vector3{9.0f, 1.0f, 5.5f}, Vector3{0.6f, 2.0f, 7.6f}}}) {
        // The walls overlap at the corners: the first covers x 1.7 to 9.3 and z 1.7 to 2.3, the
        // third x 1.7 to 2.3 and z 1.7 to 9.3. A gap there would turn the partial path into a
        // complete one.
        navMesh->AddBox(c, s, NavMeshArea::NotWalkable);
    }
    std::vector<Vector3> corners;
    NavMeshPathStatus status;
    ASSERT_TRUE(navMesh->CalculatePath({-8.0f, 0.0f, -8.0f}, {5.5f, 0.0f, 5.5f}, corners, &status));
    EXPECT_EQ(status, NavMeshPathStatus::PathPartial);
    // The ring's inner faces are 3.2 from the goal, so a path that ends outside the ring clears
    // this bound easily.
    EXPECT_GT(Vector3::Distance(corners.back(), {5.5f, 0.0f, 5.5f}), 2.0f);
    NavMeshHit inside;
    EXPECT_TRUE(navMesh->SamplePosition({5.5f, 0.0f, 5.5f}, inside, 0.5f))
        << "the island is meshed";
}

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinReach) {
    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
    };
    const Case cases[] = {
        {{3.0f, 0.0f, 3.0f}, 0.5f, true},    // on the floor
        {{3.0f, 1.0f, 3.0f}, 1.5f, true},    // above it, in reach
        {{3.0f, 1.0f, 3.0f}, 0.5f, false},   // above it, out of reach
        {{0.0f, 0.0f, 0.0f}, 0.5f, false},   // inside the wall
        {{30.0f, 0.0f, 0.0f}, 5.0f, false},  // beyond the floor
        {{3.0f, 0.0f, 3.0f}, -1.0f, false},  // no reach at all
    };
    // For the point inside the wall the nearest face is 0.5 away and the agent's room comes on
    // top, so a reach of 0.5 falls short. The point at x = 30 is 20 from the floor's edge with a
    // reach of 5.
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(navMesh->SamplePosition(c.point, hit, c.maxDistance), c.found)
            << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.maxDistance;
        // The flag in the result has to agree with the return value on failure as well.
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_NEAR(hit.position.x, c.point.x, 1e-3f);
            EXPECT_NEAR(hit.position.y, 0.0f, 0.05f);
            EXPECT_LE(hit.distance, c.maxDistance);
        }
    }
}

TEST_F(NavMeshQueryTest, BadGeometryIsRefusedAndLogged) {
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Index 3 is out of range for three vertices, and the next call's two indices do not make a
    // triangle. A refused source gets id 0.
    EXPECT_EQ(navMesh->AddTriangles(vertices, std::vector<int>{0, 1, 3}), 0u);
    EXPECT_EQ(navMesh->AddTriangles(vertices, std::vector<int>{0, 1}), 0u);
    const std::vector<Vector3> bad{{0, 0, 0}, {1, 0, 0}, {0, NAN, 1}};
    EXPECT_EQ(navMesh->AddTriangles(bad, std::vector<int>{0, 1, 2}), 0u);
    EXPECT_EQ(navMesh->AddBox({}, {1.0f, -1.0f, 1.0f}), 0u);
    EXPECT_TRUE(Logged(LogLevel::Warning, "NAV: geometry refused"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "NAV: box refused"));
    // The mesh from the good geometry is unharmed.
    NavMeshHit hit;
    EXPECT_TRUE(navMesh->SamplePosition({3.0f, 0.0f, 3.0f}, hit, 0.5f));
}

TEST_F(NavMeshQueryTest, AnObstacleThinnerThanACellStillBlocks) {
    // A fence 0.1 m thick from the floor's edge to the wall, sealing the way round its upper
    // end: the path must go round the lower end.
    navMesh->AddBox({0.0f, 1.0f, 7.5f}, {0.1f, 2.0f, 5.0f}, NavMeshArea::NotWalkable);
    std::vector<Vector3> corners;
    ASSERT_TRUE(navMesh->CalculatePath({-8.0f, 0.0f, 8.0f}, {8.0f, 0.0f, 8.0f}, corners));
    // Both query points lie at z = 8, so a value below -5 can come only from corners of the detour
    // round the lower end.
    float lowest = 0.0f;
    for (const Vector3& c : corners) {
        lowest = std::min(lowest, c.z);
    }
    EXPECT_LT(lowest, -kWallHalfZ);
}

TEST_F(NavMeshQueryTest, RemovingTheWallOpensTheStraightPath) {
    const NavMeshSourceId gate =
        navMesh->AddBox({-8.0f, 1.0f, -8.0f}, {1.0f, 2.0f, 1.0f}, NavMeshArea::NotWalkable);
    ASSERT_NE(gate, 0u);
    NavMeshHit hit;
    // The box reaches 0.5 to each side of the sampled point, so no floor lies within 0.2 of it.
    EXPECT_FALSE(navMesh->SamplePosition({-8.0f, 0.0f, -8.0f}, hit, 0.2f));
    navMesh->RemoveSource(gate);
    // The mesh is still out of date here, so the sample that follows has to bring it up to date
    // itself.
    EXPECT_TRUE(navMesh->needsBuild());
    EXPECT_TRUE(navMesh->SamplePosition({-8.0f, 0.0f, -8.0f}, hit, 0.2f));
}

}  // namespace
}  // namespace engine::test

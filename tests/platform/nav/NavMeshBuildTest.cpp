#include <string>

#include "NavTestScene.h"
#include "platform/nav/NavMeshSource.h"

namespace engine::test {
namespace {

using NavMeshBuildTest = NavTestScene;

TEST_F(NavMeshBuildTest, SceneSourcesBuildTheMeshOnTheNextFrameAndLeaveWithTheirObjects) {
    navMesh->ClearSources();
    navMesh->Build();
    EXPECT_FALSE(navMesh->isBuilt());

    GameObject* ground = runtime.CreateObject("Ground");
    auto* floor = ground->AddComponent<NavMeshSource>();
    floor->center = {0.0f, -0.05f, 0.0f};
    floor->size = {30.0f, 0.1f, 30.0f};  // fields set after adding still count
    GameObject* building = runtime.CreateObject("Building");
    building->transform()->SetPosition({5.0f, 0.0f, 5.0f});
    building->transform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
    auto* block = building->AddComponent<NavMeshSource>();
    block->area = NavMeshArea::NotWalkable;
    block->center = {0.0f, 5.0f, 0.0f};
    block->size = {4.0f, 10.0f, 4.0f};
    EXPECT_TRUE(navMesh->needsBuild());

    runtime.Frame(kFrame);
    ASSERT_TRUE(navMesh->isBuilt());
    EXPECT_FALSE(navMesh->needsBuild());
    NavMeshHit hit;
    EXPECT_TRUE(navMesh->SamplePosition({-5.0f, 0.0f, -5.0f}, hit, 0.3f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.05f) << "the box's top is the floor";
    EXPECT_FALSE(navMesh->SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.3f)) << "under the building";
    // The footprint is turned by 45 degrees: a point past the square's side but inside the
    // diamond is carved, a point inside the square's corner but outside the diamond is not.
    EXPECT_FALSE(navMesh->SamplePosition({5.0f, 0.0f, 7.6f}, hit, 0.1f));
    EXPECT_TRUE(navMesh->SamplePosition({7.6f, 0.0f, 7.6f}, hit, 0.1f));

    runtime.Destroy(building);
    runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    EXPECT_TRUE(navMesh->SamplePosition({5.0f, 0.0f, 5.0f}, hit, 0.3f));
    runtime.Destroy(ground);
    runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    EXPECT_FALSE(navMesh->isBuilt());
}

// A synthetic city: a 1 km square of ground, blocks of buildings on a 50 m grid with 12 m
// streets between them, as many as a city scene has.
TEST_F(NavMeshBuildTest, ACityOfAKilometreSquareBuildsAndRoutesAcrossIt) {
    navMesh->ClearSources();
    navMesh->AddGround(-500.0f, -500.0f, 500.0f, 500.0f);
    int blocks = 0;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            const float x = -475.0f + 50.0f * static_cast<float>(i);
            const float z = -475.0f + 50.0f * static_cast<float>(j);
            const float height = 10.0f + static_cast<float>((i * 7 + j * 3) % 5) * 8.0f;
            navMesh->AddBox({x, height * 0.5f, z}, {38.0f, height, 38.0f},
                            NavMeshArea::NotWalkable);
            ++blocks;
        }
    }
    ASSERT_TRUE(navMesh->Build());
    const NavMeshBuildStats& stats = navMesh->lastBuild();
    std::printf("city of %d blocks: %d tiles (%dx%d), %d polygons, %.1f ms on %d threads\n", blocks,
                stats.tiles, stats.tilesX, stats.tilesZ, stats.polygons, stats.milliseconds,
                stats.threads);
    RecordProperty("build_ms", std::to_string(stats.milliseconds));

    // Corner to corner along the streets, never through a block.
    std::vector<Vector3> corners;
    NavMeshPathStatus status;
    ASSERT_TRUE(
        navMesh->CalculatePath({-497.0f, 0.0f, -497.0f}, {497.0f, 0.0f, 497.0f}, corners, &status));
    EXPECT_EQ(status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(corners.back().x, 497.0f, 1e-2f);
    for (const Vector3& c : corners) {
        const float u = std::fmod(c.x + 500.0f, 50.0f);
        const float v = std::fmod(c.z + 500.0f, 50.0f);
        EXPECT_FALSE(u > 6.0f && u < 44.0f && v > 6.0f && v < 44.0f)
            << "corner inside a block at " << c.x << "," << c.z;
    }
}

}  // namespace
}  // namespace engine::test

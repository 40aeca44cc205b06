/*
 * Checks the route line on a small navigation mesh built in code: the vehicle and the destination
 * stand on either side of a wall, and the component finds a path between them on each physics step
 * and puts its corners into the line renderer. A test calls Build first, steps frames, and then
 * reads the line's points. Build is kept apart from the fixture's construction because the floor
 * height differs between tests.
 */
#include <gtest/gtest.h>

#include "hero/DrawLineRenderer.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// A 40 x 40 floor at `floor` with a wall across the middle (x in [-1, 1], z in [-8, 8]), the
// vehicle west of it and the destination east: the route has to go round the wall.
class RouteLineTest : public ::testing::Test {
protected:
    void Build(float floor) {
        mesh = &runtime.AddService<engine::NavMesh>();
        mesh->AddGround(-20, -20, 20, 20, floor);
        mesh->AddBox({0, floor + 1.5f, 0}, {2, 3, 16}, engine::NavMeshArea::NotWalkable);
        // The mesh is made from what has been added so far, so the ground and the wall have to
        // come before this call.
        mesh->Build();
        vehicle = runtime.CreateObject("HoverCar");
        vehicle->transform()->SetPosition({-10, floor, 0});
        destination = runtime.CreateObject("Destination");
        destination->transform()->SetPosition({10, floor, 0});
        GameObject* o = runtime.CreateObject("RouteLine");
        line = o->AddComponent<engine::LineRenderer>();
        route = o->AddComponent<DrawLineRenderer>();
        route->line = line;
        route->doCreatePath = true;
        route->characterObj = vehicle;
        route->destinationGameObject = destination;
    }
    // The static pointer would otherwise outlast the runtime that owns the component and dangle
    // into the next test.
    ~RouteLineTest() override { DrawLineRenderer::instance = nullptr; }
    void Frames(int n) { engine::testing::RunFrameSteps(runtime, n, 0.02f); }

    engine::Runtime runtime;
    engine::NavMesh* mesh = nullptr;
    GameObject* vehicle = nullptr;
    GameObject* destination = nullptr;
    engine::LineRenderer* line = nullptr;
    DrawLineRenderer* route = nullptr;
};

TEST_F(RouteLineTest, TheRouteGoesRoundTheWallAndIsDrawnJustAboveTheStreet) {
    Build(0.0f);
    Frames(1);
    ASSERT_GE(line->positionCount(), 3) << "start, a turn round the wall, end";
    EXPECT_EQ(route, DrawLineRenderer::instance);
    EXPECT_NEAR(line->GetPosition(0).x, -10.0f, 0.5f);
    EXPECT_NEAR(line->GetPosition(line->positionCount() - 1).x, 10.0f, 0.5f);
    bool roundTheWall = false;
    for (int i = 0; i < line->positionCount(); ++i) {
        const Vector3 p = line->GetPosition(i);
        EXPECT_FLOAT_EQ(p.y, route->Difference) << "corner " << i << " lies low";
        // The wall ends at z = -8 and z = 8 and both ways round are equally long, so a corner on
        // either side counts.
        roundTheWall = roundTheWall || std::abs(p.z) >= 8.0f;
    }
    EXPECT_TRUE(roundTheWall);
    EXPECT_EQ(route->DestinationPos, destination->transform()->position());
}

TEST_F(RouteLineTest, CornersAboveStreetLevelKeepTheirHeight) {
    Build(3.0f);
    Frames(1);
    ASSERT_GE(line->positionCount(), 2);
    for (int i = 0; i < line->positionCount(); ++i) {
        // On a floor at 0 the corners are set to Difference; here they have to stay near the
        // floor's own height of 3.
        EXPECT_NEAR(line->GetPosition(i).y, 3.0f, 0.3f) << "corner " << i;
    }
}

TEST_F(RouteLineTest, TheLineFollowsTheVehicleUntilDrawingIsSwitchedOffAndIsEmptyWithoutARoute) {
    Build(0.0f);
    Frames(1);
    vehicle->transform()->SetPosition({-10, 0, 12});
    Frames(1);
    EXPECT_NEAR(line->GetPosition(0).z, 12.0f, 0.5f) << "drawn again every physics step";

    route->doCreatePath = false;
    // A redraw would put the first point near z = -12, so finding it still at 12 shows that the
    // old line was left alone.
    vehicle->transform()->SetPosition({-10, 0, -12});
    Frames(3);
    EXPECT_NEAR(line->GetPosition(0).z, 12.0f, 0.5f) << "the last route stays on screen";

    route->doCreatePath = true;
    // The ground ends at x = 20, so there is no route to this point. Unlike switching off, that
    // empties the line.
    destination->transform()->SetPosition({500, 0, 0});  // nowhere on the mesh
    Frames(1);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RouteLineTest, SetDestinationTakesTheChosenCandidate) {
    Build(0.0f);
    GameObject* a = runtime.CreateObject("A");
    GameObject* b = runtime.CreateObject("B");
    route->objsToFollows = {a, b};
    route->targetIndex = 1;
    route->SetDestination();
    EXPECT_EQ(route->destinationGameObject.get(), b);
    // With two candidates only 0 and 1 are valid; any other index has to leave the destination as
    // it was.
    route->targetIndex = 5;  // no such candidate: kept
    route->SetDestination();
    EXPECT_EQ(route->destinationGameObject.get(), b);
}

}  // namespace
}  // namespace game

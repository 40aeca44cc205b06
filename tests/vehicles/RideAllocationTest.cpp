#include <gtest/gtest.h>

#include "freezing/CarIce.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"
#include "tests/support/CountingAllocator.h"
#include "tests/vehicles/RiderFixture.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverBoardPlayer.h"

// The executable links the counting operator new, so a test can require a stretch of frames
// to allocate nothing.

namespace game::test {
namespace {

using content::HoverKind;
using engine::Vector3;

struct RideAllocationTest : RiderTest {};

// Riding, leaning, steering, the hover spring, the follow camera and the frost beam on a car
// in front: steady frames allocate nothing.
TEST_F(RideAllocationTest, SteadyRidingFramesAllocateNothing) {
    engine::GameObject* board = Park(HoverKind::Board, {-20, 0, -40});
    HoverBoardPlayer* boardRider = BoardRider();
    board->transform()->GetChild(0)->gameObject()->SetActive(true);  // its camera
    boardRider->DriveHoverBoard();
    ASSERT_TRUE(RunUntil([&] { return boardRider->IsInDrivingPosition; }, 3.0f));

    Park(HoverKind::Bike, {20, 0, -40});
    HoverBikePlayer* bikeRider = BikeRider();
    bikeRider->DriveHoverBike();
    ASSERT_TRUE(RunUntil([&] { return bikeRider->IsInDrivingPosition; }, 3.0f));
    runtime.BeginBuild();
    engine::GameObject* car = runtime.CreateObject("Sedan");
    car->tag = "Car";
    car->transform()->SetPosition(vehicle()->transform()->position() + Vector3(0, 0.2f, 8));
    car->AddComponent<engine::BoxCollider>()->size = {2, 1.5f, 4};
    car->AddComponent<CarIce>();
    runtime.EndBuild();
    bikeRider->FireSnowBeam();

    gas->pressed = true;
    left->pressed = true;
    // Warm up: starts, contacts, the beam's first touches, the trails growing to their length.
    Frames(60);
    const long before = engine::testing::AllocationCount();
    for (int i = 0; i < 60; ++i) {
        left->pressed = (i / 15) % 2 == 0;
        right->pressed = !left->pressed;
        runtime.Frame(kStep);
    }
    EXPECT_EQ(engine::testing::AllocationCount() - before, 0);
    EXPECT_TRUE(boardRider->IsInDrivingPosition);
    EXPECT_TRUE(bikeRider->IsInDrivingPosition);
}

}  // namespace
}  // namespace game::test

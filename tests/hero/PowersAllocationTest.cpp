/*
 * Counts allocations during steady frames of the eye beam and of a rope flight, and expects none.
 * Each part runs five frames first, so that one-time work at the start stays out of the count.
 */
#include "tests/hero/HeroFixture.h"
#include "tests/support/CountingAllocator.h"

namespace game::testing {
namespace {

using engine::testing::AllocationCount;

class PowersAllocationTest : public HeroFixture {};

TEST_F(PowersAllocationTest, SteadyFramesOfTheBeamAndOfARopeFlightAllocateNothing) {
    Box("Barrier", {0, 1, 12}, {3, 2, 1}, "Props", layers::Default, true);
    Box("Bench(Clone)", {4, 1, 12}, {3, 2, 1}, "Props", layers::Default, true);
    Box("Tower", {0, 20, 60}, {20, 40, 10}, "FreeClimb", layers::RopeInteraction);
    // Holding the beam costs stamina, and running out switches it off; without the cost it lasts
    // through all 65 frames.
    kit->strafeStaminaCost = 0.0f;
    struct Case {
        const char* what;
        Vector3 aim;
    };
    // Nothing hit, a copy of street furniture (every rule looks, none acts), a prop that is
    // thrown every frame, a wall.
    for (const Case c : {Case{"the sky", {0, 30, 12}}, Case{"a copy", {4, 1, 12}},
                         Case{"a prop", {0, 1, 12}}, Case{"a wall", {-6, 10, 55}}}) {
        SCOPED_TRACE(c.what);
        StandAndAim({0, 0, 0}, c.aim);
        hero->EnableEyeFire();
        Frames(5);
        const long before = AllocationCount();
        Frames(60);
        EXPECT_EQ(AllocationCount() - before, 0);
        EXPECT_TRUE(hero->IsSetEyeFire);
        hero->DisableEyeFire();
    }

    // The flight is started by its state, with no throw. Its goal is on the tower's near face, 60
    // - 10 / 2 = 55.
    rope->BuildingTargetPosition = {0, 20, 55};
    rope->SetRope = true;
    Frames(5);
    const long before = AllocationCount();
    Frames(30);
    EXPECT_EQ(AllocationCount() - before, 0) << "flying";
    EXPECT_TRUE(rope->SetRope);
}

}  // namespace
}  // namespace game::testing

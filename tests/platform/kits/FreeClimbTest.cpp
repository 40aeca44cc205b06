/*
 * Walks a hero into a climbable wall frame by frame and checks how the climb starts, how it moves
 * the hero and the ways it ends: the X key, the top edge, a direct call and death. SetUp counts
 * the enter and exit events, so a test can tell one transition from a repeated one. Each test
 * first holds the Vertical axis until the grab and then changes the situation. The axis stays set
 * until a test clears it, and some steps rely on that.
 */
#include "platform/anim/Animator.h"
#include "platform/kits/FreeClimb.h"
#include "platform/kits/ThirdPersonController.h"
#include "tests/platform/kits/KitsFixture.h"

namespace engine::test {
namespace {

// A climbable wall 4 high whose face is at z = 2.5, and the hero walking at it from the
// origin.
class FreeClimbTest : public KitsTest {
protected:
    void SetUp() override {
        Box("Wall", {0, 2, 3}, {6, 4, 1}, "FreeClimb");
        hero = Hero({0, 0.05f, 0});
        character = hero->GetComponent<ThirdPersonController>();
        climb = hero->AddComponent<FreeClimb>();
        climb->onEnterClimb.AddListener([&] { ++entered; });
        climb->onExitClimb.AddListener([&] { ++left; });
        // The hero starts 0.05 above the ground; a tenth of a second lets it land before any
        // input.
        Frames(5);
    }
    Vector3 at() const { return hero->transform()->position(); }

    GameObject* hero = nullptr;
    ThirdPersonController* character = nullptr;
    FreeClimb* climb = nullptr;
    int entered = 0;
    int left = 0;
};

TEST_F(FreeClimbTest, WalkingIntoTheWallGrabsItClimbsAndLetsGoOnX) {
    input.SetAxis("Vertical", 1.0f);
    ASSERT_TRUE(RunUntil([&] { return climb->isClimbing(); }, 3.0f));
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(character->isClimbing);
    EXPECT_TRUE(character->isGrounded) << "a rope may be thrown from the wall";
    EXPECT_TRUE(hero->GetComponent<Animator>()->IsInState("Climb"));
    EXPECT_GT(at().z, 1.0f);

    Frames(40);  // forward input climbs
    EXPECT_GT(at().y, 1.0f);
    EXPECT_LT(at().z, 2.5f) << "it stays in front of the face";
    EXPECT_TRUE(climb->isClimbing());

    // Forward input ends before the tap, so nothing pushes the hero back into the wall and the
    // enter count below can stay at 1.
    input.SetAxis("Vertical", 0.0f);
    input.Tap("X");
    Frames(2);
    EXPECT_FALSE(climb->isClimbing());
    EXPECT_FALSE(character->isClimbing);
    EXPECT_EQ(left, 1);
    ASSERT_TRUE(RunUntil([&] { return at().y < 0.05f; }, 3.0f)) << "it falls";
    EXPECT_TRUE(character->isGrounded);
    EXPECT_EQ(entered, 1) << "standing still in front of the wall does not grab it again";
}

TEST_F(FreeClimbTest, ClimbingPastTheTopEdgeEndsStandingOnTheWall) {
    input.SetAxis("Vertical", 1.0f);
    ASSERT_TRUE(RunUntil([&] { return climb->isClimbing(); }, 3.0f));
    // The axis is still held and no key is tapped, so the climb has to end by itself at the edge.
    ASSERT_TRUE(RunUntil([&] { return !climb->isClimbing(); }, 6.0f));
    EXPECT_EQ(left, 1);
    input.SetAxis("Vertical", 0.0f);
    Frames(30);
    // The wall's centre is at 2 and it is 4 high, so its top is at 4.
    EXPECT_NEAR(at().y, 4.0f, 0.05f);
    EXPECT_GT(at().z, 2.5f);
    EXPECT_TRUE(character->isGrounded);
}

TEST_F(FreeClimbTest, TheLeaveOperationLetsGoAndAPlainWallIsNeverGrabbed) {
    input.SetAxis("Vertical", 1.0f);
    ASSERT_TRUE(RunUntil([&] { return climb->isClimbing(); }, 3.0f));
    climb->ExitClimb();
    // The second call finds no climb to end and must not raise the exit event again.
    climb->ExitClimb();
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(climb->isClimbing());

    // A wall without the tag only stops the walk.
    Box("Fence", {10, 1, 3}, {6, 2, 1});
    // The fence's face is also at z = 2.5, and the Vertical axis is still 1 from the start, so the
    // hero walks into it without new input.
    hero->transform()->SetPosition({10, 0.05f, 0});
    entered = 0;
    Frames(100);
    EXPECT_EQ(entered, 0);
    EXPECT_NEAR(at().y, 0.0f, 0.02f);
}

TEST_F(FreeClimbTest, DyingOnTheWallLetsGo) {
    input.SetAxis("Vertical", 1.0f);
    ASSERT_TRUE(RunUntil([&] { return climb->isClimbing(); }, 3.0f));
    // Half a second of climbing lifts the hero, so that there is a fall to observe after its
    // death.
    Frames(25);
    character->SetHealth(0.0f);
    Frames(1);
    EXPECT_FALSE(climb->isClimbing());
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(RunUntil([&] { return at().y < 0.05f; }, 3.0f)) << "the body falls";
    EXPECT_FALSE(climb->TryGrab()) << "the dead do not climb";
}

}  // namespace
}  // namespace engine::test

// Steady steps of moving and pooled bodies allocate nothing: this executable links the
// counting operator new.
#include <cmath>

#include "platform/runtime/Transform.h"
#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/support/CountingAllocator.h"

namespace engine::testing {
namespace {

using engine::testing::AllocationCount;

class PhysicsAllocationTest : public PhysicsTest {
protected:
    // A kinematic body whose collider sits on a child (a swinging part of a scenery machine).
    GameObject* Swinger(const Vector3& at) {
        runtime.BeginBuild();
        GameObject* root = runtime.CreateObject("Swinger");
        root->transform()->SetPosition(at);
        root->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* part = runtime.CreateObject("Part", root->transform());
        part->AddComponent<BoxCollider>()->size = {1, 1, 1};
        runtime.EndBuild();
        return root;
    }
    bool HitAt(float x) {
        RaycastHit hit;
        return Physics::Raycast(runtime, {x, 10, 0}, Vector3::down(), hit, 20.0f) &&
               hit.collider->gameObject()->name == "Part";
    }
};

TEST_F(PhysicsAllocationTest, AChildColliderMovingOnItsBodyIsFoundWhereItIsAndAllocatesNothing) {
    GameObject* swinger = Swinger({0, 0, 0});
    Transform* part = swinger->transform()->GetChild(0);
    Frames(3);
    long before = AllocationCount();
    for (int i = 0; i < 60; ++i) {
        part->SetLocalPosition({4.0f * std::sin(static_cast<float>(i) * 0.3f), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(AllocationCount() - before, 0);

    // Wherever it swings to, rays find it there and not where it was.
    for (const float x : {-3.0f, 0.0f, 3.0f}) {
        part->SetLocalPosition({x, 0, 0});
        Frames(1);
        EXPECT_TRUE(HitAt(x)) << x;
        EXPECT_FALSE(HitAt(x + 2.0f)) << x;
    }
    // Its shape still follows its size.
    part->gameObject()->GetComponent<BoxCollider>()->size = {6, 1, 1};
    Frames(1);
    EXPECT_TRUE(HitAt(5.5f));
}

TEST_F(PhysicsAllocationTest, PooledBodiesSwitchedOffAndOnAgainAllocateNothing) {
    Ground();
    GameObject* a = Swinger({0, 0, 0});
    GameObject* b = BoxBody("Crate", {10, 0.5f, 0});
    auto rounds = [&] {
        for (int i = 0; i < 20; ++i) {
            a->SetActive(i % 2 == 1);
            b->SetActive(i % 3 != 0);
            Frames(1);
        }
    };
    rounds();  // the first time round makes the records and room the later rounds reuse
    const long before = AllocationCount();
    rounds();
    a->SetActive(true);
    b->SetActive(true);
    Frames(1);
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_TRUE(HitAt(0.0f)) << "back in the simulation";
    a->SetActive(false);
    Frames(1);
    EXPECT_FALSE(HitAt(0.0f)) << "out of it";
}

}  // namespace
}  // namespace engine::testing

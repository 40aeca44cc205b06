/*
 * Checks the placement arithmetic of Transform and Quaternion on small hierarchies built in a
 * Runtime. The Placement tests hang an object under a moved, turned and scaled parent and compare
 * world and local values with figures worked out by hand. Two longer tests change one hierarchy
 * step by step, so their steps depend on the order they stand in: one compares reads with a walk
 * of the chain, the other checks when a watch is told. The rest covers Euler angles and LookAt.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace engine::testing {
namespace {

// The checks do not stop the test, so one run reports each axis that is off. The tolerance is
// absolute, not relative to the size of the values.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Both objects start as roots, so the placements set here are world placements until a test calls
// SetParent. The parent moves, turns and scales, so leaving out one of the three shifts the
// expected numbers. Its scale is the same on the three axes, which keeps the child free of shear
// and its world scale exact.
struct Placement : ::testing::Test {
    Runtime runtime;
    GameObject* parent = runtime.CreateObject("Parent");
    GameObject* object = runtime.CreateObject("Object");
    void SetUp() override {
        parent->transform()->SetPosition({10, 0, 0});
        parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->transform()->SetLocalScale({2, 2, 2});
        object->transform()->SetPosition({1, 2, 3});
        object->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    }
};

TEST_F(Placement, SetParentKeepingWorldPlacement) {
    // Without a second argument SetParent keeps the world placement and works out new local
    // values. From (1,2,3) less (10,0,0) comes (-9,2,3); turned by -90 degrees that is (-3,2,-9),
    // and halved (-1.5,1,-4.5).
    object->transform()->SetParent(parent->transform());
    ExpectNear(object->transform()->position(), {1, 2, 3});
    EXPECT_NEAR(object->transform()->eulerAngles().y, 30, 1e-3);
    ExpectNear(object->transform()->lossyScale(), {1, 1, 1});
    // In the parent's frame: turned by -90 degrees and halved.
    ExpectNear(object->transform()->localPosition(), {-1.5f, 1, -4.5f});
    // 30 - 90 is -60, which reads back as 300 because angles lie in 0 to 360.
    EXPECT_NEAR(object->transform()->localEulerAngles().y, 300, 1e-3);
}

TEST_F(Placement, SetParentKeepingLocalValues) {
    // With false the local values stay and the object moves in the world: (1,2,3) doubled is
    // (2,4,6), turned by 90 degrees (6,4,-2), and with the parent's position added (16,4,-2).
    object->transform()->SetParent(parent->transform(), false);
    ExpectNear(object->transform()->localPosition(), {1, 2, 3});
    // Parent's yaw of 90 turns local +z into world +x; scale 2.
    ExpectNear(object->transform()->position(), {10 + 6, 4, -2});
    // The yaws add up: the parent's 90 and the object's own 30.
    EXPECT_NEAR(object->transform()->eulerAngles().y, 120, 1e-3);

    object->transform()->SetParent(nullptr);  // back to a root, world placement kept
    ExpectNear(object->transform()->position(), {16, 4, -2});
    EXPECT_EQ(object->transform()->parent(), nullptr);
}

TEST_F(Placement, ParentingUnderOwnDescendantIsAProgrammerError) {
    object->transform()->SetParent(parent->transform());
    // The statement runs in a child process that has to die with this text on stderr, so the
    // hierarchy in the test's own process stays as it was.
    EXPECT_DEATH(parent->transform()->SetParent(object->transform()), "own descendant");
}

// World placement is kept between reads; whatever changes up the chain, the next read gives
// what walking the chain gives.
TEST(Transform, WorldPlacementReadAgainFollowsEveryChangeUpTheChain) {
    Runtime rt;
    Transform* root = rt.CreateObject("Root")->transform();
    Transform* mid = rt.CreateObject("Mid", root)->transform();
    Transform* leaf = rt.CreateObject("Leaf", mid)->transform();
    Transform* other = rt.CreateObject("Other")->transform();
    leaf->SetLocalPosition({1, 2, 3});
    // Root first, as the chain composes.
    const auto walkedRotation = [](const Transform* t) {
        // The loop gathers the chain from leaf to root; the product below then runs backwards from
        // the root, since quaternion multiplication depends on the order.
        std::vector<const Transform*> chain;
        for (; t != nullptr; t = t->parent()) {
            chain.push_back(t);
        }
        Quaternion q = chain.back()->localRotation();
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
            q = q * (*it)->localRotation();
        }
        return q;
    };
    // The changes add up: each case starts from what the ones before it left. After "parent moved
    // under another" the chain is Other, Mid, Leaf, so the cases behind it and the check after the
    // loop rely on that move.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"nothing", [] {}},
        {"own local position",
         [&] {
             leaf->SetLocalPosition({-1, 0, 4});
         }},
        {"parent turned",
         [&] {
             mid->Rotate({0, 30, 0});
         }},
        {"grandparent scaled",
         [&] {
             root->SetLocalScale({2, 1, 0.5f});
         }},
        {"grandparent moved",
         [&] {
             root->SetPosition({5, 0, -3});
         }},
        {"grandparent turned", [&] { root->SetRotation(Quaternion::Euler(10, 0, 20)); }},
        {"parent moved under another", [&] { mid->SetParent(other, false); }},
        {"new grandparent turned",
         [&] {
             other->SetLocalEulerAngles({0, 90, 0});
         }},
        {"own world placement",
         [&] {
             leaf->SetPositionAndRotation({7, 8, 9}, Quaternion::Euler(0, 45, 0));
         }},
    };
    for (const auto& c : cases) {
        (void)leaf->position();  // read before the change, so a stale copy would show
        (void)leaf->rotation();
        c.change();
        // The expected position goes through the parent's world placement and the leaf's local
        // position, so it does not use the leaf's own kept world position.
        EXPECT_EQ(leaf->position(), mid->TransformPoint(leaf->localPosition())) << c.what;
        EXPECT_EQ(leaf->rotation(), walkedRotation(leaf)) << c.what;
    }
    root->SetPosition({100, 0, 0});  // no longer up the chain
    EXPECT_EQ(leaf->position(), mid->TransformPoint(leaf->localPosition()));
}

// Counts what it hears: a watch is told of every change of its transform or of a parent,
// wherever the transform has been moved in the hierarchy, and of nothing else: not of values
// set again, nor after Unwatch.
struct CountingWatch : TransformWatch {
    int heard = 0;
    void TransformChanged() override { ++heard; }
};

TEST(Transform, AWatchHearsItsTransformAndEveryParentWhereverItMoves) {
    Runtime runtime;
    GameObject* oldParent = runtime.CreateObject("Old");
    GameObject* grand = runtime.CreateObject("Grand");
    GameObject* newParent = runtime.CreateObject("New", grand->transform());
    GameObject* object = runtime.CreateObject("Object", oldParent->transform());
    GameObject* bystander = runtime.CreateObject("Bystander", grand->transform());
    CountingWatch watch;
    object->transform()->Watch(watch);

    Transform* t = object->transform();
    // The count in the watch is never reset. Each call of heard() compares it with the count at
    // the previous call and moves the mark, so it must be called once after each step; several
    // notices for one step count as one.
    int before = watch.heard;
    const auto heard = [&] {
        const bool any = watch.heard > before;
        before = watch.heard;
        return any;
    };
    t->SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(heard()) << "itself";
    // The number of the last change must also stand still when values are set again, not just the
    // watch.
    const uint64_t change = t->lastChange();
    t->SetLocalPosition({1, 0, 0});
    t->SetLocalRotation(t->localRotation());
    t->SetLocalScale(t->localScale());
    EXPECT_FALSE(heard()) << "given the values it has";
    EXPECT_EQ(t->lastChange(), change);
    oldParent->transform()->SetLocalScale({2, 2, 2});
    EXPECT_TRUE(heard()) << "its parent";
    bystander->transform()->SetPosition({5, 0, 0});
    EXPECT_FALSE(heard()) << "a sibling of its new parent, before the move";
    // The world placement is kept here, yet the move still counts as a change for the watch.
    t->SetParent(newParent->transform());
    EXPECT_TRUE(heard()) << "moved under a new parent";
    oldParent->transform()->SetPosition({0, 9, 0});
    EXPECT_FALSE(heard()) << "the old parent";
    // Two levels up: the notice has to come down through the new parent, which itself is not
    // touched.
    grand->transform()->Rotate({0, 45, 0});
    EXPECT_TRUE(heard()) << "the new grandparent";
    t->SetParent(nullptr);
    EXPECT_TRUE(heard()) << "made a root";
    grand->transform()->SetPosition({1, 1, 1});
    EXPECT_FALSE(heard()) << "the grandparent it left";
    t->Unwatch(watch);
    // The object stands away from the origin by now, so this is a real change, and the silence
    // comes from Unwatch rather than from a value set again.
    t->SetPosition({0, 0, 0});
    EXPECT_FALSE(heard()) << "unwatched";
}

TEST(Euler, ReadBackLiesInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Negative angles gain a full turn (-30 gives 330) and whole turns drop out (720.5 gives 0.5).
    // The pitches of 80 and -80 come close to straight up and down, where yaw and roll are hardest
    // to tell apart.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},       {{-30, -45, -60}, {330, 315, 300}},
        {{0, 360, 0}, {0, 0, 0}},           {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 720.5f}, {0, 0, 0.5f}},     {{80, 170, 10}, {80, 170, 10}},
        {{-80, 190, -10}, {280, 190, 350}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // The upper bound is open, so a full turn must read as 0. An angle wrapped to just under
        // 360 where 0 is due passes here but fails the comparison below.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        EXPECT_NEAR(e.x, c.out.x, 2e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.out.y, 2e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.z, c.out.z, 2e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
}

TEST(Euler, AnglesApplyAboutZThenXThenY) {
    // Left-handed, y up: yaw 90 turns forward to the right, pitch 90 looks down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // Roll first (up -> left), then yaw (left -> forward).
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward());
    // Straight down: the read-back keeps the direction.
    const Quaternion down = Quaternion::Euler(90, 30, 0);
    // At a pitch of 90, yaw and roll turn about the same line, so (90,30,0) and (90,0,330) are one
    // rotation. The angles may therefore differ after the round trip, and the test compares
    // directions instead.
    const Quaternion back = Quaternion::Euler(down.eulerAngles());
    ExpectNear(back * Vector3::forward(), down * Vector3::forward());
    // Forward alone would not show a spin about the line of sight; up settles it.
    ExpectNear(back * Vector3::up(), down * Vector3::up());
}

TEST(Transform, LookAtTurnsForwardToTheTarget) {
    Runtime runtime;
    Transform* t = runtime.CreateObject("Eye")->transform();
    t->SetPosition({1, 1, 1});
    // The target is (3,4,0) away, at distance 5, so forward becomes (0.6,0.8,0).
    t->LookAt(Vector3{4, 5, 1});
    ExpectNear(t->forward(), Vector3{3, 4, 0}.normalized());
    // The direction leaves the roll open; this rules out an eye that hangs upside down.
    EXPECT_GT(t->up().y, 0.0f);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks that tag searches return objects in creation order and pass over inactive and destroyed
 * ones. Tests assign the tag field directly, and a search made right afterwards, with no frame in
 * between, must already follow the new value. Frames are run to complete a Destroy and to check
 * that the results stay the same across one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Runtime.h"

namespace engine::testing {
namespace {

using Objects = std::vector<GameObject*>;

TEST(FindByTag, ObjectsInPlayComeInCreationOrderWhateverOrderTheyWereTagged) {
    Runtime rt;
    GameObject* a = rt.CreateObject("A");
    GameObject* b = rt.CreateObject("B");
    GameObject* c = rt.CreateObject("C");
    // Tagged in the order c, a, b on purpose, so a result in tagging order would differ from the
    // expected a, b, c.
    c->tag = "Car";
    a->tag = "Car";
    b->tag = "Car";
    EXPECT_EQ(rt.FindGameObjectsWithTag("Car"), (Objects{a, b, c}));
    EXPECT_EQ(rt.FindWithTag("Car"), a);
    EXPECT_EQ(rt.FindWithTag("Bus"), nullptr);
    EXPECT_TRUE(rt.FindGameObjectsWithTag("Bus").empty());

    a->SetActive(false);
    EXPECT_EQ(rt.FindWithTag("Car"), b) << "an inactive object is passed by";
    rt.Destroy(b);
    EXPECT_EQ(rt.FindWithTag("Car"), c) << "so is one on its way out";
    a->SetActive(true);
    rt.Frame(0.02f);
    // Active again, a comes back at its old place ahead of c, while b is gone.
    EXPECT_EQ(rt.FindGameObjectsWithTag("Car"), (Objects{a, c}));

    // Re-tagged: it leaves the old list and joins the new one, back and forth.
    a->tag = "Props";
    EXPECT_EQ(rt.FindGameObjectsWithTag("Car"), (Objects{c}));
    EXPECT_EQ(rt.FindGameObjectsWithTag("Props"), (Objects{a}));
    a->tag = "Car";
    // The second assignment changes nothing and must not list the object twice.
    a->tag = "Car";
    EXPECT_EQ(rt.FindGameObjectsWithTag("Car"), (Objects{a, c})) << "once, in its place";
    rt.Frame(0.02f);
    EXPECT_EQ(rt.FindGameObjectsWithTag("Car"), (Objects{a, c}));
    EXPECT_TRUE(rt.FindGameObjectsWithTag("Props").empty());

    // Back to the default: found by it as any other object is.
    c->tag = "Untagged";
    EXPECT_EQ(rt.FindGameObjectsWithTag("Car"), (Objects{a}));
    // a is a Car and b was destroyed, so c is the only object left with the default tag.
    EXPECT_EQ(rt.FindGameObjectsWithTag("Untagged"), (Objects{c}));
    EXPECT_EQ(rt.FindWithTag("Untagged"), c);
}

TEST(FindByTag, TaggedPartsOfABuildOrASubtreeComeAndGoWithIt) {
    Runtime rt;
    // The tags are set while the prefab is being built, on the root and on a child created inside
    // the builder.
    const Prefab guard{"Guard", [](GameObject& root) {
                           root.tag = "Enemy";
                           root.runtime().CreateObject("Gun", root.transform())->tag = "Weapon";
                       }};
    GameObject* first = rt.Instantiate(guard);
    GameObject* second = rt.Instantiate(guard);
    EXPECT_EQ(rt.FindGameObjectsWithTag("Enemy"), (Objects{first, second}));
    ASSERT_EQ(rt.FindGameObjectsWithTag("Weapon").size(), 2u);
    // The first guard's gun was created before the second's, so it is the one returned.
    EXPECT_EQ(rt.FindWithTag("Weapon")->transform()->parent(), first->transform());

    // Only the root is destroyed by name; its Gun must leave the "Weapon" results with it.
    rt.Destroy(first);
    rt.Frame(0.02f);
    EXPECT_EQ(rt.FindGameObjectsWithTag("Enemy"), (Objects{second}));
    ASSERT_EQ(rt.FindGameObjectsWithTag("Weapon").size(), 1u);
    EXPECT_EQ(rt.FindWithTag("Weapon")->transform()->parent(), second->transform());

    // The caller's list is cleared and filled; a tag nobody has leaves it empty.
    std::vector<GameObject*> found{first};
    rt.FindGameObjectsWithTag("Enemy", found);
    EXPECT_EQ(found, (Objects{second}));
    rt.FindGameObjectsWithTag("Nobody", found);
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace engine::testing

// Finds by type look only at components of matching types: they must still return the first
// match in creation order across several types, see bases through derived components, skip
// inactive and destroyed ones, and keep working as components come and go.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

struct Base : Component {};
struct Left : Base {};
struct Right : Base {};
struct Other : Component {};

TEST(FindByType, FirstInCreationOrderAcrossTypesAndThroughBases) {
    Runtime rt;
    GameObject* a = rt.CreateObject("A");
    a->AddComponent<Other>();
    Right* right = a->AddComponent<Right>();
    Left* left = rt.CreateObject("B")->AddComponent<Left>();
    Right* laterRight = rt.CreateObject("C")->AddComponent<Right>();

    EXPECT_EQ(rt.FindObjectOfType<Base>(), right);
    EXPECT_EQ(rt.FindObjectOfType<Left>(), left);
    const std::vector<Base*> all = rt.FindObjectsOfType<Base>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], right);
    EXPECT_EQ(all[1], left);
    EXPECT_EQ(all[2], laterRight);

    a->SetActive(false);
    EXPECT_EQ(rt.FindObjectOfType<Base>(), left);
    rt.Destroy(left->gameObject());
    rt.Frame(0.02f);
    EXPECT_EQ(rt.FindObjectOfType<Base>(), laterRight);
    EXPECT_EQ(rt.FindObjectsOfType<Left>().size(), 0u);
}

TEST(FindByType, ATypeWhoseOnlyComponentsWereFreedIsFoundWhenOneComesBack) {
    Runtime rt;
    rt.Destroy(rt.CreateObject("Gone")->AddComponent<Left>());
    rt.Frame(0.02f);
    // Asked while no Left lives: nothing, and nothing wrongly remembered.
    EXPECT_EQ(rt.FindObjectOfType<Base>(), nullptr);
    Left* back = rt.CreateObject("Back")->AddComponent<Left>();
    EXPECT_EQ(rt.FindObjectOfType<Base>(), back);
    EXPECT_EQ(rt.FindObjectOfType<Other>(), nullptr);
}

TEST(TransformChanges, AnyChangeUpTheChainIsSeen) {
    Runtime rt;
    GameObject* root = rt.CreateObject("Root");
    GameObject* child = rt.CreateObject("Child", root->transform());
    GameObject* elsewhere = rt.CreateObject("Elsewhere");
    const Transform* t = child->transform();
    uint64_t seen = t->lastChange();
    EXPECT_EQ(t->lastChange(), seen);  // reading changes nothing
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"local position",
         [&] {
             child->transform()->SetLocalPosition({1, 0, 0});
         }},
        {"world rotation", [&] { child->transform()->SetRotation(Quaternion::Euler(0, 30, 0)); }},
        {"scale",
         [&] {
             child->transform()->SetLocalScale({2, 2, 2});
         }},
        {"rotate",
         [&] {
             child->transform()->Rotate({0, 10, 0});
         }},
        {"parent moved",
         [&] {
             root->transform()->SetPosition({0, 5, 0});
         }},
        {"reparented", [&] { child->transform()->SetParent(elsewhere->transform()); }},
        {"new parent turned",
         [&] {
             elsewhere->transform()->SetLocalEulerAngles({0, 90, 0});
         }},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_GT(t->lastChange(), seen) << c.what;
        seen = t->lastChange();
    }
    root->transform()->SetPosition({0, 9, 0});  // no longer its parent
    EXPECT_EQ(t->lastChange(), seen);
}

// Services found before are known without a search; one added or replaced later is what the
// next find gives.
TEST(FindService, GivesWhatWasAddedLastEvenAfterEarlierFinds) {
    struct Scoreboard {
        int id;
    };
    struct Weather {};
    Runtime rt;
    EXPECT_EQ(rt.FindService<Scoreboard>(), nullptr);
    Scoreboard& first = rt.AddService<Scoreboard>(Scoreboard{1});
    EXPECT_EQ(rt.FindService<Scoreboard>(), &first);
    EXPECT_EQ(rt.FindService<Scoreboard>(), &first);
    Scoreboard& second = rt.AddService<Scoreboard>(Scoreboard{2});
    ASSERT_EQ(rt.FindService<Scoreboard>(), &second);
    EXPECT_EQ(rt.FindService<Scoreboard>()->id, 2);
    EXPECT_EQ(rt.FindService<Weather>(), nullptr);
    Weather& weather = rt.AddService<Weather>();
    EXPECT_EQ(rt.FindService<Weather>(), &weather);
    EXPECT_EQ(&rt.Service<Scoreboard>(), &second);
}

}  // namespace
}  // namespace engine

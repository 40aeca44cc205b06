// The kidnapper chases of several missions share the hover cars: the car that comes into play
// is the one they smoke.
#include <gtest/gtest.h>

#include <utility>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "vehicles/HoverCar.h"
#include "vehicles/KidnapperTarget.h"

namespace game {
namespace {

using engine::GameObject;

TEST(KidnapperChaseTest, TheHoverCarsSmokeTheKidnappersCarThatComesIntoPlay) {
    engine::Runtime rt;
    rt.BeginBuild();
    auto* hover = rt.CreateObject("HoverCar")->AddComponent<HoverCar>();
    // One mission's group with its kidnapper's car and the car's smoke, switched off.
    auto mission = [&rt](const char* name) {
        GameObject* group = rt.CreateObject(name);
        GameObject* car = rt.CreateObject("KidnapperCar", group->transform());
        GameObject* smoke = rt.CreateObject("Smoke", car->transform());
        car->AddComponent<KidnapperTarget>()->smoke = smoke;
        group->SetActive(false);
        return std::pair{group, smoke};
    };
    const auto [first, firstSmoke] = mission("Level10");
    const auto [second, secondSmoke] = mission("Level18");
    rt.EndBuild();

    second->SetActive(true);
    EXPECT_EQ(hover->Smoke.get(), secondSmoke);
    EXPECT_EQ(hover->KidnapperCar.get(), secondSmoke->parentObject());
    second->SetActive(false);
    first->SetActive(true);
    EXPECT_EQ(hover->Smoke.get(), firstSmoke) << "not the car armed last";
    EXPECT_EQ(hover->KidnapperCar.get(), firstSmoke->parentObject());
}

}  // namespace
}  // namespace game

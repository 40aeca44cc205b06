/*
 * Checks that the material switcher dresses hero models from their low and high lists. The fixture
 * builds six models and five pairs of lists, and gives every material a name, so that worn() can
 * tell by that name what a body has on. A test calls a switch and compares names; bodies still
 * wearing "original" were left alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hero/CharctersMaterials.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Material;

std::shared_ptr<Material> Named(const std::string& name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return m;
}

// Six hero models, each with its body mesh on the third child, wearing "original".
class HeroMaterialsTest : public ::testing::Test {
protected:
    HeroMaterialsTest() {
        runtime.BeginBuild();
        GameObject* holder = runtime.CreateObject("Heroes");
        materials = holder->AddComponent<CharctersMaterials>();
        // Six models against five pairs of lists: the last one shows what happens to a model
        // without a list.
        for (int hero = 0; hero < 6; ++hero) {
            GameObject* model = runtime.CreateObject("Hero" + std::to_string(hero));
            // The order of creation matters: two children come first so that the body is the
            // third.
            runtime.CreateObject("Hips", model->transform());
            runtime.CreateObject("Rope", model->transform());
            GameObject* body = runtime.CreateObject("Body", model->transform());
            bodies.push_back(body->AddComponent<engine::SkinnedMeshRenderer>());
            bodies.back()->SetMaterial(original);
            materials->HerosModel.emplace_back(model);
        }
        runtime.EndBuild();
        // High and low alternate, so entry i belongs to hero i / 2 and even entries are high: i =
        // 5 is the third hero's low list, named "hero2-low". A "spare" second entry would show up
        // if anything but the first were worn.
        CharctersMaterials::Materials* lists[] = {
            &materials->firstGlacivarHigh,  &materials->firstGlacivarLow,
            &materials->secondGlacivarHigh, &materials->secondGlacivarLow,
            &materials->thirdGlacivarHigh,  &materials->thirdGlacivarLow,
            &materials->forthGlacivarHigh,  &materials->forthGlacivarLow,
            &materials->fifthGlacivarHigh,  &materials->fifthGlacivarLow};
        for (int i = 0; i < 10; ++i) {
            const std::string name =
                "hero" + std::to_string(i / 2) + (i % 2 == 0 ? "-high" : "-low");
            *lists[i] = {Named(name), Named("spare")};
        }
    }

    std::string worn(int hero) const { return bodies[static_cast<size_t>(hero)]->material()->name; }

    engine::Runtime runtime;
    std::shared_ptr<Material> original = Named("original");
    CharctersMaterials* materials = nullptr;
    std::vector<engine::SkinnedMeshRenderer*> bodies;
};

TEST_F(HeroMaterialsTest, EachOfTheFirstFiveHeroesWearsTheFirstMaterialOfItsList) {
    // The settings panels reach the switcher by operation name.
    materials->CallOperation("SetLowMaterils");
    for (int hero = 0; hero < 5; ++hero) {
        EXPECT_EQ(worn(hero), "hero" + std::to_string(hero) + "-low");
    }
    EXPECT_EQ(worn(5), "original") << "a sixth model has no list of its own";

    // Switches from low to high, so materials put on by an earlier switch must be replaced too.
    materials->CallOperation("SetHighMaterils");
    for (int hero = 0; hero < 5; ++hero) {
        EXPECT_EQ(worn(hero), "hero" + std::to_string(hero) + "-high");
    }
    EXPECT_EQ(worn(5), "original");
}

TEST_F(HeroMaterialsTest, AModelWithoutItsBodyOrAnEmptyListIsSkippedWithALogLine) {
    // Takes away the second hero's body. The pointer in bodies[1] is dead afterwards, so worn(1)
    // must not be called.
    runtime.Destroy(bodies[1]->gameObject());
    runtime.Frame(0.02f);
    materials->thirdGlacivarLow.clear();
    // Capturing starts after the setup, so only lines from the switch itself are counted.
    engine::LogCapture log;
    materials->SetLowMaterils();
    EXPECT_EQ(worn(0), "hero0-low");
    EXPECT_EQ(worn(2), "original");
    EXPECT_EQ(worn(3), "hero3-low");
    // One line for the missing body and one for the empty list; the sixth model adds none.
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace game

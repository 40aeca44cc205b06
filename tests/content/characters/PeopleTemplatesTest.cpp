/*
 * These tests make people from named templates in the fixture's runtime, step a few frames and
 * inspect what came out: bound joints, components, tags, layers and the parts hung on joints.
 * Templates have to be registered with the runtime before a name is instantiated, and frames have
 * to run before animation state or blinking can be read. The last two tests leave the templates
 * aside: one compares looks and seeds directly, the other dresses a bare object and moves it by
 * hand to see the animator follow.
 */
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/characters/CityPeople.h"
#include "content/characters/PeopleKit.h"
#include "content/characters/PeopleTemplates.h"
#include "core/GameLayers.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Resources.h"
#include "tests/content/characters/PeopleFixture.h"
#include "tests/support/LogCapture.h"

namespace content::test {
namespace {

using engine::GameObject;

class PeopleTemplatesTest : public PeopleTest {};

TEST_F(PeopleTemplatesTest, EveryTemplateMakesAWholePersonWhoseJointsAllBind) {
    // Capturing starts before registration, so the check for an empty log at the end covers
    // registering, instantiating and running alike.
    engine::LogCapture log;
    RegisterPeopleTemplates(runtime);
    engine::Resources& resources = engine::Resources::Of(runtime);
    std::vector<std::string> names(kPeopleTemplateNames.begin(), kPeopleTemplateNames.end());
    for (int i = 1; i <= kFixedWalkerLooks; ++i) {
        names.push_back("Walker" + std::to_string(i));
    }
    // Any name not listed here must lack the Enemy tag and sit on layer 0, so a new enemy template
    // has to be added to this set as well.
    const std::set<std::string> enemies = {"Gangster",      "GangsterGunman", "Sniper",
                                           "SuicideBomber", "Terrorist",      "Criminal"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Nothing in the loop removes a person, so each later Run also steps the ones made before.
        GameObject* person = resources.Instantiate(runtime, name, {}, {});
        ASSERT_NE(person, nullptr);
        Run(0.1f);
        EXPECT_EQ(person->name, name + "(Clone)");
        auto* animator = person->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        for (int j = 0; j < kHumanoidJointCount; ++j) {
            EXPECT_NE(animator->joint(j), nullptr) << kHumanoidJointNames[static_cast<size_t>(j)];
        }
        EXPECT_GT(person->GetComponentsInChildren<engine::Renderer>().size(), 15u);
        // The child index is part of the check: a child inserted ahead of the hips shifts them and
        // fails here.
        EXPECT_EQ(person->transform()->GetChild(2)->gameObject()->name, "Hips");
        // FiredBody is the one exception among the names: it must have neither a capsule nor a
        // rigidbody, while the others need both.
        const bool charred = name == "FiredBody";
        EXPECT_EQ(person->GetComponent<engine::CapsuleCollider>() != nullptr, !charred);
        EXPECT_EQ(person->GetComponent<engine::Rigidbody>() != nullptr, !charred);
        const bool enemy = enemies.count(name) > 0;
        EXPECT_EQ(person->CompareTag("Enemy"), enemy);
        EXPECT_EQ(person->layer, enemy ? game::layers::Enemy : 0);
    }
    EXPECT_NE(resources.Instantiate(runtime, kChattingPairTemplate, {}, {}), nullptr);
    Run(0.1f);
    // The streamed front() is evaluated only when the expectation fails, which means there is a
    // line to show; on an empty log it is not reached.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(PeopleTemplatesTest, TheArmedAndTheCarriersHoldTheirThings) {
    struct Case {
        const char* name;
        const char* part;
        HumanoidJoint on;
    };
    RegisterPeopleTemplates(runtime);
    for (const Case c :
         {Case{"GangsterGunman", "Pistol", kRightHand}, Case{"Sniper", "Rifle", kRightHand},
          Case{"Criminal", "DocumentCase", kLeftHand},
          Case{"SuicideBomber", "ExplosiveVest", kChest},
          Case{"Terrorist", "ExplosiveVest", kChest}, Case{"SchoolBoy", "Backpack", kChest}}) {
        SCOPED_TRACE(c.name);
        GameObject* person = engine::Resources::Of(runtime).Instantiate(runtime, c.name, {}, {});
        const engine::Transform* joint = person->GetComponent<engine::Animator>()->joint(c.on);
        ASSERT_NE(joint, nullptr);
        // The search starts at the bound joint, not at the person's root, so a part hung on the
        // wrong hand fails.
        EXPECT_NE(joint->Find(c.part), nullptr);
    }
    // The vest's light blinks: on and off again within a second.
    GameObject* bomber =
        engine::Resources::Of(runtime).Instantiate(runtime, "SuicideBomber", {}, {});
    const engine::Transform* light =
        bomber->transform()->Find("Hips/Spine/Chest/ExplosiveVest/BombLight");
    ASSERT_NE(light, nullptr);
    // A set of bool holds at most two values, so a size of 2 after 50 frames of 0.02 s means the
    // light was seen both active and inactive.
    std::set<bool> seen;
    for (int frame = 0; frame < 50; ++frame) {
        Run(kFrame);
        seen.insert(light->gameObject()->activeSelf());
    }
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PeopleTemplatesTest, WalkerLooksVaryWithTheSeedAndRepeatWithIt) {
    using Key = std::tuple<int, int, int, float, float, float, float, float, float, bool, bool>;
    std::set<Key> looks;
    int women = 0;
    for (uint32_t i = 1; i <= 12; ++i) {
        const BodyLook a = WalkerLook(i * 7919u);
        const BodyLook b = WalkerLook(i * 7919u);
        EXPECT_EQ(a.top, b.top);
        EXPECT_EQ(a.skin, b.skin);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.garment, b.garment);
        // Looks that agree in all eleven fields collapse into one entry, so twelve entries mean no
        // two seeds gave the same key.
        looks.insert({static_cast<int>(a.garment), static_cast<int>(a.hair),
                      static_cast<int>(a.headwear), a.top.r, a.top.g, a.bottom.r, a.bottom.b,
                      a.skin.r, a.height, a.female, a.skirt});
        women += a.female ? 1 : 0;
    }
    EXPECT_EQ(looks.size(), 12u);
    EXPECT_GE(women, 4);
    EXPECT_LE(women, 8);
    // Copies of "Walker" each get a look of their own, the same ones run after run.
    std::vector<uint32_t> runs[2];
    // Each pass has a fresh runtime, so the seeds have to start over with it rather than carry on
    // from the pass before.
    for (auto& seeds : runs) {
        engine::Runtime rt;
        for (int i = 0; i < 6; ++i) {
            seeds.push_back(PeopleKit::Of(rt).NextSeed());
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(std::set<uint32_t>(runs[0].begin(), runs[0].end()).size(), 6u);
}

TEST_F(PeopleTemplatesTest, AWalkerMovedBySomethingElseWalksAndStopsWithIt) {
    GameObject* walker = Root("Walker");
    HumanoidModel m = DressWalker(*walker, 3);
    Run(0.2f);
    EXPECT_EQ(m.animator->currentState(), "Idle");
    for (int frame = 0; frame < 50; ++frame) {
        // Only the transform is moved, by 1.2 * 0.02 = 0.024 a frame, which is 1.2 units over the
        // 50 frames. The animator's 0.4 has to come from that displacement.
        walker->transform()->SetPosition(walker->transform()->position() +
                                         engine::Vector3{0.0f, 0.0f, 1.2f * kFrame});
        Run(kFrame);
    }
    EXPECT_EQ(m.animator->currentState(), "Locomotion");
    EXPECT_NEAR(m.animator->GetFloat("InputMagnitude"), 0.4f, 0.02f);
    // The walker now stays where it is, and a second without movement must bring it back to Idle.
    Run(1.0f);
    EXPECT_EQ(m.animator->currentState(), "Idle");
}

}  // namespace
}  // namespace content::test

/*
 * Builds hero bodies and checks what other code relies on: where the attachment points and the two
 * passengers hang, which named parts tell the heroes apart, and how a change of material spreads.
 * BuildHeroModel returns the model whose joints, root and animator are inspected, and
 * HeroMaterialSet gives the high and low lists against which its renderers are compared. Checks on
 * posed joints or on a material switch call Run first, so that time passes before the results are
 * read.
 */
#include <set>
#include <string>

#include "content/characters/HeroBodies.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/content/characters/PeopleFixture.h"

namespace content::test {
namespace {

using engine::GameObject;
using engine::Transform;

class HeroBodiesTest : public PeopleTest {};

// A missing part gives false, so the caller's EXPECT_TRUE reports it instead of this function
// following a null pointer.
bool Under(const GameObject* part, const Transform* joint) {
    return part != nullptr && part->transform()->IsChildOf(joint);
}

TEST_F(HeroBodiesTest, EachHeroHasThePartsTheGameBorrows) {
    for (int i = 0; i < kHeroCount; ++i) {
        SCOPED_TRACE(kHeroNames[static_cast<size_t>(i)]);
        GameObject* hero =
            Root(kHeroNames[static_cast<size_t>(i)], {10.0f * static_cast<float>(i), 0, 0});
        // A quarter turn about y makes the hero face along world x, which is why the beam check
        // further down looks for its 30 units in x and not in z.
        hero->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
        const HeroModel h = BuildHeroModel(runtime, hero->transform(), i);
        Run(0.1f);
        const HumanoidModel& b = h.body;
        EXPECT_TRUE(Under(h.lineStartPoint, b.joint(kRightHand)));
        EXPECT_TRUE(Under(h.spiralParent, b.joint(kRightForearm)));
        EXPECT_TRUE(Under(h.gunHolder, b.joint(kRightHand)));
        EXPECT_TRUE(Under(h.eyeFireStartPoint, b.joint(kHead)));
        for (const auto& [part, name] : {std::pair{h.lineStartPoint, "LineStartPoint"},
                                         std::pair{h.spiralParent, "SpiralParent"},
                                         std::pair{h.eyeFireStartPoint, "EyeFireStartPoint"},
                                         std::pair{h.eyeFireEndPoint, "EyeFireEndPoint"},
                                         std::pair{h.gunHolder, "GunHolder"}}) {
            EXPECT_EQ(part->name, name);
        }
        // The beam's end is about 30 ahead of the eyes, level with them.
        const engine::Vector3 eyes = h.eyeFireStartPoint->transform()->position();
        const engine::Vector3 ahead = h.eyeFireEndPoint->transform()->position() - eyes;
        EXPECT_NEAR(ahead.x, 30.0f, 0.5f);
        EXPECT_NEAR(ahead.y, 0.0f, 0.1f);
        // The hero was placed at height 0, so eye height depends on the body's scale: at a scale
        // of 1.1 the eyes belong near 1.85 * 1.1 = 2.035, give or take 0.1.
        EXPECT_NEAR(eyes.y, 1.85f * b.root->transform()->localScale().y, 0.1f);
        // A gun held there points along the arm: down while the arm hangs.
        EXPECT_LT(h.gunHolder->transform()->forward().y, -0.9f);

        // The material switch's renderer is the model's third child.
        GameObject* third = b.root->transform()->GetChild(2)->gameObject();
        EXPECT_NE(third->GetComponent<engine::SkinnedMeshRenderer>(), nullptr);

        // The rescued pair ride on the chest, hidden, with animators of their own; the hero's
        // own joints are its own.
        for (GameObject* passenger : {h.man, h.girl}) {
            ASSERT_NE(passenger, nullptr);
            EXPECT_FALSE(passenger->activeSelf());
            EXPECT_TRUE(Under(passenger, b.joint(kChest)));
            EXPECT_NE(passenger->GetComponent<engine::Animator>(), b.animator);
        }
        EXPECT_EQ(h.man->name, "Man");
        EXPECT_EQ(h.girl->name, "Girl");
        // Two more bodies hang beneath the chest, so this makes sure that the hero's animator
        // resolves the thigh to the hero's own joint and not to a passenger's.
        EXPECT_EQ(b.animator->joint(kLeftThigh), b.joint(kLeftThigh));
    }
}

TEST_F(HeroBodiesTest, TheFiveHeroesAreEachRecognisable) {
    struct Case {
        int hero;
        std::set<std::string> has;
        std::set<std::string> lacks;
    };
    // Heroes 2 and 4 share the visor and shoulder plate and differ by crest against crown; 1 and 3
    // share the mask and plate and differ by the horn. Cape is asked of hero 0 only, and the other
    // rows neither require nor forbid it.
    const Case cases[] = {
        {0, {"Visor", "Cape"}, {"Mask", "ShoulderPlate", "Horn", "Crown", "Crest"}},
        {1, {"Mask", "ShoulderPlate"}, {"Visor", "Horn", "Crown", "Crest"}},
        {2, {"Visor", "ShoulderPlate", "Crest"}, {"Mask", "Horn", "Crown"}},
        {3, {"Mask", "ShoulderPlate", "Horn"}, {"Visor", "Crown", "Crest"}},
        {4, {"Visor", "ShoulderPlate", "Crown"}, {"Mask", "Horn", "Crest"}},
    };
    std::set<std::tuple<float, float, float>> suits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        const HeroModel h = BuildHeroModel(runtime, nullptr, c.hero);
        std::set<std::string> parts;
        for (engine::MeshRenderer* r :
             h.body.root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            // A set holds a name once, so two plates of the same name still count as 1; the checks
            // tell present from absent, not how many.
            parts.insert(r->gameObject()->name);
        }
        for (const std::string& part : c.has) {
            EXPECT_EQ(parts.count(part), 1u) << part;
        }
        for (const std::string& part : c.lacks) {
            EXPECT_EQ(parts.count(part), 0u) << part;
        }
        const engine::Color suit = HeroMaterialSet(runtime, c.hero).high.front()->color;
        suits.insert({suit.r, suit.g, suit.b});
    }
    EXPECT_EQ(suits.size(), 5u);
}

TEST_F(HeroBodiesTest, SwitchingTheBodyMaterialCarriesTheWholeSuitAcross) {
    const HeroModel h = BuildHeroModel(runtime, nullptr, 2);
    const HeroMaterials& sets = HeroMaterialSet(runtime, 2);
    auto* body = h.body.joints[kHips]->GetComponent<engine::SkinnedMeshRenderer>();
    // Counts the renderers whose material is in the given set, then those whose material is not,
    // leaving out the man and the girl.
    const auto showing = [&](const std::vector<std::shared_ptr<engine::Material>>& set) {
        int in = 0, out = 0;
        for (engine::MeshRenderer* r :
             h.body.root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (r->transform()->IsChildOf(h.man->transform()) ||
                r->transform()->IsChildOf(h.girl->transform())) {
                continue;
            }
            // Pointers are compared, so a copy of a material with equal settings counts as outside
            // the set.
            const bool ours = std::find(set.begin(), set.end(), r->material()) != set.end();
            (ours ? in : out) += 1;
        }
        return std::pair{in, out};
    };
    Run(0.1f);
    EXPECT_EQ(showing(sets.high).second, 0);

    // What the graphics settings do: the body renderer's first material to the low set's.
    body->materials[0] = sets.low[0];
    Run(kFrame);
    const auto [low, other] = showing(sets.low);
    // Without this lower bound the next check would also pass if no renderer had been counted at
    // all.
    EXPECT_GT(low, 20);
    EXPECT_EQ(other, 0);
    const engine::MeshRenderer* manPart = h.man->GetComponentInChildren<engine::MeshRenderer>(true);
    EXPECT_EQ(std::find(sets.low.begin(), sets.low.end(), manPart->material()), sets.low.end())
        << "the man keeps his clothes";

    body->materials[0] = sets.high[0];
    Run(kFrame);
    EXPECT_EQ(showing(sets.high).second, 0);
}

}  // namespace
}  // namespace content::test

// Merging a root's static children: one batch per material and cell, placements baked in,
// the originals keeping their objects but not their drawing, see-through parts left alone.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/StaticBatching.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

struct Marker : Component {};

class StaticBatchingTest : public ::testing::Test {
protected:
    GameObject* Part(const char* name, Transform* parent, const Vector3& at,
                     std::shared_ptr<Material> m) {
        GameObject* o = world.CreatePrimitive(runtime, PrimitiveType::Box, name, parent);
        o->transform()->SetPosition(at);
        o->GetComponent<MeshRenderer>()->SetMaterial(std::move(m));
        return o;
    }
    Runtime runtime;
    RenderWorld& world = RenderWorld::Of(runtime);
};

TEST_F(StaticBatchingTest, ChildrenMergePerMaterialAndCellWithTheirPlacements) {
    GameObject* root = runtime.CreateObject("Root");
    root->transform()->SetPosition({1000, 0, 0});  // batches live in the root's space
    auto red = Material::Lit(Color::red(), "Red");
    auto blue = Material::Lit(Color::blue(), "Blue");
    GameObject* a = Part("A", root->transform(), {1000, 0, 10}, red);
    Part("B", root->transform(), {1000, 0, 30}, red);                // same cell as A
    Part("C", root->transform(), {1000, 0, 250}, red);               // another cell
    GameObject* d = Part("D", a->transform(), {1002, 5, 10}, blue);  // a grandchild
    d->transform()->SetLocalScale({2, 2, 2});
    a->AddComponent<Marker>();

    const StaticBatchingStats stats = StaticBatching::Combine(root, 100.0f);
    EXPECT_EQ(stats.mergedRenderers, 4);
    EXPECT_EQ(stats.batches, 3);  // red near the origin, red far off, blue
    runtime.Frame(0.02f);
    ASSERT_EQ(world.renderers().size(), 3u);
    for (Renderer* r : world.renderers()) {
        EXPECT_EQ(r->gameObject()->name, "Combined Mesh");
        EXPECT_EQ(r->transform()->parent(), root->transform());
    }
    // The originals stay, with everything but their drawing.
    EXPECT_EQ(a->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(a->GetComponent<MeshFilter>(), nullptr);
    EXPECT_NE(a->GetComponent<Marker>(), nullptr);
    // The blue batch holds D's box where D stood: 2 wide around (1002, 5, 10) in the world.
    for (Renderer* r : world.renderers()) {
        if (r->material()->name != "Blue") {
            continue;
        }
        const Bounds& b = r->mesh()->bounds();
        const Vector3 worldCentre = r->transform()->TransformPoint(b.center);
        EXPECT_NEAR(worldCentre.x, 1002.0f, 1e-3f);
        EXPECT_NEAR(worldCentre.y, 5.0f, 1e-3f);
        EXPECT_NEAR(worldCentre.z, 10.0f, 1e-3f);
        EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);
    }
}

TEST_F(StaticBatchingTest, SeeThroughAndDisabledPartsAreLeftAsTheyAre) {
    GameObject* root = runtime.CreateObject("Root");
    auto glass = Material::Lit(Color{1, 1, 1, 0.5f}, "Glass");
    glass->blendMode = BlendMode::Transparent;
    GameObject* pane = Part("Pane", root->transform(), {0, 0, 0}, glass);
    GameObject* off = Part("Off", root->transform(), {3, 0, 0}, Material::Lit(Color::white()));
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    Part("Wall", root->transform(), {6, 0, 0}, Material::Lit(Color::white()));

    EXPECT_EQ(StaticBatching::Combine(root).mergedRenderers, 1);
    runtime.Frame(0.02f);
    EXPECT_NE(pane->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(off->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(world.renderers().size(), 2u);  // the pane and one batch
}

}  // namespace
}  // namespace engine

/*
 * Checks the data that drawing works from, without opening a window or reading pixels: which
 * renderers and lights count, material slots, line points, quality levels and fog. Most tests
 * create a Runtime of their own and reach the shared settings through an Of(runtime) lookup, so
 * nothing carries over between them. RenderSettings is tested as a plain value.
 */
#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

TEST(RenderWorldTest, ListsOnlyWhatIsActiveAndEnabled) {
    Runtime runtime;
    RenderWorld& world = RenderWorld::Of(runtime);
    GameObject* a = world.CreatePrimitive(runtime, PrimitiveType::Box, "A");
    GameObject* b = world.CreatePrimitive(runtime, PrimitiveType::Sphere, "B");
    GameObject* c = world.CreatePrimitive(runtime, PrimitiveType::Cone, "C");
    EXPECT_EQ(world.renderers().size(), 3u);
    // Comparing pointers shows that the renderer uses the very mesh the world hands out for this
    // type, not a copy of its own.
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->mesh(), world.Primitive(PrimitiveType::Box).get());

    // Two separate ways off the list: the whole object goes inactive, or just its renderer is
    // disabled.
    a->SetActive(false);
    b->GetComponent<MeshRenderer>()->SetEnabled(false);
    ASSERT_EQ(world.renderers().size(), 1u);
    EXPECT_EQ(world.renderers()[0]->gameObject(), c);

    runtime.Destroy(c);
    // The list is checked only after a frame has run, which gives the destruction time to take
    // effect.
    runtime.Frame(0.02f);
    EXPECT_TRUE(world.renderers().empty());
    // Only A comes back: B's renderer is still disabled and C is destroyed.
    a->SetActive(true);
    EXPECT_EQ(world.renderers().size(), 1u);
}

TEST(RenderWorldTest, SunIsTheBrightestDirectionalLight) {
    Runtime runtime;
    Light* dim = runtime.CreateObject("Dim")->AddComponent<Light>();
    Light* bright = runtime.CreateObject("Bright")->AddComponent<Light>();
    Light* lamp = runtime.CreateObject("Lamp")->AddComponent<Light>();
    dim->intensity = 0.4f;
    bright->intensity = 1.2f;
    // The lamp has the highest intensity, 5.0, but must lose because it is a point light. The
    // other two keep the default type.
    lamp->type = LightType::Point;
    lamp->intensity = 5.0f;
    EXPECT_EQ(RenderWorld::Of(runtime).sun(), bright);
    // The choice has to follow the enabled state, so the 0.4 light takes over at once.
    bright->SetEnabled(false);
    EXPECT_EQ(RenderWorld::Of(runtime).sun(), dim);
}

TEST(MaterialSlotsTest, PaintingEverySlotSwapsOnlyPointers) {
    Runtime runtime;
    GameObject* prop =
        RenderWorld::Of(runtime).CreatePrimitive(runtime, PrimitiveType::Box, "Prop");
    auto* r = prop->GetComponent<MeshRenderer>();
    auto paint = Material::Lit(Color::red());
    r->materials = {paint, Material::Lit(Color::blue())};
    auto ice = Material::Ice();
    // Copy the slot list, set each slot, assign it back.
    auto slots = r->materials;
    for (auto& slot : slots) {
        slot = ice;
        // Assigning on each pass is harmless to the loop, which iterates over the copy and not
        // over the renderer's own list.
        r->materials = slots;
    }
    EXPECT_EQ(r->materials.size(), 2u);
    EXPECT_EQ(r->materials[0], ice);
    EXPECT_EQ(r->materials[1], ice);
    EXPECT_EQ(paint->color, Color::red()) << "the old material is untouched";
    EXPECT_EQ(ice->shader, ShaderKind::Ice);
    ASSERT_NE(ice->mainTexture, nullptr);
}

TEST(LineRendererTest, PointsKeepTheirCountAndRefuseBadIndices) {
    Runtime runtime;
    auto* line = runtime.CreateObject("Rope")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    line->SetPosition(1, {3, 4, 5});
    line->SetPosition(2, {9, 9, 9});  // outside: logged, ignored
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Vector3{3, 4, 5}));
    // Replaces the points and the count together, so the line grows from 2 to 5 without a
    // SetPositionCount call.
    line->SetPositions({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}});
    EXPECT_EQ(line->positionCount(), 5);
    line->SetPositionCount(0);
    EXPECT_EQ(line->positionCount(), 0);

    line->useWorldSpace = false;
    line->SetPositionCount(1);
    line->transform()->SetPosition({10, 0, 0});
    line->SetPosition(0, {1, 0, 0});
    // With world space off, the stored point is relative to the object: 10 from the transform plus
    // 1 from the point gives 11.
    EXPECT_EQ(line->WorldPosition(0), (Vector3{11, 0, 0}));
}

TEST(QualitySettingsTest, LevelsClampAndLowDropsShadows) {
    Runtime runtime;
    QualitySettings& q = QualitySettings::Of(runtime);
    // The same object must come back for the same runtime; otherwise a level set in one place
    // would go unseen elsewhere.
    EXPECT_EQ(&q, &QualitySettings::Of(runtime));
    const struct {
        int requested;
        // Requests outside 0 to 2 go to the nearest end: -3 becomes 0 and 7 becomes 2.
        int level;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {-3, 0}, {7, 2}};
    for (const auto& c : cases) {
        q.SetQualityLevel(c.requested);
        EXPECT_EQ(q.GetQualityLevel(), c.level) << c.requested;
    }
    q.SetQualityLevel(0);
    EXPECT_FALSE(q.current().shadows);
    q.SetQualityLevel(2);
    EXPECT_TRUE(q.current().shadows);
    EXPECT_GT(q.current().shadowMapSize, q.levels()[1].shadowMapSize);
}

TEST(RenderSettingsTest, FogReachesFullAtTheFarPlane) {
    RenderSettings s;
    EXPECT_FLOAT_EQ(s.FogAmount(0.0f, 150.0f), 0.0f);
    EXPECT_FLOAT_EQ(s.FogAmount(150.0f, 150.0f), 1.0f);
    EXPECT_GT(s.FogAmount(120.0f, 150.0f), s.FogAmount(90.0f, 150.0f));
    // The far slider moves the whole fog with it.
    EXPECT_FLOAT_EQ(s.FogAmount(300.0f, 300.0f), 1.0f);
    // Halfway to the far plane the fog is still below half, so it doesn't grow in step with
    // distance from the camera.
    EXPECT_LT(s.FogAmount(150.0f, 300.0f), 0.5f);
    s.fog = false;
    // The distance is far beyond the far plane, so only the switch can bring the amount to zero.
    EXPECT_FLOAT_EQ(s.FogAmount(1000.0f, 150.0f), 0.0f);

    EXPECT_EQ(s.SkyColor(0.0f), s.skyHorizonColor);
    EXPECT_EQ(s.SkyColor(1.0f), s.skyTopColor);
}

}  // namespace
}  // namespace engine

/*
 * Casts rays and one overlap sphere at objects in known places and checks what is reported.
 * Expected distances come from the geometry: a box centred at z with depth d is met at z - d/2 by
 * a ray along +z. New objects can be queried at once, while the tests that move an object
 * afterwards run a frame first, so that the simulation takes up the new transform.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class RaycastTest : public PhysicsTest {};

// Both boxes lie on the same ray with Near in front, so Far can be the answer only when the mask
// leaves layer 2 out.
TEST_F(RaycastTest, MasksPickWhichLayersAreHit) {
    Box("Near", {0, 0, 5}, {2, 2, 1}, /*layer=*/2);  // "ignore ray casts"
    Box("Far", {0, 0, 10}, {2, 2, 1}, /*layer=*/9);
    struct Case {
        const char* what;
        LayerMask mask;
        const char* expected;  // nullptr: no hit
    };
    // The fifth mask finds nothing because its two halves each remove one box: the complement
    // drops layer 9 and the default set drops layer 2.
    const Case cases[] = {
        {"default set skips layer 2", Physics::DefaultRaycastLayers, "Far"},
        {"all layers", Physics::AllLayers, "Near"},
        {"layer 2 only", LayerMask::Layer(2), "Near"},
        {"layer 9 only", LayerMask::Layer(9), "Far"},
        {"all but 9, the default set's way", ~LayerMask::Layer(9) & Physics::DefaultRaycastLayers,
         nullptr},
        {"nothing", LayerMask::Nothing(), nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool any = Physics::Raycast(runtime, {0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask);
        // An ASSERT, since carrying on after a mismatch could compare the name with a null
        // expected string.
        ASSERT_EQ(any, c.expected != nullptr) << c.what;
        if (any) {
            EXPECT_EQ(hit.gameObject()->name, c.expected) << c.what;
        }
    }
}

TEST_F(RaycastTest, HitReportsPointNormalDistanceAndTheObject) {
    GameObject* wall = Box("Wall", {0, 1, 10}, {4, 4, 2});
    wall->tag = "Props";
    RaycastHit hit;
    // The wall is 2 deep around z = 10, so its front face is at z = 9. If the direction's length
    // of 2 counted, the distance would come out as 4.5.
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 1, 0}, {0, 0, 2}, hit));  // direction is normalised
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    EXPECT_EQ(hit.gameObject(), wall);
    EXPECT_EQ(hit.transform(), wall->transform());
    EXPECT_EQ(hit.gameObject()->tag, "Props");
    // The wall has a collider but no Rigidbody, so the hit has no body to name.
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // The last argument is the ray's length: 8.9 ends 0.1 before the face at 9.
    EXPECT_FALSE(Physics::Raycast(runtime, {0, 1, 0}, {0, 0, 1}, 8.9f)) << "short of the wall";
    EXPECT_FALSE(Physics::Raycast(runtime, {0, 1, 0}, {0, 0, -1})) << "behind the ray";
    EXPECT_FALSE(Physics::Raycast(runtime, {0, 1, 0}, Vector3::zero())) << "no direction";
}

TEST_F(RaycastTest, FarHitsKeepTheirPrecision) {
    Box("FarWall", {0, 0, 3000}, {10, 10, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 0, 0}, {0, 0, 1}, hit));
    // Floats near 3000 are about 0.00024 apart, so this tolerance leaves room for only about four
    // such steps.
    EXPECT_NEAR(hit.distance, 2999.0f, 1e-3f);
}

TEST_F(RaycastTest, ClosestHitWinsAndTheOriginsOwnColliderIsSkipped) {
    Box("Inside", {0, 0, 0}, {2, 2, 2});
    Box("Second", {0, 0, 5}, {2, 2, 2});
    Box("Third", {0, 0, 8}, {2, 2, 2});
    RaycastHit hit;
    // The ray starts in the middle of Inside, whose far face at z = 1 must not be reported either.
    // Second is met at z = 4, ahead of Third at z = 7.
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Second");
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryOrTheWorldSaysNo) {
    Box("Zone", {0, 0, 5}, {2, 2, 1}, 0, /*trigger=*/true);
    Box("Wall", {0, 0, 10}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Zone");
    // The zone's face at z = 4.5 hides the wall's at 9.5 until triggers are ignored, here for this
    // query alone.
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 0, 0}, {0, 0, 1}, hit, 100.0f,
                                 Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
    // Queries that name no trigger rule of their own follow this world setting.
    world.queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
}

TEST_F(RaycastTest, RotatedScaledAndChildCollidersAreWhereTheirTransformsSay) {
    // A thin slab turned 90 degrees about y faces the ray with its long side.
    GameObject* slab = Box("Slab", {0, 0, 10}, {4, 1, 0.2f});
    // After the turn the slab's 4 unit side runs along the ray, reaching 2 units either way from z
    // = 10, so the near face is at 8.
    slab->transform()->SetEulerAngles({0, 90, 0});
    slab->transform()->SetLocalScale({1, 1, 10});  // 0.2 * 10 = 2 wide across the ray
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);

    // A collider on a child of a body: the hit names the child, the transform the body.
    runtime.BeginBuild();
    GameObject* car = runtime.CreateObject("Car");
    car->transform()->SetPosition({5, 0, 0});
    car->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* door = runtime.CreateObject("Door", car->transform());
    door->transform()->SetLocalPosition({0, 0, 2});
    door->tag = "Car";
    // The sphere's centre is at z = 0 + 2 and its default radius is 0.5, so a ray from z = -10
    // meets it after 12 - 0.5 = 11.5 units.
    door->AddComponent<SphereCollider>();
    runtime.EndBuild();
    ASSERT_TRUE(Physics::Raycast(runtime, {5, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), door);
    EXPECT_EQ(hit.transform(), car->transform());
    EXPECT_EQ(hit.rigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
}

TEST_F(RaycastTest, MeshCollidersAreHitOnTheirTriangles) {
    runtime.BeginBuild();
    GameObject* floor = runtime.CreateObject("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    // Every three indices make a triangle. These two share the edge from corner 0 to corner 2, and
    // the ray below, at x = 3 and z = 3, falls exactly on it, so neither triangle may miss its own
    // border.
    mesh->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    runtime.EndBuild();
    floor->transform()->SetPosition({0, -2, 0});
    Frames(1);  // moved by its transform
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {3, 5, 3}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-4f);
    // The sign is left open, so the test does not fix which side of the triangle the normal points
    // to.
    EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-4f);
    EXPECT_EQ(hit.gameObject(), floor);
}

TEST_F(RaycastTest, OverlapSphereFindsWhatTouchesIt) {
    Box("A", {0, 0, 0}, {1, 1, 1});
    Box("B", {1.6f, 0, 0}, {1, 1, 1}, 3);
    Box("Zone", {-1.6f, 0, 0}, {1, 1, 1}, 0, true);
    Box("Away", {5, 0, 0}, {1, 1, 1});
    std::vector<Collider*> found;
    // B and Zone have their near faces 1.6 - 0.5 = 1.1 from the centre, just within 1.2, and Away
    // starts at 4.5. Zone counts because triggers are included by default.
    EXPECT_EQ(Physics::OverlapSphere(runtime, {0, 0, 0}, 1.2f, found), 3);
    // The mask drops B on layer 3 and the trigger rule drops Zone, which leaves A.
    EXPECT_EQ(Physics::OverlapSphere(runtime, {0, 0, 0}, 1.2f, found, ~LayerMask::Layer(3),
                                     QueryTriggerInteraction::Ignore),
              1);
    EXPECT_EQ(found[0]->gameObject()->name, "A");
}

}  // namespace
}  // namespace engine::testing

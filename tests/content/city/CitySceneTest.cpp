// The city as scene objects: names, tags and layers the game's rules look for, colliders the
// rope and the beam hit, and a navigation mesh that the landmarks, rings and routes stand on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/ContentData.h"
#include "content/city/CityBuilder.h"
#include "core/GameLayers.h"
#include "platform/kits/TrafficNode.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"

namespace content {
namespace {

using engine::Vector3;

struct BuiltCity {
    engine::Runtime runtime;
    CityLayout city;
    BuiltCity() {
        runtime.AddService<engine::PhysicsWorld>();
        runtime.AddService<engine::NavMesh>();
        city = BuildCity(runtime, DataFile("city.json"));
        engine::testing::RunFrameSteps(runtime, 2, 0.02f);
    }
};

class CitySceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { built_ = new BuiltCity(); }
    static void TearDownTestSuite() {
        delete built_;
        built_ = nullptr;
    }
    engine::Runtime& rt() { return built_->runtime; }
    const CityLayout& city() { return built_->city; }
    engine::NavMesh& nav() { return rt().Service<engine::NavMesh>(); }

    static BuiltCity* built_;
};
BuiltCity* CitySceneTest::built_ = nullptr;

float PathLength(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += Vector3::Distance(corners[i - 1], corners[i]);
    }
    return length;
}

TEST_F(CitySceneTest, BuildingsAreClimbableAndTheRopeFindsTheirWalls) {
    for (const Building& b : city().buildings) {
        engine::GameObject* o = b.object.get();
        ASSERT_NE(o, nullptr) << b.name;
        EXPECT_EQ(o->tag, "FreeClimb");
        EXPECT_EQ(o->layer, game::layers::RopeInteraction);
        std::vector<engine::BoxCollider*> boxes;
        o->GetComponents(boxes);
        EXPECT_EQ(boxes.size(), b.tiers.size()) << b.name;
    }
    // A rope thrown at the bank's front from across the street catches its wall.
    const Landmark* bank = city().FindLandmark(LandmarkKind::Bank);
    const Place* entrance = city().FindPlace("bank.entrance");
    const Vector3 from = entrance->Offset({0, 6, -20});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(rt(), from, entrance->forward(), hit, 80.0f,
                                         engine::LayerMask::Layer(game::layers::RopeInteraction)));
    EXPECT_EQ(hit.gameObject(), bank->object.get());
    EXPECT_EQ(hit.gameObject()->tag, "FreeClimb");
}

TEST_F(CitySceneTest, PropsAreMovableTaggedThingsTheBeamCanHit) {
    int benches = 0, boards = 0;
    for (const Prop& p : city().props) {
        engine::GameObject* o = p.object.get();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name, PropObjectName(p.kind));
        EXPECT_EQ(o->tag, p.kind == PropKind::Billboard ? "BigBoards" : "Props");
        engine::Rigidbody* body = o->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << o->name;
        EXPECT_TRUE(body->isKinematic);
        EXPECT_NE(o->GetComponent<engine::BoxCollider>(), nullptr);
        ASSERT_NE(o->GetComponent<engine::MeshRenderer>(), nullptr);
        benches += p.kind == PropKind::Bench ? 1 : 0;
        boards += p.kind == PropKind::Billboard ? 1 : 0;
    }
    EXPECT_GT(benches, 10);
    EXPECT_EQ(boards, city().config.props.billboards);
    for (const char* name : {"MepTree", "PalmTree", "Bench", "Sign", "BusStop"}) {
        EXPECT_NE(rt().Find(name), nullptr) << name;
    }
    // The beam's ray, from eye height at a bench, meets the bench.
    const Prop* bench = city().PropsOf(PropKind::Bench).front();
    const Vector3 target = bench->position + Vector3{0, 0.5f, 0};
    const Vector3 eye = target + Vector3{3.0f, 1.2f, 0.0f};
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(rt(), eye, (target - eye).normalized(), hit, 10.0f));
    EXPECT_EQ(hit.gameObject(), bench->object.get());
}

TEST_F(CitySceneTest, WaterMapAndWayPointsAreWhereTheGameLooks) {
    engine::GameObject* water = city().waterfront.trigger.get();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->tag, "Water");
    EXPECT_EQ(water->layer, game::layers::Water);
    EXPECT_TRUE(water->GetComponent<engine::BoxCollider>()->isTrigger);
    // Falling off the promenade ends in the trigger.
    const Place* front = city().FindPlace("waterfront");
    std::vector<engine::Collider*> touching;
    const Vector3 below{front->position.x, city().waterfront.level - 0.5f,
                        city().waterfront.promenade.minZ - 5.0f};
    ASSERT_GT(engine::Physics::OverlapSphere(rt(), below, 0.3f, touching), 0);
    EXPECT_EQ(touching.front()->gameObject(), water);

    engine::GameObject* plane = city().map.plane.get();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->layer, game::layers::MapPlane);
    EXPECT_NE(plane->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_LT(plane->transform()->position().y, -100.0f);
    ASSERT_NE(city().map.picture, nullptr);
    // The picture covers the map's area one to one.
    EXPECT_NEAR(plane->GetComponent<engine::MeshFilter>()->mesh->bounds().extents.x * 2.0f,
                city().map.area.width(), 0.01f);

    for (const auto* loops : {&city().rings, &city().routes}) {
        for (const WayPointLoop& loop : *loops) {
            engine::GameObject* root = rt().Find("WayPoints/" + loop.name);
            ASSERT_NE(root, nullptr) << loop.name;
            ASSERT_EQ(root->transform()->childCount(), static_cast<int>(loop.points.size()));
            for (size_t k = 0; k < loop.points.size(); k += 7) {
                EXPECT_EQ(loop.objects[k].get(),
                          root->transform()->GetChild(static_cast<int>(k))->gameObject());
                EXPECT_EQ(
                    Vector3::Distance(loop.objects[k]->transform()->position(), loop.points[k]),
                    0.0f);
            }
        }
    }
}

// The map cameras look at this picture from above; were it flipped on its plane, the map
// would show the city mirrored: the hospital's red disc must lie under the hospital itself.
TEST_F(CitySceneTest, TheMapPictureLiesOnItsPlaneTheRightWayRound) {
    const engine::GameObject* plane = city().map.plane.get();
    ASSERT_NE(plane, nullptr);
    const engine::Mesh& mesh = *plane->GetComponent<engine::MeshFilter>()->mesh;
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Two opposite corners of the quad and the picture's coordinates there.
    const auto& a = mesh.vertices[0];
    const auto& c = mesh.vertices[2];
    ASSERT_NE(a.position.x, c.position.x);
    ASSERT_NE(a.position.z, c.position.z);
    const engine::Texture2D& picture = *city().map.picture;
    const auto pixelAt = [&](float x, float z) {
        const Vector3 local = Vector3{x, 0, z} - plane->transform()->position();
        const float u =
            a.uv.x + (c.uv.x - a.uv.x) * (local.x - a.position.x) / (c.position.x - a.position.x);
        const float v =
            a.uv.y + (c.uv.y - a.uv.y) * (local.z - a.position.z) / (c.position.z - a.position.z);
        return picture.GetPixel(static_cast<int>(u * static_cast<float>(picture.width())),
                                static_cast<int>(v * static_cast<float>(picture.height())));
    };
    const Landmark* hospital = city().FindLandmark(LandmarkKind::Hospital);
    ASSERT_NE(hospital, nullptr);
    // Inside the disc round its icon, clear of the white cross on it.
    const engine::Color red = engine::Color::Hex(0xe02828);
    const engine::Color at =
        pixelAt(hospital->footprint.centerX() - 5.0f, hospital->footprint.centerZ() + 5.0f);
    EXPECT_NEAR(at.r, red.r, 0.03f);
    EXPECT_NEAR(at.g, red.g, 0.03f);
    EXPECT_NEAR(at.b, red.b, 0.03f);
    // And north of the city is land, south of it the water.
    const engine::Color south = pixelAt(city().map.area.centerX(), city().map.area.minZ + 2.0f);
    EXPECT_GT(south.b, south.r + 0.2f) << "water at the bottom of the picture";
}

TEST_F(CitySceneTest, LandmarkEntrancesAndWalkersRoutesStandOnTheNavigationMesh) {
    ASSERT_TRUE(nav().isBuilt());
    for (const Landmark& l : city().landmarks) {
        engine::NavMeshHit hit;
        ASSERT_TRUE(nav().SamplePosition(l.entrance, hit, 0.6f)) << l.name;
        EXPECT_NEAR(hit.position.y, l.entrance.y, 0.3f) << l.name;
    }
    // Every entrance can be walked to from the start.
    const Vector3 start = city().start.position;
    for (const Landmark& l : city().landmarks) {
        std::vector<Vector3> corners;
        engine::NavMeshPathStatus status;
        ASSERT_TRUE(nav().CalculatePath(start, l.entrance, corners, &status)) << l.name;
        EXPECT_EQ(status, engine::NavMeshPathStatus::PathComplete) << l.name;
    }
    for (const WayPointLoop& route : city().routes) {
        for (const Vector3& p : route.points) {
            engine::NavMeshHit hit;
            EXPECT_TRUE(nav().SamplePosition(p, hit, 0.6f)) << route.name;
        }
    }
}

TEST_F(CitySceneTest, EveryRingLegIsDrivableAlongItsLane) {
    for (const WayPointLoop& ring : city().rings) {
        for (size_t k = 0; k < ring.points.size(); ++k) {
            const Vector3& a = ring.points[k];
            const Vector3& b = ring.points[(k + 1) % ring.points.size()];
            std::vector<Vector3> corners;
            engine::NavMeshPathStatus status;
            ASSERT_TRUE(nav().CalculatePath(a, b, corners, &status)) << ring.name << " leg " << k;
            ASSERT_EQ(status, engine::NavMeshPathStatus::PathComplete) << ring.name << " leg " << k;
            EXPECT_LT(PathLength(corners), Vector3::Distance(a, b) * 1.1f + 0.5f)
                << ring.name << " leg " << k;
        }
    }
}

TEST_F(CitySceneTest, RoofsAreWalkableIslandsAboveTheStreets) {
    const RoofSpot& spot = city().rooftops.front();
    engine::NavMeshHit hit;
    ASSERT_TRUE(nav().SamplePosition(spot.position, hit, 1.0f));
    EXPECT_NEAR(hit.position.y, spot.position.y, 0.3f);
    // From the roof there is no walking down to the street: only the rope gets one there.
    std::vector<Vector3> corners;
    engine::NavMeshPathStatus status = engine::NavMeshPathStatus::PathComplete;
    nav().CalculatePath(spot.position, city().start.position, corners, &status);
    EXPECT_NE(status, engine::NavMeshPathStatus::PathComplete);
    // Nothing of the street level is left inside a building.
    const Building& b = city().buildings[static_cast<size_t>(spot.building)];
    const Vector3 inside{b.footprint.centerX(), 0.0f, b.footprint.centerZ()};
    ASSERT_TRUE(nav().SamplePosition(inside, hit, 2.0f) == false || hit.position.y > 1.0f);
}

TEST_F(CitySceneTest, StaticGeometryDrawsInAFewMergedBatches) {
    const auto renderers = rt().FindObjectsOfType<engine::MeshRenderer>();
    int merged = 0, other = 0;
    for (engine::MeshRenderer* r : renderers) {
        (r->gameObject()->name == "Combined Mesh" ? merged : other)++;
    }
    // Two materials (lit and glowing) per cell at most; props, the map plane and its
    // landmarks' names on their own.
    const CityConfig& c = city().config;
    const int cells =
        static_cast<int>(std::ceil(2600.0f / c.cellSize) * std::ceil(2400.0f / c.cellSize));
    EXPECT_GT(merged, 10);
    EXPECT_LE(merged, 2 * cells);
    EXPECT_EQ(other, static_cast<int>(city().props.size() + 1 + city().landmarks.size()));
    // A building keeps its collider but no renderer of its own.
    EXPECT_EQ(city().buildings.front().object->GetComponent<engine::MeshRenderer>(), nullptr);
}

// Two builds in two runtimes make the same meshes, vertex for vertex.
TEST(CitySceneDeterminismTest, TheSameDataBuildsTheSameWorldToTheByte) {
    auto digest = [] {
        engine::Runtime rt;
        const CityLayout city = BuildCity(rt, DataFile("city.json"), {false});
        uint64_t h = 1469598103934665603ull;
        for (engine::MeshRenderer* r : rt.FindObjectsOfType<engine::MeshRenderer>()) {
            for (const engine::MeshVertex& v : r->mesh()->vertices) {
                const auto* p = reinterpret_cast<const unsigned char*>(&v);
                for (size_t i = 0; i < sizeof(v); ++i) {
                    h = (h ^ p[i]) * 1099511628211ull;
                }
            }
        }
        return std::pair{h ^ city.Hash(), rt.FindObjectsOfType<engine::MeshRenderer>().size()};
    };
    EXPECT_EQ(digest(), digest());
}

}  // namespace
}  // namespace content

/*
 * Checks the ready-made models by building real copies in a runtime and inspecting the result:
 * hierarchy, tags, colliders, effects, shared assets and moving parts. The fixture registers the
 * templates in its own runtime; tests then instantiate one by name, walk to a child by path and
 * compare what they find there. Tests about motion or particles also step frames at a fixed rate,
 * so their outcome depends on step counts and not on the clock. Warnings logged during a fixture
 * test are collected in the fixture, which lets a test demand silence or one particular message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/models/CarModels.h"
#include "content/models/ModelKit.h"
#include "content/models/ModelTemplates.h"
#include "core/DataProvider.h"
#include "core/GameLayers.h"
#include "platform/anim/Animator.h"
#include "platform/kits/DoorSwing.h"
#include "platform/kits/ShooterWeapon.h"
#include "platform/kits/Spinner.h"
#include "platform/kits/WheelSpin.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// Fixed frame time in seconds, so ten frames make a sixth of a second.
constexpr float kStep = 1.0f / 60.0f;

// gtest constructs a new fixture object for each test, so the runtime, its copies and the
// collected warnings do not carry over from one test to the next.
class ModelTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink goes in before the templates are registered, so a warning from registration is
        // recorded too. The lambda captures nothing and gets the fixture back through the user
        // pointer, which is why this is passed as the last argument.
        engine::Log::SetSink(
            [](engine::LogLevel level, std::string_view subsystem, std::string_view message,
               void* self) {
                // Levels below Warning are dropped, so ordinary messages do not upset the tests
                // that check how many entries there are.
                if (level >= engine::LogLevel::Warning) {
                    static_cast<ModelTemplatesTest*>(self)->warnings.push_back(
                        std::string(subsystem) + ": " + std::string(message));
                }
            },
            this);
        RegisterModelTemplates(rt);
    }
    // Detaches the sink while the fixture still exists. Members are destroyed in reverse order,
    // warnings before rt, so a message logged during the runtime's teardown would otherwise be
    // pushed into a vector that is already gone.
    void TearDown() override { engine::Log::SetSink(nullptr, nullptr); }

    // The copy lives in rt and the returned pointer does not own it; a test that wants it gone
    // earlier calls rt.Destroy.
    GameObject* Copy(std::string_view name, const Vector3& at = Vector3::zero()) {
        return engine::Resources::Of(rt).Instantiate(rt, name, at, engine::Quaternion::identity());
    }
    // Takes a slash-separated path below the root and gives nullptr when nothing is found, so a
    // caller can either assert on the result or use it to skip an optional part.
    static GameObject* Child(GameObject* root, const char* path) {
        engine::Transform* t = root->transform()->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }

    // Must stay declared ahead of physics: members are initialised in declaration order, and the
    // initialiser of physics already calls into rt.
    engine::Runtime rt;
    // Added while the fixture is being constructed, so the service exists before SetUp registers
    // the templates and before a copy is made.
    engine::PhysicsWorld& physics = rt.AddService<engine::PhysicsWorld>();
    std::vector<std::string> warnings;
};

// What a copy of a template must offer the components wired to it.
struct Contract {
    const char* name;
    const char* tag;
    int layer;
    std::vector<const char*> children;  // paths under the root
    std::vector<const char*> inactive;  // present but hidden until the game shows them
};

// The parts shared by the car rows of the table. A name added here becomes a demand on every
// template whose row uses CarChildren.
const char* const kCarChildren[] = {
    "Body",           "Glass",           "Trim",          "HeadLights",     "TailLights",
    "WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight", "Boosters"};

// Puts the ten shared parts first and appends the extras. Truck passes two, so twelve paths are
// checked for it.
std::vector<const char*> CarChildren(std::vector<const char*> extra = {}) {
    std::vector<const char*> all(std::begin(kCarChildren), std::end(kCarChildren));
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

// The table is built on the first call and kept until the program ends, so the reference stays
// valid for the loops that walk it. Its names are compared with ModelTemplateNames(), so adding,
// removing or renaming a template needs the same change here.
const std::vector<Contract>& Contracts() {
    using game::layers::Car;
    using game::layers::Helicopter;
    static const std::vector<Contract> contracts{
        {"Sedan", "Car", Car, CarChildren(), {}},
        {"Hatchback", "Car", Car, CarChildren(), {}},
        {"SUV", "Car", Car, CarChildren(), {}},
        {"Taxi", "Car", Car, CarChildren({"RoofSign"}), {}},
        {"SportsCar", "Car", Car, CarChildren(), {}},
        {"PoliceCar", "Car", Car, CarChildren({"LightBar"}), {}},
        {"GangsterCar", "GangsterCar", Car, CarChildren(), {}},
        {"KidnapperCar", "Car", Car, CarChildren(), {}},
        {"Van", "Car", Car, CarChildren({"Livery"}), {}},
        {"BombVan", "Car", Car, CarChildren({"Livery", "BombCrate", "BombCrate/Light"}), {}},
        {"Truck", "Car", Car, CarChildren({"Cargo", "WheelMiddleLeft"}), {}},
        {"LoadedTruck", "Car", Car, CarChildren({"Cargo/Barrels"}), {}},
        {"TrafficCar", "Car", Car, CarChildren(), {}},
        {"PoliceHelicopter",
         "Helicopter",
         Helicopter,
         {"Body", "Glass", "Rotor", "TailRotor", "Beacons"},
         {}},
        {"MissionHelicopter",
         "Helicopter",
         Helicopter,
         {"Body", "Glass", "Rotor", "TailRotor"},
         {}},
        {"HoverBoard",
         "Untagged",
         0,
         {"HoverBody", "HoverBody/PlayerStandingPositionOnHoverBoard", "HoverBody/Trails",
          "HoverBody/Trails/TrailLeft", "HoverBody/Trails/TrailRight", "PlayerExitPosition",
          "hovericon"},
         {"Effect"}},
        {"HoverBike",
         "Untagged",
         0,
         {"PlayerSittingPositionOnHoverBike", "PlayerGetOnBikePosition", "PlayerExitPosition",
          "hovericon"},
         {"snowBeam"}},
        {"HoverCar",
         "HoverCar",
         0,
         {"PlayerGetInCarPosition", "PlayerDrivingPositionOnCar", "carDoorIndicator", "hovericon",
          "Door"},
         {"snowBeam"}},
        {"CarWreck", "Untagged", 0, {"Body", "Smoke", "Flames"}, {"Boosters"}},
        {"HelicopterWreck", "Untagged", 0, {"Hulk/Body", "Hulk/Rotor", "Smoke"}, {}},
        {"VanWreck", "Untagged", 0, {"Body", "Smoke"}, {}},
        {"TruckWreck", "Untagged", 0, {"Body", "Smoke"}, {"Cargo/Barrels"}},
        {"Debris", "Untagged", 0, {"Body", "Smoke"}, {}},
        {"ShotGun", "Untagged", 0, {"Model", "muzzle"}, {}},
        {"Sniper", "Untagged", 0, {"Model", "muzzle"}, {}},
        {"Rifle", "Untagged", 0, {"Model", "muzzle"}, {}},
        {"Guns", "Untagged", 0, {}, {"Type: ShotGun", "Type: Sniper", "Type: Rifle"}},
        {"Coin", "Coin", 0, {"Model"}, {}},
        {"CheckPoint", "CheckPoint", 0, {"Ring", "Beam", "Sparkles"}, {}},
        {"FinalCheckPoint", "CheckPoint", 0, {"Ring", "Beam", "Sparkles"}, {}},
        {"GuidanceArrow", "Untagged", 0, {"Arrow"}, {}},
        {"ParkingBay", "Parking", 0, {"Lines", "Sign"}, {}},
        {"FireSpot", "Untagged", 0, {"fire", "fire/Fire", "Scorch"}, {"smoke"}},
        {"Bomb", "Untagged", 0, {"Crate", "Timer", "Light"}, {}},
        {"IceBurst", "Untagged", 0, {"Crystals", "Shards", "Mist"}, {}},
        {"FreezeFX", "Untagged", 0, {"Sparkles", "Frost"}, {}},
        {"ShatterFX", "Untagged", 0, {"Shards", "Dust"}, {}},
        {"RedFlare", "Untagged", 0, {"Glow", "Core", "Sparks"}, {}},
        {"BeamSparks", "Untagged", 0, {"Sparks"}, {}},
        {"Explosion", "Untagged", 0, {"Flash", "Fireball", "Smoke", "Debris"}, {}},
        {"SpeedEffect", "Untagged", 0, {"Streak"}, {}},
        {"MuzzleFlash", "Untagged", 0, {"Sparks"}, {}},
        {"SnowBeam", "Untagged", 0, {"Cone", "Snow"}, {}},
    };
    return contracts;
}

TEST_F(ModelTemplatesTest, EveryTemplateCopiesWithItsNamedChildrenTagAndLayer) {
    // Every registered name has a contract here and every contract a template.
    std::set<std::string_view> listed;
    for (const Contract& c : Contracts()) {
        // The views point at string literals, which outlive the set.
        listed.insert(c.name);
    }
    EXPECT_EQ(listed,
              std::set<std::string_view>(ModelTemplateNames().begin(), ModelTemplateNames().end()));
    for (const Contract& c : Contracts()) {
        SCOPED_TRACE(c.name);
        GameObject* copy = Copy(c.name);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name, std::string(c.name) + "(Clone)");
        EXPECT_EQ(copy->tag, c.tag);
        EXPECT_EQ(copy->layer, c.layer);
        for (const char* path : c.children) {
            GameObject* child = Child(copy, path);
            ASSERT_NE(child, nullptr) << path;
            // Takes the parents into account as well: "BombCrate/Light" passes only if BombCrate
            // is switched on too.
            EXPECT_TRUE(child->activeInHierarchy()) << path;
        }
        for (const char* path : c.inactive) {
            GameObject* child = Child(copy, path);
            ASSERT_NE(child, nullptr) << path;
            // Reads the object's own flag, so a part that is hidden merely through its parent does
            // not meet the contract.
            EXPECT_FALSE(child->activeSelf()) << path;
        }
    }
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ModelTemplatesTest, VehiclesCarryASolidColliderThatFitsTheirBody) {
    for (const char* name : {"Sedan", "SportsCar", "SUV", "Van", "Truck", "PoliceHelicopter",
                             "HoverBoard", "HoverBike", "HoverCar", "CarWreck", "Bomb"}) {
        SCOPED_TRACE(name);
        GameObject* copy = Copy(name);
        auto* box = copy->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger);
        // The collider spans the shell (body, glass, cargo) to within a hand's width.
        bool any = false;
        // Running corners of the combined shell. Only x and z are compared below, so y is set to
        // zero once parts are merged.
        Vector3 low, high;
        for (const char* part : {"Body", "Glass", "Cargo", "HoverBody/Body", "Crate"}) {
            // The list covers several kinds of model and one template has only some of these
            // parts, so a missing one is skipped; the assertion after the loop catches a model
            // that has none.
            GameObject* shell = Child(copy, part);
            if (shell == nullptr) {
                continue;
            }
            const engine::Bounds& b = shell->GetComponent<engine::MeshFilter>()->mesh->bounds();
            // Mesh bounds are in the part's own space, so the part's local position is added to
            // bring them into its parent's space. Rotation and scale are not applied.
            const Vector3 centre = shell->transform()->localPosition() + b.center;
            const Vector3 lo = centre - b.extents;
            const Vector3 hi = centre + b.extents;
            // The first part found sets both corners and later ones only widen them. Parts
            // reaching from -2 to 1 and from 0 to 2.5 along z give -2 to 2.5, so a length of 4.5
            // and a centre at 0.25.
            low = any ? Vector3(std::min(low.x, lo.x), 0.0f, std::min(low.z, lo.z)) : lo;
            high = any ? Vector3(std::max(high.x, hi.x), 0.0f, std::max(high.z, hi.z)) : hi;
            any = true;
        }
        ASSERT_TRUE(any);
        EXPECT_NEAR(box->size.x, high.x - low.x, 0.3f);
        EXPECT_NEAR(box->size.z, high.z - low.z, 0.4f);
        EXPECT_NEAR(box->center.x, (low.x + high.x) * 0.5f, 0.2f);
        EXPECT_NEAR(box->center.z, (low.z + high.z) * 0.5f, 0.3f);
    }
}

TEST_F(ModelTemplatesTest, PickupsAndMarkersAreTriggersTheHeroCanWalkInto) {
    struct Case {
        const char* name;
        const char* triggerPath;  // "" for the root
        const char* tag;
    };
    for (const Case& c :
         {Case{"Coin", "", "Coin"}, Case{"CheckPoint", "", "CheckPoint"},
          Case{"FinalCheckPoint", "", "CheckPoint"}, Case{"ParkingBay", "", "Parking"},
          Case{"FireSpot", "fire/Fire", "Enemy"}}) {
        SCOPED_TRACE(c.name);
        GameObject* copy = Copy(c.name);
        GameObject* holder = *c.triggerPath == '\0' ? copy : Child(copy, c.triggerPath);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->tag, c.tag);
        // Asks for the general Collider type, so the shape of the trigger is left open.
        auto* collider = holder->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger);
    }
    // Instantiating adds "(Clone)" to the root's name; this child has to keep its plain one.
    EXPECT_EQ(Child(Copy("FireSpot"), "fire/Fire")->name, "Fire");
}

TEST_F(ModelTemplatesTest, WheelsRollWithTheCarAndRotorsSpin) {
    GameObject* car = Copy("Sedan");
    // Placed 20 units to the side, clear of the car, which is driven along z below.
    GameObject* heli = Copy("PoliceHelicopter", {20.0f, 0.0f, 0.0f});
    auto* spin = car->GetComponent<engine::WheelSpin>();
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->wheels.size(), 4u);
    // Two frames pass before the rest poses are read, so whatever the components do on starting up
    // is not counted as rolling or spinning.
    engine::testing::RunFrameSteps(rt, 2, kStep);
    GameObject* wheel = Child(car, "WheelFrontLeft");
    const engine::Quaternion restWheel = wheel->transform()->localRotation();
    GameObject* rotor = Child(heli, "Rotor");
    const engine::Quaternion restRotor = rotor->transform()->localRotation();

    // A quarter turn of a wheel of radius 0.36 is 0.565 m forward.
    const float quarter = 0.36f * 3.14159265f * 0.5f;
    // The distance is spread over ten frames, about 0.0565 m each, which is 9 degrees of roll per
    // frame and 90 in total.
    for (int i = 1; i <= 10; ++i) {
        car->transform()->SetPosition({0.0f, 0.0f, quarter * static_cast<float>(i) / 10.0f});
        rt.Frame(kStep);
    }
    EXPECT_NEAR(engine::Quaternion::Angle(restWheel, wheel->transform()->localRotation()), 90.0f,
                1.0f);
    // Each wheel is compared with the rest pose of the front left one, so this also relies on the
    // wheels sharing the same rest rotation.
    for (const auto& w : spin->wheels) {
        EXPECT_NEAR(engine::Quaternion::Angle(restWheel, w->transform()->localRotation()), 90.0f,
                    1.0f);
    }
    // The rotor turns on its own, about the vertical.
    EXPECT_GT(engine::Quaternion::Angle(restRotor, rotor->transform()->localRotation()), 20.0f);
    // The up vector keeps y at 1 only when the turn is about the vertical axis; a tilt of 20
    // degrees would already lower it to about 0.94.
    EXPECT_NEAR((rotor->transform()->localRotation() * Vector3::up()).y, 1.0f, 1e-4f);
}

TEST_F(ModelTemplatesTest, OneShotEffectsStopByThemselvesAndLoopingOnesKeepGoing) {
    struct Case {
        const char* name;
        bool loops;
        double midPlay;  // seconds after it was shown
    };
    for (const Case& c :
         {Case{"IceBurst", false, 0.3}, Case{"FreezeFX", false, 0.3}, Case{"ShatterFX", false, 0.3},
          Case{"Explosion", false, 0.3}, Case{"MuzzleFlash", false, 0.03},
          Case{"RedFlare", true, 0.3}, Case{"BeamSparks", true, 0.3}, Case{"SnowBeam", true, 0.3},
          Case{"FireSpot", true, 0.3}}) {
        SCOPED_TRACE(c.name);
        GameObject* copy = Copy(c.name);
        std::vector<engine::ParticleSystem*> systems =
            copy->GetComponentsInChildren<engine::ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        engine::testing::RunSeconds(rt, c.midPlay, kStep);
        // The live particles are summed over the whole effect, so one system may be empty at this
        // moment as long as another shows something.
        int live = 0;
        for (engine::ParticleSystem* p : systems) {
            live += p->particleCount();
        }
        EXPECT_GT(live, 0) << "nothing to see mid-play";
        engine::testing::RunSeconds(rt, 6.0, kStep);
        for (engine::ParticleSystem* p : systems) {
            // Checked per system: a one-shot effect fails if a single part of it is still running,
            // and a looping effect fails if a single part has stopped.
            EXPECT_EQ(p->isStopped(), !c.loops) << p->gameObject()->name;
        }
        // Removes this effect and runs a frame before the next case, so the cases do not pile up
        // in one runtime.
        rt.Destroy(copy);
        rt.Frame(kStep);
    }
}

TEST_F(ModelTemplatesTest, GunsFollowTheCatalogueAndItsBars) {
    GameObject* guns = Copy("Guns");
    const game::GunList catalogue = game::DataProvider::GetGunsDataList();
    // The guns start hidden, so childCount and GetChild have to include inactive children. Child
    // order must equal catalogue order, since the loop pairs the two by index.
    ASSERT_EQ(guns->transform()->childCount(), static_cast<int>(catalogue.size()));
    // Starting values that the first gun is expected to replace: a huge one for the minimum and
    // zero for the maximum.
    float slowest = 1e9f;
    float fastest = 0.0f;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        SCOPED_TRACE(catalogue[i]->Name);
        GameObject* gun = guns->transform()->GetChild(static_cast<int>(i))->gameObject();
        EXPECT_EQ(gun->name, catalogue[i]->Name);
        auto* weapon = gun->GetComponent<engine::ShooterWeapon>();
        ASSERT_NE(weapon, nullptr);
        // The catalogue's bar values are scaled to weapon units, so an Accuracy of 0.5 would mean
        // a range of 100 and a Damage of 0.5 a damage of 50.
        EXPECT_FLOAT_EQ(weapon->damage, 100.0f * catalogue[i]->Damage);
        EXPECT_FLOAT_EQ(weapon->range, 200.0f * catalogue[i]->Accuracy);
        ASSERT_NE(weapon->muzzle.get(), nullptr);
        EXPECT_EQ(weapon->muzzle->name, "muzzle");
        EXPECT_GT(weapon->muzzle->transform()->localPosition().z, 0.5f);  // at the barrel's end
        auto* flash = weapon->muzzle->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(flash, nullptr);
        // With playOnAwake set, the flash could go off as soon as the gun is shown instead of on a
        // shot.
        EXPECT_FALSE(flash->playOnAwake);
        slowest = std::min(slowest, weapon->fireRate);
        fastest = std::max(fastest, weapon->fireRate);
    }
    EXPECT_GT(fastest, 3.0f * slowest);  // the guns shoot differently, not only look different
}

TEST_F(ModelTemplatesTest, CopiesShareMeshesAndMaterialsSoTheRendererBatchesThem) {
    GameObject* a = Copy("Sedan");
    GameObject* b = Copy("Sedan");
    for (const char* part : {"Body", "Glass", "Trim", "HeadLights", "WheelRearLeft/Tyre"}) {
        SCOPED_TRACE(part);
        // Mesh and material are handles, so equality means the same shared object and not merely
        // equal contents. The check on material() also fails if reading it gave each renderer a
        // private copy.
        EXPECT_EQ(Child(a, part)->GetComponent<engine::MeshFilter>()->mesh,
                  Child(b, part)->GetComponent<engine::MeshFilter>()->mesh);
        EXPECT_EQ(Child(a, part)->GetComponent<engine::MeshRenderer>()->material(),
                  Child(b, part)->GetComponent<engine::MeshRenderer>()->material());
    }
    // A repaint swaps the paint and nothing else.
    RepaintCar(*b, 4);
    EXPECT_EQ(Child(b, "Body")->GetComponent<engine::MeshRenderer>()->material(),
              ModelKit::Of(rt).Paint(4));
    EXPECT_EQ(Child(a, "Body")->GetComponent<engine::MeshFilter>()->mesh,
              Child(b, "Body")->GetComponent<engine::MeshFilter>()->mesh);
    // Few draw parts: a car is a dozen renderers at most.
    EXPECT_LE(a->GetComponentsInChildren<engine::MeshRenderer>().size(), 12u);
}

// The kind and paint of each traffic copy, in order.
std::vector<std::string> TrafficLooks(int copies) {
    // Uses a runtime of its own, so a sequence that decides the looks starts afresh with each
    // call. That is what makes two calls comparable.
    engine::Runtime rt;
    RegisterModelTemplates(rt);
    std::vector<std::string> looks;
    for (int i = 0; i < copies; ++i) {
        GameObject* car = engine::Resources::Of(rt).Instantiate(rt, "TrafficCar", {},
                                                                engine::Quaternion::identity());
        // Joins mesh name and material name with a slash; the test below splits the text at the
        // first slash, so a mesh name must not contain one.
        looks.push_back(car->transform()
                            ->Find("Body")
                            ->gameObject()
                            ->GetComponent<engine::MeshFilter>()
                            ->mesh->name +
                        "/" +
                        car->transform()
                            ->Find("Body")
                            ->gameObject()
                            ->GetComponent<engine::MeshRenderer>()
                            ->material()
                            ->name);
    }
    return looks;
}

TEST(TrafficCarTest, CopiesVaryInKindAndPaintTheSameWayOnEveryRun) {
    const std::vector<std::string> first = TrafficLooks(24);
    // The order counts too: copy number n must look the same in both runs.
    EXPECT_EQ(first, TrafficLooks(24));
    std::set<std::string> kinds;
    std::set<std::string> paints;
    for (const std::string& look : first) {
        kinds.insert(look.substr(0, look.find('/')));
        paints.insert(look.substr(look.find('/') + 1));
    }
    // Lower bounds for 24 copies; they guard against a sequence that repeats but hardly varies.
    EXPECT_GE(kinds.size(), 4u);
    EXPECT_GE(paints.size(), 6u);
}

TEST_F(ModelTemplatesTest, TheHoverCarDoorOpensWhileDriving) {
    GameObject* car = Copy("HoverCar");
    auto* animator = car->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(car->GetComponent<engine::DoorSwing>(), nullptr);
    GameObject* door = Child(car, "Door");
    engine::testing::RunFrameSteps(rt, 2, kStep);
    // The closed pose is measured and not assumed, and both checks below take their angle from it.
    const engine::Quaternion shut = door->transform()->localRotation();
    // The test sets just the animator flag and reads just the door's rotation, so it covers the
    // whole path between them: over 60 degrees open after one second, and back within half a
    // degree a second after the flag is cleared.
    animator->SetBool("Driving", true);
    engine::testing::RunSeconds(rt, 1.0, kStep);
    EXPECT_GT(engine::Quaternion::Angle(shut, door->transform()->localRotation()), 60.0f);
    animator->SetBool("Driving", false);
    engine::testing::RunSeconds(rt, 1.0, kStep);
    EXPECT_LT(engine::Quaternion::Angle(shut, door->transform()->localRotation()), 0.5f);
}

TEST_F(ModelTemplatesTest, AnUnknownModelNameBuildsNothingAndSaysSo) {
    EXPECT_EQ(BuildModel(rt, nullptr, "Spaceship", "Spaceship"), nullptr);
    // Exactly one warning is expected, and the assertion stops the test before warnings[0] could
    // be read from an empty vector.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Spaceship"), std::string::npos);
    // The model's name and the object's name are separate arguments, and an object built directly
    // carries the given name without a "(Clone)" suffix.
    GameObject* built = BuildModel(rt, nullptr, "Taxi", "Taxi 7");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->name, "Taxi 7");
    EXPECT_TRUE(built->activeInHierarchy());
}

}  // namespace
}  // namespace content

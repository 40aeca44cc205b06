// What the hero's powers add to a frame of a city block: the eye-fire beam casts a 100 m ray
// every frame and acts on what it hits; a rope flight moves the hero every physics step; a
// frozen car waits out its freeze. Each is timed against the same frame without it, the beam's
// share against bare Bullet casting the same ray through the same boxes, and the heap
// allocations of steady frames are counted (the beam, the flight and the waiting freeze must
// make none).
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "core/GameLayers.h"
#include "freezing/PropsIce.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "platform/anim/Animator.h"
#include "platform/kits/FreeClimb.h"
#include "platform/kits/MeleeCombat.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RadialBlur.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/CountingAllocator.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing::AllocationCount;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGrid = 12;          // buildings a side
constexpr float kSpacing = 30.0f;  // between their middles
constexpr float kSide = 18.0f;     // their footprint
constexpr int kProps = 150;

float Height(int i, int j) {
    return 12.0f + static_cast<float>((i * 7 + j * 13) % 9) * 6.0f;
}

// A block of the city: a ground, a grid of buildings, props between them, the hero on its
// controller kit with the borrowed parts, and the camera with the rope.
struct PowersScene {
    engine::Runtime runtime;
    engine::PhysicsWorld& world = runtime.AddService<engine::PhysicsWorld>();
    GameObject* camera = nullptr;
    GameObject* heroObject = nullptr;
    game::GlacivarPlayer* hero = nullptr;
    game::Player* rope = nullptr;

    PowersScene() {
        runtime.BeginBuild();
        Box("Ground", {0, -0.5f, 0}, {1000, 1, 1000}, "Untagged", game::layers::Default, false);
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                const float h = Height(i, j);
                Box("Building",
                    {static_cast<float>(i) * kSpacing, h * 0.5f,
                     static_cast<float>(j) * kSpacing + 40.0f},
                    {kSide, h, kSide}, "FreeClimb", game::layers::RopeInteraction, false);
            }
        }
        for (int p = 0; p < kProps; ++p) {
            GameObject* prop = Box("Bench(Clone)",
                                   {static_cast<float>(p % kGrid) * kSpacing + 12.0f, 0.5f,
                                    static_cast<float>(p / kGrid) * kSpacing + 28.0f},
                                   {1.6f, 1, 0.6f}, "Props", game::layers::Default, true);
            prop->AddComponent<game::PropsIce>()->frozenWaitTime = 1.0e6f;
        }
        BuildCameraAndHero();
        runtime.EndBuild();
        for (int i = 0; i < 30; ++i) {
            runtime.Frame(kFrame);
        }
    }
    ~PowersScene() { game::GlacivarPlayer::Instance = nullptr; }

    GameObject* Box(const char* name, const Vector3& at, const Vector3& size, const char* tag,
                    int layer, bool body) {
        GameObject* o = runtime.CreateObject(name);
        o->tag = tag;
        o->layer = layer;
        o->transform()->SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = size;
        if (body) {
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        }
        return o;
    }
    GameObject* Part(const char* name, const Vector3& local) {
        GameObject* o = runtime.CreateObject(name, heroObject->transform());
        o->transform()->SetLocalPosition(local);
        return o;
    }
    void BuildCameraAndHero() {
        camera = runtime.CreateObject("ThirdPersonCamera");
        camera->AddComponent<engine::RadialBlur>()->SetEnabled(false);
        rope = camera->AddComponent<game::Player>();
        rope->Force = 60.0f;
        rope->MaximumDistanceToSetRope = 140.0f;
        rope->ropeLayerMask = engine::LayerMask::Layer(game::layers::RopeInteraction);
        rope->Rope =
            runtime.CreateObject("Rope", camera->transform())->AddComponent<engine::LineRenderer>();
        rope->SpeedEffect = runtime.CreateObject("SpeedEffect", camera->transform());

        heroObject = runtime.CreateObject("GlacivarPlayer1");
        heroObject->layer = game::layers::Player;
        heroObject->transform()->SetPosition({12.0f, 0.0f, 20.0f});
        auto* capsule = heroObject->AddComponent<engine::CharacterController>();
        capsule->height = 1.9f;
        capsule->radius = 0.35f;
        capsule->center = {0.0f, 0.95f, 0.0f};
        heroObject->AddComponent<engine::Rigidbody>()->useGravity = false;
        GameObject* model = runtime.CreateObject("Model", heroObject->transform());
        auto* animator = model->AddComponent<engine::Animator>();
        heroObject->AddComponent<engine::ThirdPersonController>()->cameraObject = camera;
        heroObject->AddComponent<engine::FreeClimb>();
        heroObject->AddComponent<engine::MeleeCombat>();
        hero = heroObject->AddComponent<game::GlacivarPlayer>();
        hero->PlayerAnimator = animator;
        hero->LineStartPoint = Part("LineStartPoint", {0.3f, 1.3f, 0.2f});
        hero->SpiralParent = Part("SpiralParent", {0.3f, 1.25f, 0.1f});
        hero->RopeSpiral = runtime.CreateObject("RopeSpiral", hero->SpiralParent->transform());
        hero->RopeSpiral->SetActive(false);
        hero->EyeFireStartPoint = Part("EyeFireStartPoint", {0.0f, 1.7f, 0.1f});
        hero->EyeFireEndPoint = runtime.CreateObject("EyeFireEndPoint", camera->transform());
        hero->EyeFireEndPoint->transform()->SetLocalPosition({0, 0, 30});
        GameObject* beam = Part("EyeFire", {});
        hero->EyeFireLine = beam->AddComponent<engine::LineRenderer>();
        beam->SetActive(false);
        hero->EyeFire = beam;
        hero->RedFlare = runtime.CreateObject("RedFlare");
        hero->RedFlare->SetActive(false);
        hero->MainCamera = camera;
        hero->ThirdPersonCamera = camera;
        hero->DragCamera = runtime.CreateObject("DragCamera");
    }

    // The camera behind the hero, looking at `target`.
    void Aim(const Vector3& target) {
        const Vector3 at = heroObject->transform()->position();
        Vector3 back = at - target;
        back.y = 0.0f;
        camera->transform()->SetPosition(at + back.normalized() * 4.0f + Vector3(0.6f, 2.0f, 0));
        camera->transform()->LookAt(target);
    }
};

// The props stand 12 m east of the buildings' rows: aimed at the first, the beam hits a copy
// of street furniture, which every rule of the beam looks at and none acts on.
const Vector3 kPropTarget{12.0f, 0.5f, 28.0f};

double AllocationsPerFrame(benchmark::State& state, long before) {
    return static_cast<double>(AllocationCount() - before) /
           static_cast<double>(state.iterations());
}

void EngineFrame(benchmark::State& state) {
    PowersScene scene;
    scene.Aim(kPropTarget);
    const long before = AllocationCount();
    for (auto _ : state) {
        scene.runtime.Frame(kFrame);
    }
    state.counters["allocs/frame"] = AllocationsPerFrame(state, before);
}

void EngineFrameWithTheBeam(benchmark::State& state) {
    PowersScene scene;
    scene.Aim(kPropTarget);
    // Stamina would run out in the beam's stance; here it lasts the whole run.
    scene.heroObject->GetComponent<engine::ThirdPersonController>()->strafeStaminaCost = 0.0f;
    scene.hero->EnableEyeFire();
    for (int i = 0; i < 10; ++i) {
        scene.runtime.Frame(kFrame);
    }
    const long before = AllocationCount();
    for (auto _ : state) {
        scene.runtime.Frame(kFrame);
    }
    state.counters["allocs/frame"] = AllocationsPerFrame(state, before);
    benchmark::DoNotOptimize(scene.hero->RedFlare->transform()->position().x);
}

// A flight of the rope, frame after frame, from one tower to another and back.
void EngineFrameInARopeFlight(benchmark::State& state) {
    PowersScene scene;
    game::Player& rope = *scene.rope;
    rope.BuildingTargetPosition = {200.0f, 40.0f, 200.0f};
    const long before = AllocationCount();
    long flightFrames = 0;
    for (auto _ : state) {
        rope.SetRope = true;  // held on: the hero keeps flying to the attach point
        if (rope.Distance < 2.0f && flightFrames > 0) {
            rope.BuildingTargetPosition.x = rope.BuildingTargetPosition.x > 100.0f ? 12.0f : 200.0f;
        }
        scene.runtime.Frame(kFrame);
        ++flightFrames;
    }
    state.counters["allocs/frame"] = AllocationsPerFrame(state, before);
}

// Bare Bullet: the same boxes in a collision world, the same 100 m ray each iteration.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    void Add(const Vector3& at, const Vector3& size) {
        shapes.push_back(
            std::make_unique<btBoxShape>(btVector3(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    BareWorld() {
        Add({0, -0.5f, 0}, {1000, 1, 1000});
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                const float h = Height(i, j);
                Add({static_cast<float>(i) * kSpacing, h * 0.5f,
                     static_cast<float>(j) * kSpacing + 40.0f},
                    {kSide, h, kSide});
            }
        }
        for (int p = 0; p < kProps; ++p) {
            Add({static_cast<float>(p % kGrid) * kSpacing + 12.0f, 0.5f,
                 static_cast<float>(p / kGrid) * kSpacing + 28.0f},
                {1.6f, 1, 0.6f});
        }
        world.updateAabbs();
    }
};

void BareBulletRay(benchmark::State& state) {
    BareWorld bare;
    const btVector3 from(12.6f, 2.0f, 16.0f);
    const btVector3 direction =
        (btVector3(kPropTarget.x, kPropTarget.y, kPropTarget.z) - from).normalized();
    const btVector3 to = from + direction * 100.0f;
    for (auto _ : state) {
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        bare.world.rayTest(from, to, hit);
        benchmark::DoNotOptimize(hit.m_hitPointWorld);
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("EngineFrame", EngineFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EngineFrameWithTheBeam", EngineFrameWithTheBeam)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EngineFrameInARopeFlight", EngineFrameInARopeFlight)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BareBulletRay", BareBulletRay)->Unit(benchmark::kMicrosecond);
    engine::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.cpuTimes;
    if (t.count("EngineFrame") && t.count("EngineFrameWithTheBeam") && t.count("BareBulletRay") &&
        t.at("BareBulletRay") > 0.0) {
        const double beam = t.at("EngineFrameWithTheBeam") - t.at("EngineFrame");
        std::printf("the beam adds %.2f us a frame; its ray and rules / bare Bullet's ray: %.2fx\n",
                    beam, beam / t.at("BareBulletRay"));
    }
    return 0;
}

// 500 dynamic boxes dropped in a pile on the ground and 50 ray casts a fixed step, through
// the engine's physics (components, transforms, contacts) and through bare Bullet set up
// the same way. Each benchmark iteration is a whole drop of 150 steps from a fresh scene,
// so both sides see the same falling, colliding and settling.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace engine;

constexpr int kBodies = 500;
constexpr int kRays = 50;
constexpr int kSteps = 150;
constexpr float kStep = 0.02f;

// Where body i starts: a 10 x 10 grid, five layers, spaced so they tumble into each other.
Vector3 StartOf(int i) {
    const int x = i % 10, z = (i / 10) % 10, y = i / 100;
    return {(x - 4.5f) * 1.3f + 0.1f * y, 1.0f + y * 1.6f + 0.05f * x, (z - 4.5f) * 1.3f};
}

// Ray i of a step: straight down onto the pile.
Vector3 RayOrigin(int i) { return {(i % 10 - 4.5f) * 1.2f, 30.0f, (i / 10 - 2.0f) * 2.4f}; }

// The engine side --------------------------------------------------------------------------

struct EngineScene {
    Runtime runtime;
    PhysicsWorld& world = runtime.AddService<PhysicsWorld>();

    EngineScene() {
        runtime.BeginBuild();
        GameObject* ground = runtime.CreateObject("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
        for (int i = 0; i < kBodies; ++i) {
            GameObject* box = runtime.CreateObject("Box");
            box->transform()->SetPosition(StartOf(i));
            box->AddComponent<BoxCollider>();
            box->AddComponent<Rigidbody>();
        }
        runtime.EndBuild();
    }

    float StepWithRays() {
        world.FixedStep(runtime, kStep);
        float sum = 0.0f;
        RaycastHit hit;
        for (int r = 0; r < kRays; ++r) {
            if (Physics::Raycast(runtime, RayOrigin(r), Vector3::down(), hit, 60.0f)) {
                sum += hit.distance;
            }
        }
        return sum;
    }
};

void EnginePhysicsStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            benchmark::DoNotOptimize(scene->StepWithRays());
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

// The same, driven by whole frames of the runtime (one fixed step each), rays cast by a
// component as a game would.
class RayCaster : public Component {
public:
    void FixedUpdate() override {
        RaycastHit hit;
        for (int r = 0; r < kRays; ++r) {
            if (Physics::Raycast(runtime(), RayOrigin(r), Vector3::down(), hit, 60.0f)) {
                sum += hit.distance;
            }
        }
    }
    float sum = 0.0f;
};

void EngineFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>();
        auto* caster = scene->runtime.CreateObject("Caster")->AddComponent<RayCaster>();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            scene->runtime.Frame(kStep);
        }
        benchmark::DoNotOptimize(caster->sum);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

// Bare Bullet -------------------------------------------------------------------------------

struct BareScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btTransform> poses;  // what a game reads back each step

    BareScene() {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setFriction(0.6f);
        ground.setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&ground);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kBodies; ++i) {
            const Vector3 p = StartOf(i);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            info.m_friction = 0.6f;
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            info.m_angularDamping = 0.0488f;  // the engine's default angular drag, per step
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
        poses.resize(bodies.size());
    }
    ~BareScene() {
        for (auto& b : bodies) {
            world.removeRigidBody(b.get());
        }
        world.removeCollisionObject(&ground);
    }

    float StepWithRays() {
        world.stepSimulation(kStep, 0, kStep);
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i]->isActive()) {
                poses[i] = bodies[i]->getWorldTransform();
            }
        }
        float sum = 0.0f;
        for (int r = 0; r < kRays; ++r) {
            const Vector3 o = RayOrigin(r);
            const btVector3 from(o.x, o.y, o.z), to(o.x, o.y - 60.0f, o.z);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world.rayTest(from, to, ray);
            if (ray.hasHit()) {
                sum += ray.m_closestHitFraction * 60.0f;
            }
        }
        return sum;
    }
};

void BareBulletStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BareScene>();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            benchmark::DoNotOptimize(scene->StepWithRays());
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BareBulletStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EnginePhysicsStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the usual table, then our cost against bare Bullet's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto bare = reporter.times.find("BareBulletStep");
    if (bare == reporter.times.end() || bare->second <= 0.0) {
        return 0;
    }
    for (const char* ours : {"EnginePhysicsStep", "EngineFrame"}) {
        const auto it = reporter.times.find(ours);
        if (it != reporter.times.end()) {
            std::printf("%s / BareBulletStep = %.3fx (goal under 1.3x)\n", ours, it->second / bare->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}

// One fixed step of a busy city: 500 dynamic boxes tumbling into a pile, 100 navigation
// agents walking between street corners and 50 ray casts, through the engine (components,
// transforms, contacts, agents as components) and through bare Bullet and Detour doing the
// same work. Each iteration is a whole run of 150 steps from a fresh scene, so both sides see
// the same falling, settling and walking.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/BareBoxPile.h"
#include "bench/support/BareCityAgents.h"
#include "bench/support/BoxPile.h"
#include "bench/support/City.h"
#include "bench/support/PileRayCaster.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Wanderer.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace engine;
using namespace engine::bench;

constexpr int kBodies = 500;
constexpr int kAgents = 100;
constexpr int kRays = 50;
constexpr int kSteps = 150;
constexpr float kStep = 0.02f;
constexpr int kCityBlocks = 4;  // the box pile stands on the crossing at the city's centre

// The engine side ---------------------------------------------------------------------------

// Walks on the fixed step, as the physics does.
class StepWanderer : public Wanderer {
public:
    void FixedUpdate() override { Walk(); }
};

struct EngineScene {
    Runtime runtime;
    PhysicsWorld& world = runtime.AddService<PhysicsWorld>();
    NavMesh& mesh = runtime.AddService<NavMesh>();
    PileRayCaster* caster = nullptr;

    EngineScene() {
        AddCity(mesh, kCityBlocks);
        mesh.Build();
        runtime.BeginBuild();
        AddBoxPile(runtime, kBodies);
        for (int i = 0; i < kAgents; ++i) {
            Crossings start = StartCrossings(i, kCityBlocks);
            GameObject* walker = AddWalker(runtime, start);
            walker->AddComponent<StepWanderer>()->crossings = start;
        }
        caster = runtime.CreateObject("Caster")->AddComponent<PileRayCaster>(kRays);
        runtime.EndBuild();
    }
};

void EngineFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            scene->runtime.Frame(kStep);
        }
        benchmark::DoNotOptimize(scene->caster->sum);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

// Bare Bullet and Detour ---------------------------------------------------------------------

struct BareScene {
    BareBoxPile pile{kBodies};
    BareCityAgents agents;         // on the mesh the engine side built
    std::vector<float> positions;  // what a game reads back each step

    explicit BareScene(const NavMesh& navMesh) : agents(navMesh, kAgents, kCityBlocks) {}

    float Step() {
        agents.RetargetArrived();
        const float sum = pile.CastRays(kRays);
        pile.Step(kStep);
        agents.MoveAll(kStep, &positions);
        return sum;
    }
};

// The engine side's mesh, built once for the bare side (its build is not what is timed).
NavMesh* sharedMesh = nullptr;

void BareBulletAndDetour(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BareScene>(*sharedMesh);
        state.ResumeTiming();
        float sum = 0.0f;
        for (int s = 0; s < kSteps; ++s) {
            sum += scene->Step();
        }
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

}  // namespace

// Prints the usual table, then our cost against the bare libraries'.
int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    engine::NavMesh mesh;
    engine::bench::AddCity(mesh, kCityBlocks);
    mesh.Build();
    sharedMesh = &mesh;
    benchmark::RegisterBenchmark("BareBulletAndDetour", BareBulletAndDetour)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("EngineFrames", EngineFrames)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    engine::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto bare = reporter.cpuTimes.find("BareBulletAndDetour");
    const auto ours = reporter.cpuTimes.find("EngineFrames");
    if (bare != reporter.cpuTimes.end() && ours != reporter.cpuTimes.end() && bare->second > 0.0) {
        std::printf(
            "500 bodies, 100 agents, 50 rays per step, ours / bare Bullet+Detour: %.2fx "
            "(goal under 1.3x)\n",
            ours->second / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}

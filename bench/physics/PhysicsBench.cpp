// 500 dynamic boxes dropped in a pile on the ground and 50 ray casts a fixed step, through
// the engine's physics (components, transforms, contacts) and through bare Bullet set up
// the same way. Each benchmark iteration is a whole drop of 150 steps from a fresh scene,
// so both sides see the same falling, colliding and settling.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/support/BareBoxPile.h"
#include "bench/support/BoxPile.h"
#include "bench/support/PileRayCaster.h"
#include "bench/support/RatioReporter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace engine;
using namespace engine::bench;

constexpr int kBodies = 500;
constexpr int kRays = 50;
constexpr int kSteps = 150;
constexpr float kStep = 0.02f;

// The engine side --------------------------------------------------------------------------

struct EngineScene {
    Runtime runtime;
    PhysicsWorld& world = runtime.AddService<PhysicsWorld>();

    EngineScene() {
        runtime.BeginBuild();
        AddBoxPile(runtime, kBodies);
        runtime.EndBuild();
    }

    float StepWithRays() {
        world.FixedStep(runtime, kStep);
        return CastPileRays(runtime, kRays);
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
void EngineFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>();
        auto* caster = scene->runtime.CreateObject("Caster")->AddComponent<PileRayCaster>(kRays);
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

void BareBulletStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BareBoxPile>(kBodies);
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            scene->Step(kStep);
            benchmark::DoNotOptimize(scene->CastRays(kRays));
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BareBulletStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EnginePhysicsStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// Prints the usual table, then our cost against bare Bullet's.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto bare = reporter.cpuTimes.find("BareBulletStep");
    if (bare == reporter.cpuTimes.end() || bare->second <= 0.0) {
        return 0;
    }
    for (const char* ours : {"EnginePhysicsStep", "EngineFrame"}) {
        const auto it = reporter.cpuTimes.find(ours);
        if (it != reporter.cpuTimes.end()) {
            std::printf("%s / BareBulletStep = %.3fx (goal under 1.3x)\n", ours,
                        it->second / bare->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}

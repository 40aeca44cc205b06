// Cost of one frame of 100 navigation agents walking a city between random street corners,
// through our agents against bare Detour doing the same work (a path corridor per agent,
// the same steering, the same path searches on arrival). Also times the city's mesh build.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/support/BareCityAgents.h"
#include "bench/support/City.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Wanderer.h"
#include "platform/nav/NavMesh.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

// Every allocation is counted, so the benchmark can show what a frame allocates.
namespace {
std::atomic<long> allocations{0};
}

// The replacements pair malloc with free, which GCC cannot see through once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using engine::NavMesh;
using engine::Runtime;
using engine::bench::AddCity;

constexpr int kAgents = 100;
constexpr float kStep = 1.0f / 60.0f;
constexpr int kCityBlocks = 8;

// Our side ------------------------------------------------------------------------------------

// Walks on the frame tick, as a game's wandering crowd does.
class FrameWanderer : public engine::bench::Wanderer {
public:
    void Update() override { Walk(); }
};

struct OurWorld {
    Runtime runtime;
    NavMesh* mesh;
    OurWorld() {
        mesh = &runtime.AddService<NavMesh>();
        AddCity(*mesh, kCityBlocks);
        mesh->Build();
        for (int i = 0; i < kAgents; ++i) {
            engine::bench::Crossings start = engine::bench::StartCrossings(i, kCityBlocks);
            engine::GameObject* object = engine::bench::AddWalker(runtime, start);
            object->AddComponent<FrameWanderer>()->crossings = start;
        }
        for (int i = 0; i < 10; ++i) {
            runtime.Frame(kStep);
        }
    }
};

// The bare side -------------------------------------------------------------------------------

struct BareWorld {
    engine::bench::BareCityAgents agents;

    explicit BareWorld(const NavMesh& navMesh) : agents(navMesh, kAgents, kCityBlocks) {
        for (int i = 0; i < 10; ++i) {
            Frame(kStep);
        }
    }

    void Frame(float dt) {
        agents.RetargetArrived();
        agents.MoveAll(dt);
    }
};

// Benchmarks ----------------------------------------------------------------------------------

OurWorld* ours = nullptr;
BareWorld* bare = nullptr;

void BM_AgentsOurs(benchmark::State& state) {
    const long before = allocations.load();
    for (auto _ : state) {
        ours->runtime.Frame(kStep);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_AgentsBareDetour(benchmark::State& state) {
    for (auto _ : state) {
        bare->Frame(kStep);
    }
}

// The 1 km city's mesh: 400 blocks, built on one thread and on every thread.
void BM_CityBuild(benchmark::State& state) {
    engine::NavMeshBuildSettings settings;
    settings.buildThreads = static_cast<int>(state.range(0));
    engine::NavMeshBuildStats stats;
    for (auto _ : state) {
        NavMesh mesh(settings);
        AddCity(mesh, 20);
        mesh.Build();
        stats = mesh.lastBuild();
    }
    state.counters["tiles"] = stats.tiles;
    state.counters["polygons"] = stats.polygons;
    state.counters["threads"] = stats.threads;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    OurWorld ourWorld;
    BareWorld bareWorld(*ourWorld.mesh);
    ours = &ourWorld;
    bare = &bareWorld;
    benchmark::RegisterBenchmark("BM_CityBuild", BM_CityBuild)
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_AgentsOurs", BM_AgentsOurs);
    benchmark::RegisterBenchmark("BM_AgentsBareDetour", BM_AgentsBareDetour);
    engine::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.realTimes;
    if (times.count("BM_AgentsOurs") && times.count("BM_AgentsBareDetour")) {
        std::printf("100 agents per frame, ours / bare Detour: %.2fx (goal under 1.3x)\n",
                    times.at("BM_AgentsOurs") / times.at("BM_AgentsBareDetour"));
    }
    benchmark::Shutdown();
    return 0;
}

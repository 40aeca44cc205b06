// Cost of one frame of 100 navigation agents walking a city between random street corners,
// through our agents against bare Detour doing the same work (a path corridor per agent,
// the same steering, the same path searches on arrival). Also times the city's mesh build.
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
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

using engine::Component;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshArea;
using engine::Runtime;
using engine::Vector3;

constexpr int kAgents = 100;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kBlock = 50.0f;
constexpr float kStreet = 12.0f;
constexpr float kSpeed = 3.5f;
constexpr float kAcceleration = 8.0f;

// A square city of n x n blocks with streets between them; the ground reaches half a street
// beyond the outer blocks.
void AddCity(NavMesh& mesh, int n) {
    const float half = kBlock * static_cast<float>(n) * 0.5f;
    mesh.AddGround(-half, -half, half, half);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float x = -half + kBlock * (static_cast<float>(i) + 0.5f);
            const float z = -half + kBlock * (static_cast<float>(j) + 0.5f);
            mesh.AddBox({x, 10.0f, z}, {kBlock - kStreet, 20.0f, kBlock - kStreet},
                        NavMeshArea::NotWalkable);
        }
    }
}

// Street crossings, drawn from a small per-agent generator so both sides walk the same routes.
struct Crossings {
    unsigned state;
    int n;
    Vector3 Next() {
        state = state * 1664525u + 1013904223u;
        const int i = static_cast<int>((state >> 8) % static_cast<unsigned>(n + 1));
        const int j = static_cast<int>((state >> 20) % static_cast<unsigned>(n + 1));
        const float half = kBlock * static_cast<float>(n) * 0.5f;
        const float edge = half - kStreet * 0.25f;
        return {std::clamp(-half + kBlock * static_cast<float>(i), -edge, edge), 0.0f,
                std::clamp(-half + kBlock * static_cast<float>(j), -edge, edge)};
    }
};

constexpr int kCityBlocks = 8;

// Our side ------------------------------------------------------------------------------------

class Wanderer : public Component {
public:
    Crossings crossings{1, kCityBlocks};
    NavMeshAgent* agent = nullptr;
    void Start() override { agent = GetComponent<NavMeshAgent>(); }
    void Update() override {
        if (!agent->pathPending() && agent->remainingDistance() < 0.5f) {
            agent->SetDestination(crossings.Next());
        }
    }
};

struct OurWorld {
    Runtime runtime;
    NavMesh* mesh;
    OurWorld() {
        mesh = &runtime.AddService<NavMesh>();
        AddCity(*mesh, kCityBlocks);
        mesh->Build();
        for (int i = 0; i < kAgents; ++i) {
            Crossings start{static_cast<unsigned>(i) * 7919u + 17u, kCityBlocks};
            auto* object = runtime.CreateObject("Walker");
            object->transform()->SetPosition(start.Next());
            auto* agent = object->AddComponent<NavMeshAgent>();
            agent->autoBraking = false;
            agent->speed = kSpeed;
            agent->acceleration = kAcceleration;
            object->AddComponent<Wanderer>()->crossings = start;
        }
        for (int i = 0; i < 10; ++i) {
            runtime.Frame(kStep);
        }
    }
};

// The bare side -------------------------------------------------------------------------------

struct BareAgent {
    dtPathCorridor corridor;
    float velocity[3] = {0, 0, 0};
    bool hasPath = false;
    float remaining = 0.0f;
    Crossings crossings{1, kCityBlocks};
};

struct BareWorld {
    const dtNavMesh* mesh;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;
    std::vector<std::unique_ptr<BareAgent>> agents;
    std::vector<dtPolyRef> path;
    const float placeExtents[3] = {1.0f, 2.0f, 1.0f};
    const float goalExtents[3] = {10.0f, 50.0f, 10.0f};

    explicit BareWorld(const NavMesh& navMesh)
        : mesh(navMesh.detourMesh()), path(navMesh.settings().maxPathPolygons) {
        query->init(mesh, navMesh.settings().maxSearchNodes);
        for (int i = 0; i < kAgents; ++i) {
            auto agent = std::make_unique<BareAgent>();
            agent->corridor.init(navMesh.settings().maxPathPolygons);
            agent->crossings = {static_cast<unsigned>(i) * 7919u + 17u, kCityBlocks};
            const Vector3 p = agent->crossings.Next();
            const float at[3] = {p.x, p.y, p.z};
            dtPolyRef ref = 0;
            float nearest[3];
            query->findNearestPoly(at, placeExtents, &filter, &ref, nearest);
            agent->corridor.reset(ref, nearest);
            agents.push_back(std::move(agent));
        }
        for (int i = 0; i < 10; ++i) {
            Frame(kStep);
        }
    }
    ~BareWorld() { dtFreeNavMeshQuery(query); }

    void Retarget(BareAgent& a) {
        const Vector3 goal = a.crossings.Next();
        const float g[3] = {goal.x, goal.y, goal.z};
        dtPolyRef endRef = 0;
        float end[3];
        query->findNearestPoly(g, goalExtents, &filter, &endRef, end);
        int count = 0;
        query->findPath(a.corridor.getFirstPoly(), endRef, a.corridor.getPos(), end, &filter,
                        path.data(), &count, static_cast<int>(path.size()));
        if (count > 0 && path[count - 1] != endRef) {
            query->closestPointOnPoly(path[count - 1], g, end, nullptr);
        }
        a.corridor.setCorridor(end, path.data(), count);
        a.hasPath = count > 0;
        a.remaining = 1e30f;
    }

    void Move(BareAgent& a, float dt) {
        float corners[4 * 3];
        unsigned char flags[4];
        dtPolyRef polys[4];
        const int n = a.corridor.findCorners(corners, flags, polys, 4, query, &filter);
        float pos[3];
        dtVcopy(pos, a.corridor.getPos());
        if (n == 0) {
            dtVset(a.velocity, 0, 0, 0);
            a.remaining = 0.0f;
            return;
        }
        const bool endInSight = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
        float toEnd = dtVdist(pos, corners);
        for (int i = 1; i < n; ++i) {
            toEnd += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
        }
        float toCorner[3] = {corners[0] - pos[0], 0.0f, corners[2] - pos[2]};
        const float cornerDistance = dtVlen(toCorner);
        float desired[3] = {0, 0, 0};
        if (cornerDistance > 0.0f) {
            dtVscale(desired, toCorner, kSpeed / cornerDistance);
        }
        float dv[3] = {desired[0] - a.velocity[0], 0.0f, desired[2] - a.velocity[2]};
        const float dvLength = dtVlen(dv);
        if (dvLength > kAcceleration * dt) {
            dtVscale(dv, dv, kAcceleration * dt / dvLength);
        }
        float v[3] = {a.velocity[0] + dv[0], 0.0f, a.velocity[2] + dv[2]};
        float move[3];
        dtVscale(move, v, dt);
        bool arrives = false;
        if (endInSight && n == 1 && dtVlen(move) >= cornerDistance) {
            dtVcopy(move, toCorner);
            arrives = true;
        }
        const float target[3] = {pos[0] + move[0], pos[1], pos[2] + move[2]};
        a.corridor.movePosition(target, query, &filter);
        const float* now = a.corridor.getPos();
        for (int k = 0; k < 3; ++k) {
            a.velocity[k] = arrives ? 0.0f : (now[k] - pos[k]) / dt;
        }
        a.remaining = endInSight ? toEnd - dtVdist(pos, corners) + dtVdist(now, corners) : 1e30f;
    }

    void Frame(float dt) {
        for (auto& a : agents) {
            if (!a->hasPath || a->remaining < 0.5f) {
                Retarget(*a);
            }
        }
        for (auto& a : agents) {
            if (a->hasPath) {
                Move(*a, dt);
            }
        }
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

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.times.count("BM_AgentsOurs") && reporter.times.count("BM_AgentsBareDetour")) {
        std::printf("100 agents per frame, ours / bare Detour: %.2fx (goal under 1.3x)\n",
                    reporter.times["BM_AgentsOurs"] / reporter.times["BM_AgentsBareDetour"]);
    }
    benchmark::Shutdown();
    return 0;
}

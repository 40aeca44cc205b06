// The city without a window: how long it takes to build (layout, scene objects, navigation
// mesh), what one frame of the city scene costs with a walker on its way (physics, agents,
// every component), and the three costs that grow with a city: walking every renderer,
// syncing every static collider each physics step, and finds that scan every object. Each
// is measured in the city and in an empty scene, and printed as a ratio. Run it on one core
// (taskset -c 2 ...): the frame is single-threaded; only the mesh build uses threads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "content/ContentData.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityPlanner.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

using engine::Vector3;
constexpr float kStep = 1.0f / 60.0f;

// Walks a closed route, asking for the next point on arrival.
class RouteWalker : public engine::Component {
public:
    std::vector<Vector3> points;
    size_t next = 0;
    void Update() override {
        auto* agent = GetComponent<engine::NavMeshAgent>();
        if (agent != nullptr && !agent->pathPending() && agent->remainingDistance() < 0.5f &&
            !points.empty()) {
            agent->SetDestination(points[next]);
            next = (next + 1) % points.size();
        }
    }
};

struct Scene {
    engine::Runtime rt;
    content::CityLayout city;
    engine::GameObject* walker = nullptr;

    explicit Scene(bool withCity) {
        engine::NavMeshBuildSettings nav;
        nav.buildThreads = 1;
        rt.AddService<engine::PhysicsWorld>();
        rt.AddService<engine::NavMesh>(nav);
        std::vector<Vector3> route;
        if (withCity) {
            city = content::BuildCity(rt, content::DataFile("city.json"));
            route = city.routes.front().points;
        } else {
            rt.Service<engine::NavMesh>().AddGround(-60, -60, 60, 60);
            rt.CreateObject("Ground")->AddComponent<engine::BoxCollider>()->size = {120, 1, 120};
            route = {{-40, 0, -40}, {-40, 0, 40}, {40, 0, 40}, {40, 0, -40}};
        }
        rt.Service<engine::NavMesh>().Build();
        walker = rt.CreateObject("Walker");
        walker->tag = "Player";
        walker->transform()->SetPosition(route.front());
        walker->AddComponent<engine::NavMeshAgent>()->autoBraking = false;
        walker->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
        walker->AddComponent<engine::Rigidbody>()->isKinematic = true;
        walker->AddComponent<RouteWalker>()->points = route;
        for (int i = 0; i < 120; ++i) {
            rt.Frame(kStep);  // settle: paths found, the walker under way
        }
    }
};

Scene& CityScene() {
    static Scene scene(true);
    return scene;
}
Scene& EmptyScene() {
    static Scene scene(false);
    return scene;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

void BM_CityPlan(benchmark::State& state) {
    const content::CityConfig config = content::ParseCityConfig(content::DataFile("city.json"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(content::PlanCity(config).buildings.size());
    }
}

// Everything a cold start does for the city: read the data, plan, make the objects, the
// merged meshes and the pictures, and build the navigation mesh (on every core).
void BM_CityColdStart(benchmark::State& state) {
    double navMs = 0.0;
    for (auto _ : state) {
        engine::Runtime rt;
        rt.AddService<engine::PhysicsWorld>();
        auto& nav = rt.AddService<engine::NavMesh>();
        content::BuildCity(rt, content::DataFile("city.json"));
        nav.Build();
        navMs += nav.lastBuild().milliseconds;
    }
    state.counters["nav_ms"] = navMs / static_cast<double>(state.iterations());
}

// The same with the navigation mesh kept in a cache directory, as a second start of the game
// on the same machine finds it.
void BM_CityColdStartCached(benchmark::State& state) {
    char pattern[] = "/tmp/glacivar-bench-navcache-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    auto start = [&] {
        engine::Runtime rt;
        rt.AddService<engine::PhysicsWorld>();
        auto& nav = rt.AddService<engine::NavMesh>();
        nav.SetCacheDirectory(dir);
        content::BuildCity(rt, content::DataFile("city.json"));
        nav.Build();
        return nav.lastBuildLoaded();
    };
    start();  // the first start builds and stores the mesh
    bool loaded = true;
    for (auto _ : state) {
        loaded = start() && loaded;
    }
    if (!loaded) {
        state.SkipWithError("the navigation mesh was not loaded from the cache");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void Frames(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        scene.rt.Frame(kStep);
    }
    state.counters["objects"] = static_cast<double>(scene.rt.allComponents().size());
}
void BM_FrameCity(benchmark::State& state) {
    Frames(state, CityScene());
}
void BM_FrameEmpty(benchmark::State& state) {
    Frames(state, EmptyScene());
}

void PhysicsSteps(benchmark::State& state, Scene& scene) {
    auto& physics = scene.rt.Service<engine::PhysicsWorld>();
    for (auto _ : state) {
        physics.FixedStep(scene.rt, 0.02f);
    }
    state.counters["bodies"] = physics.objectCount();
}
void BM_PhysicsStepCity(benchmark::State& state) {
    PhysicsSteps(state, CityScene());
}
void BM_PhysicsStepEmpty(benchmark::State& state) {
    PhysicsSteps(state, EmptyScene());
}

// What the renderer does first every frame, before any camera: each enabled renderer's
// placement and bounds (it needs no GL context).
void RendererWalk(benchmark::State& state, Scene& scene) {
    const engine::RenderWorld& world = engine::RenderWorld::Of(scene.rt);
    engine::SceneRenderer renderer;
    for (auto _ : state) {
        renderer.GatherFrame(world);
    }
    state.counters["renderers"] = static_cast<double>(world.renderers().size());
}
void BM_RendererWalkCity(benchmark::State& state) {
    RendererWalk(state, CityScene());
}
void BM_RendererWalkEmpty(benchmark::State& state) {
    RendererWalk(state, EmptyScene());
}

// The finds a game makes: an object by name, one by tag, a component by type. The walker is
// made last, so each find looks through the whole city first.
void FindName(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.rt.Find("Walker"));
    }
}
void FindTag(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.rt.FindWithTag("Player"));
    }
}
void FindType(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.rt.FindObjectOfType<RouteWalker>());
    }
}
void BM_FindNameCity(benchmark::State& state) {
    FindName(state, CityScene());
}
void BM_FindNameEmpty(benchmark::State& state) {
    FindName(state, EmptyScene());
}
void BM_FindTagCity(benchmark::State& state) {
    FindTag(state, CityScene());
}
void BM_FindTagEmpty(benchmark::State& state) {
    FindTag(state, EmptyScene());
}
void BM_FindTypeCity(benchmark::State& state) {
    FindType(state, CityScene());
}
void BM_FindTypeEmpty(benchmark::State& state) {
    FindType(state, EmptyScene());
}

BENCHMARK(BM_CityPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityColdStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CityColdStartCached)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_FrameCity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepCity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RendererWalkCity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RendererWalkEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindNameCity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindNameEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindTagCity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindTagEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindTypeCity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindTypeEmpty)->Unit(benchmark::kMicrosecond);

void Ratio(const std::map<std::string, double>& t, const char* what, const char* city,
           const char* empty) {
    const auto a = t.find(city), b = t.find(empty);
    if (a != t.end() && b != t.end() && b->second > 0.0) {
        std::printf("%-26s city %10.3f  empty %10.3f  ratio %7.1f\n", what, a->second, b->second,
                    a->second / b->second);
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const double before = ResidentMegabytes();
    CityScene();
    const double after = ResidentMegabytes();
    engine::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& t = reporter.cpuTimes;
    std::printf("\n");
    Ratio(t, "frame (us)", "BM_FrameCity", "BM_FrameEmpty");
    Ratio(t, "physics step (us)", "BM_PhysicsStepCity", "BM_PhysicsStepEmpty");
    Ratio(t, "renderer walk (us)", "BM_RendererWalkCity", "BM_RendererWalkEmpty");
    Ratio(t, "find by name (us)", "BM_FindNameCity", "BM_FindNameEmpty");
    Ratio(t, "find by tag (us)", "BM_FindTagCity", "BM_FindTagEmpty");
    Ratio(t, "find by type (us)", "BM_FindTypeCity", "BM_FindTypeEmpty");
    std::printf("resident size: %.0f MB before the city scene, %.0f MB with it\n", before, after);
    return 0;
}

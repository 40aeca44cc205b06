// The populated gameplay scene without a window: how many game seconds a real second
// simulates with the city's traffic and people round the hero, what city life adds to the
// scene, and the same bodies and agents in bare Bullet and Detour. Run it on one core
// (taskset -c 2 ...): the frame is single-threaded.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/citylife/BareStreets.h"
#include "bench/citylife/FreeRoaming.h"
#include "bench/support/RatioReporter.h"
#include "city/CityPopulation.h"
#include "content/ContentData.h"
#include "content/UiFactory.h"
#include "content/characters/PeopleTemplates.h"
#include "content/city/CityBuilder.h"
#include "content/gameplay/CityLifeScene.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/models/ModelTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

using engine::bench::FreeRoaming;

// Benchmark functions receive only their State, so what they work on is passed through file-level
// pointers. This one points at a local of main and is valid only until main sets it back to null.
// Life, SetLife and Toggle use it without a check.
FreeRoaming* scene = nullptr;

// The city and its life on their own: no interface, no hero kit, no vehicles, no sound; a
// camera standing where free roaming starts and a body tagged as the hero beside it.
struct CityStreets {
    engine::Runtime rt;
    content::CityLayout city;

    // The services are added first, and the navigation mesh is built only once BuildCity has put
    // the city into the runtime. BuildCityLife comes last and is handed a pointer to the city
    // member, not to a local, so that pointer stays good for as long as this object does.
    explicit CityStreets(const std::string& cache) {
        rt.AddService<engine::PhysicsWorld>();
        rt.AddService<engine::NavMesh>().SetCacheDirectory(cache);
        content::RegisterModelTemplates(rt);
        content::RegisterPeopleTemplates(rt);
        city = content::BuildCity(rt, content::DataFile("city.json"));
        rt.Service<engine::NavMesh>().Build();
        const content::Place& start = city.start;
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->tag = "Player";
        hero->transform()->SetPositionAndRotation(start.position, start.rotation());
        hero->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
        engine::GameObject* eye = rt.CreateObject("Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPositionAndRotation(start.Offset({0.6f, 2.2f, -4.0f}),
                                                 start.rotation());
        eye->AddComponent<engine::Camera>()->farClipPlane = 150.0f;
        content::UiFactory ui(rt);
        content::GamePlayBuild b{rt, ui};
        b.city = &city;
        b.startPosition = start.position;
        content::BuildCityLife(b);
    }
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient that falls
        // just under a whole number through rounding does not lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / FreeRoaming::kFrameStep + 0.5); ++i) {
            rt.Frame(FreeRoaming::kFrameStep);
        }
    }
    // Switches the walkers' posing and the animators together, because the bare streets carry only
    // bodies and agents and have no such work to compare with. No earlier state is remembered:
    // switching on enables each Animator that is found.
    void Posing(bool on) {
        if (auto* life = rt.FindObjectOfType<game::CityPopulation>()) {
            life->poseWalkers = on;
        }
        for (engine::Animator* a : rt.FindObjectsOfType<engine::Animator>()) {
            a->SetEnabled(on);
        }
    }
};

// Both are set by main before the benchmarks run and cleared after them.
CityStreets* streets = nullptr;
engine::bench::BareStreets* bare = nullptr;

void BM_CityWithLife(benchmark::State& state) {
    for (auto _ : state) {
        streets->rt.Frame(FreeRoaming::kFrameStep);
    }
}

void BM_CityWithLifeUnposed(benchmark::State& state) {
    // Done before the loop, where the benchmark library's clock is not yet running. The library
    // may call this function several times with growing iteration counts, so the switch has to be
    // repeatable.
    streets->Posing(false);
    for (auto _ : state) {
        streets->rt.Frame(FreeRoaming::kFrameStep);
    }
    // Other benchmarks step the same streets, so posing must be on again when this one ends.
    streets->Posing(true);
}

void BM_BareStreets(benchmark::State& state) {
    for (auto _ : state) {
        bare->Frame(FreeRoaming::kFrameStep);
    }
    state.counters["statics"] = static_cast<double>(bare->statics());
    state.counters["movers"] = static_cast<double>(bare->movers());
}

// Resident memory in kibibytes, from /proc.
long ResidentKiB() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f != nullptr) {
        // The first two fields of statm are the total and the resident size, both in pages. Both
        // must be read, or the result falls back to 0, the same value as when the file cannot be
        // opened.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    // With 4096-byte pages the factor is 4, so 25000 resident pages give 100000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

game::CityPopulation* Life() {
    return scene->runtime().FindObjectOfType<game::CityPopulation>();
}

// City life hangs under two separate roots, and both must be switched to take it out of the scene.
// Switching on again relies on Find returning inactive objects too. A root that is not found is
// passed over.
void SetLife(bool on) {
    engine::Runtime& rt = scene->runtime();
    for (const char* name : {"CityLife", "Traffic"}) {
        if (engine::GameObject* o = rt.Find(name)) {
            o->SetActive(on);
        }
    }
}

void BM_PopulatedScene(benchmark::State& state) {
    SetLife(true);
    // Two game seconds outside the timed loop let the scene settle after life may just have been
    // switched on.
    scene->Run(2.0);
    for (auto _ : state) {
        scene->runtime().Frame(FreeRoaming::kFrameStep);
    }
    const game::CityPopulation* life = Life();
    // The counts are a snapshot taken after the last frame, not an average over the run.
    state.counters["cars"] = life != nullptr ? life->carsActive() : 0;
    state.counters["walkers"] = life != nullptr ? life->walkersActive() : 0;
}

// A path that is not found changes nothing and reports nothing, so a renamed object would make the
// "without" benchmarks measure the full scene.
void Toggle(const char* path, bool on) {
    if (engine::GameObject* o = scene->runtime().Find(path)) {
        o->SetActive(on);
    }
}

void BM_WithoutWalkers(benchmark::State& state) {
    // Starts from the full scene whatever ran before, then takes out the walkers alone.
    SetLife(true);
    Toggle("CityLife/People", false);
    scene->Run(1.0);
    for (auto _ : state) {
        scene->runtime().Frame(FreeRoaming::kFrameStep);
    }
    Toggle("CityLife/People", true);
}

void BM_WithoutCars(benchmark::State& state) {
    SetLife(true);
    Toggle("Traffic", false);
    scene->Run(1.0);
    for (auto _ : state) {
        scene->runtime().Frame(FreeRoaming::kFrameStep);
    }
    Toggle("Traffic", true);
}

void BM_SceneWithoutCityLife(benchmark::State& state) {
    SetLife(false);
    scene->Run(1.0);
    for (auto _ : state) {
        scene->runtime().Frame(FreeRoaming::kFrameStep);
    }
    // The scene is shared, so life goes back on for the next benchmark and for the memory run at
    // the end of main.
    SetLife(true);
}

}  // namespace

// `--frames N CONFIG` runs N frames of one configuration (populated, nowalkers, nocars,
// nolife; streets and bare: the city with its life unposed, and the same in bare libraries) after
// the warm-up and exits: under `valgrind --tool=callgrind --instr-atstart=no` it counts the
// instructions of those frames alone, which a busy machine cannot make noisy.
int CountFrames(int frames, const std::string& config, const std::string& dir) {
    // Both configurations build the city, warm it up and make the bare copy in the same way. Only
    // the frames inside the counted loop differ.
    if (config == "streets" || config == "bare") {
        CityStreets city(dir + "/streets");
        city.Run(20.0);
        city.Posing(false);
        engine::bench::BareStreets bareStreets(city.rt, city.rt.Service<engine::NavMesh>());
        // One bare frame is run ahead so that the work of a first step stays out of the count.
        bareStreets.Frame(FreeRoaming::kFrameStep);
        CALLGRIND_START_INSTRUMENTATION;
        for (int i = 0; i < frames; ++i) {
            if (config == "bare") {
                bareStreets.Frame(FreeRoaming::kFrameStep);
            } else {
                city.rt.Frame(FreeRoaming::kFrameStep);
            }
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        return 0;
    }
    // A name that matches none of these, "populated" among them, leaves the scene whole.
    if (config == "nowalkers") {
        Toggle("CityLife/People", false);
    } else if (config == "nocars") {
        Toggle("Traffic", false);
    } else if (config == "nolife") {
        SetLife(false);
    }
    // Lets the scene settle after the switch before instructions are counted.
    scene->Run(1.0);
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < frames; ++i) {
        scene->runtime().Frame(FreeRoaming::kFrameStep);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
}

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Error);
    // Decided before Initialize, which takes its own flags out of argv and lowers argc. The
    // counting form needs exactly two values after --frames.
    const bool counting = argc == 4 && std::string(argv[1]) == "--frames";
    benchmark::Initialize(&argc, argv);
    // The process id in the name keeps runs that overlap from sharing a data directory.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("citylife-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(dir);
    {
        // The scenes are locals of this block, so on the benchmark path they are gone before the
        // directory is removed. They are destroyed in reverse order, which takes the bare copy
        // away before the city whose navigation mesh it was given.
        FreeRoaming roaming(dir);
        scene = &roaming;
        roaming.Run(20.0);  // the streets fill and settle
        if (counting) {
            const int result = CountFrames(std::atoi(argv[2]), argv[3], dir);
            scene = nullptr;
            std::filesystem::remove_all(dir);
            return result;
        }
        CityStreets city(dir + "/streets");
        // The city must run before the copy is made, since BareStreets takes over just the cars
        // and walkers in play at that moment.
        city.Run(20.0);
        streets = &city;
        engine::bench::BareStreets bareStreets(city.rt, city.rt.Service<engine::NavMesh>());
        bare = &bareStreets;
        bareStreets.Frame(FreeRoaming::kFrameStep);
        benchmark::RegisterBenchmark("BM_PopulatedScene", BM_PopulatedScene)->MinTime(3.0);
        benchmark::RegisterBenchmark("BM_CityWithLife", BM_CityWithLife)->MinTime(3.0);
        benchmark::RegisterBenchmark("BM_CityWithLifeUnposed", BM_CityWithLifeUnposed)
            ->MinTime(3.0);
        benchmark::RegisterBenchmark("BM_BareStreets", BM_BareStreets)->MinTime(3.0);
        benchmark::RegisterBenchmark("BM_WithoutWalkers", BM_WithoutWalkers)->MinTime(3.0);
        benchmark::RegisterBenchmark("BM_WithoutCars", BM_WithoutCars)->MinTime(3.0);
        benchmark::RegisterBenchmark("BM_SceneWithoutCityLife", BM_SceneWithoutCityLife)
            ->MinTime(3.0);
        engine::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const auto& t = reporter.realTimes;  // nanoseconds per frame
        // A command-line filter can leave benchmarks out, and at() would throw for a missing name,
        // so each line is printed only when its times are there.
        if (t.count("BM_PopulatedScene")) {
            const double frame = t.at("BM_PopulatedScene") * 1e-9;
            // Game time per frame over real time per frame: a step of 0.02 s simulated in 0.0002 s
            // would print 100.0.
            std::printf("populated scene: %.1f game seconds per real second (goal 100)\n",
                        FreeRoaming::kFrameStep / frame);
        }
        // The times are in nanoseconds, so 180000 with life and 150000 without it print 30.0 us.
        if (t.count("BM_PopulatedScene") && t.count("BM_SceneWithoutCityLife")) {
            std::printf("city life adds %.1f us a frame to the gameplay scene\n",
                        (t.at("BM_PopulatedScene") - t.at("BM_SceneWithoutCityLife")) * 1e-3);
        }
        if (t.count("BM_CityWithLife")) {
            std::printf("the city with its life alone: %.1f game seconds per real second\n",
                        FreeRoaming::kFrameStep / (t.at("BM_CityWithLife") * 1e-9));
        }
        // The unposed run is the one compared, as the bare side does no posing. 120000 ns against
        // 100000 ns prints 1.20x.
        if (t.count("BM_CityWithLifeUnposed") && t.count("BM_BareStreets")) {
            std::printf(
                "the same bodies and agents, ours / bare Bullet and Detour: %.2fx (goal "
                "within 1.3x)\n",
                t.at("BM_CityWithLifeUnposed") / t.at("BM_BareStreets"));
        }
        // Ten minutes of game time with the traffic running: the memory stays where it was.
        if (std::getenv("CITYLIFE_MEMORY") != nullptr) {
            // Both readings come from the same process, so what the other city and the bare copy
            // hold counts in each and drops out of the difference.
            const long before = ResidentKiB();
            roaming.Run(600.0);
            const long after = ResidentKiB();
            std::printf("resident memory over 10 game minutes: %ld KiB -> %ld KiB (%+ld KiB)\n",
                        before, after, after - before);
        }
        streets = nullptr;
        bare = nullptr;
        scene = nullptr;
    }
    std::filesystem::remove_all(dir);
    benchmark::Shutdown();
    return 0;
}

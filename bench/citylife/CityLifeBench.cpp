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

#include "bench/citylife/FreeRoaming.h"
#include "bench/support/RatioReporter.h"
#include "city/CityPopulation.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

using engine::bench::FreeRoaming;

FreeRoaming* scene = nullptr;

game::CityPopulation* Life() {
    return scene->runtime().FindObjectOfType<game::CityPopulation>();
}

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
    scene->Run(2.0);
    for (auto _ : state) {
        scene->runtime().Frame(FreeRoaming::kFrameStep);
    }
    const game::CityPopulation* life = Life();
    state.counters["cars"] = life != nullptr ? life->carsActive() : 0;
    state.counters["walkers"] = life != nullptr ? life->walkersActive() : 0;
}

void Toggle(const char* path, bool on) {
    if (engine::GameObject* o = scene->runtime().Find(path)) {
        o->SetActive(on);
    }
}

void BM_WithoutWalkers(benchmark::State& state) {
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
    SetLife(true);
}

}  // namespace

// `--frames N CONFIG` runs N frames of one configuration (populated, nowalkers, nocars,
// nolife) after the warm-up and exits: under `valgrind --tool=callgrind --instr-atstart=no`
// it counts the instructions of those frames alone, which a busy machine cannot make noisy.
int CountFrames(int frames, const std::string& config) {
    if (config == "nowalkers") {
        Toggle("CityLife/People", false);
    } else if (config == "nocars") {
        Toggle("Traffic", false);
    } else if (config == "nolife") {
        SetLife(false);
    }
    scene->Run(1.0);
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < frames; ++i) {
        scene->runtime().Frame(FreeRoaming::kFrameStep);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    if (std::getenv("CITYLIFE_VOICES") != nullptr) {
        for (auto* a : scene->runtime().FindObjectsOfType<engine::AudioSource>()) {
            if (a->isPlaying()) {
                std::printf("playing %s\n", a->gameObject()->path().c_str());
            }
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Error);
    const bool counting = argc == 4 && std::string(argv[1]) == "--frames";
    benchmark::Initialize(&argc, argv);
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("citylife-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(dir);
    {
        FreeRoaming roaming(dir);
        scene = &roaming;
        roaming.Run(20.0);  // the streets fill and settle
        if (counting) {
            const int result = CountFrames(std::atoi(argv[2]), argv[3]);
            scene = nullptr;
            std::filesystem::remove_all(dir);
            return result;
        }
        benchmark::RegisterBenchmark("BM_PopulatedScene", BM_PopulatedScene)->MinTime(3.0);
        benchmark::RegisterBenchmark("BM_WithoutWalkers", BM_WithoutWalkers)->MinTime(3.0);
        benchmark::RegisterBenchmark("BM_WithoutCars", BM_WithoutCars)->MinTime(3.0);
        benchmark::RegisterBenchmark("BM_SceneWithoutCityLife", BM_SceneWithoutCityLife)
            ->MinTime(3.0);
        engine::bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const auto& t = reporter.realTimes;  // nanoseconds per frame
        if (t.count("BM_PopulatedScene")) {
            const double frame = t.at("BM_PopulatedScene") * 1e-9;
            std::printf("populated scene: %.1f game seconds per real second (goal 100)\n",
                        FreeRoaming::kFrameStep / frame);
        }
        if (t.count("BM_PopulatedScene") && t.count("BM_SceneWithoutCityLife")) {
            std::printf("city life adds %.1f us a frame\n",
                        (t.at("BM_PopulatedScene") - t.at("BM_SceneWithoutCityLife")) * 1e-3);
        }
        scene = nullptr;
    }
    std::filesystem::remove_all(dir);
    benchmark::Shutdown();
    return 0;
}

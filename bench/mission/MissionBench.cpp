// A career mission without a window, on one core: how many game seconds a real second
// simulates, and where a frame's time goes by subsystem (the runtime's frame timers). Run it
// pinned to one core: `taskset -c 2 build/<dir>/bench/mission/glacivar_bench_mission`.
//
//   glacivar_bench_mission [--mission N] [benchmark flags]   one mission (the busiest by default)
//   glacivar_bench_mission --survey                          every mission's frame cost
//   glacivar_bench_mission --frames N [--mission M]          N frames, for callgrind
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "bench/support/RatioReporter.h"
#include "core/GameManager.h"
#include "platform/runtime/FrameTimers.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/SceneCensus.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
// The mission with the dearest frame of the thirty: the most instructions over 120 frames
// under callgrind (`--frames 120 --mission N`), which the machine's load does not move;
// `--survey` times them all, but a busy machine moves those times more than the missions differ.
constexpr int kBusiestMission = 6;
// Game seconds after the scene load before measuring: the intro flight is over and the
// mission's people and the traffic are in play.
constexpr double kSettleSeconds = 20.0;

constexpr const char* kToFirstMission = R"(wait 1
click @AcceptPrivacy
wait 4
click @OnHeroSelectionPlayButtonClicked
wait 1
click @OnModeSelectionPlayButtonClicked
wait 1
click @OnLevelSelectionPlayClicked
wait 3
click @SwitchScene
wait 4
)";

class Mission {
public:
    explicit Mission(const fs::path& dir) {
        std::ofstream(dir / "settings.json") << R"({"worldClockUrl": "http://127.0.0.1:9/"})";
        app::Options options;
        options.mode = app::RunMode::Headless;
        options.dataDir = dir.string();
        game_ = std::make_unique<app::Game>(options, dir.string());
        const app::ScriptPlay played = app::PlayScript(rt(), kToFirstMission, "mission", kFrame);
        if (played.status != app::ScriptDriver::Status::Finished) {
            Fail(played.failure);
        }
    }
    engine::Runtime& rt() { return game_->runtime(); }

    // Loads career mission `n` (1-based) the way the results card's next button does, and
    // lets it settle.
    void Load(int n) {
        game::GameManager* gm = game::GameManager::Instance();
        if (gm == nullptr || n < 1 || static_cast<size_t>(n) > gm->LevelsDataList.size()) {
            Fail("no mission " + std::to_string(n));
        }
        gm->selectedMission = n - 1;
        gm->SelectedLevel = gm->LevelsDataList[static_cast<size_t>(n - 1)];
        gm->SelectedLevel->IsLocked = false;  // as if the career had reached it
        rt().LoadScene("GamePlay");
        Run(kSettleSeconds);
        if (rt().activeScene() == nullptr || rt().activeScene()->name != "GamePlay") {
            Fail("mission " + std::to_string(n) + " left the gameplay scene");
        }
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            rt().Frame(kFrame);
        }
    }
    // Seconds of this thread's processor time per frame over `frames` frames (a busy
    // machine's waits for a core left out).
    double FrameCost(int frames) {
        const double start = ThreadSeconds();
        for (int i = 0; i < frames; ++i) {
            rt().Frame(kFrame);
        }
        return (ThreadSeconds() - start) / frames;
    }
    static double ThreadSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "mission bench: %s\n", why.c_str());
        std::exit(1);
    }

private:
    std::unique_ptr<app::Game> game_;
};

Mission* mission = nullptr;

void BM_MissionFrame(benchmark::State& state) {
    for (auto _ : state) {
        mission->rt().Frame(kFrame);
    }
}

// The frame split by subsystem: a second pass with the timers on (they cost a clock read
// round each tick, so the total here is a little above the benchmark's).
void PrintSplit(engine::Runtime& rt, int frames) {
    engine::FrameTimers& timers = rt.frameTimers();
    timers.Reset();
    timers.SetEnabled(true);
    // Timed by the same clock as the phases.
    const auto start = std::chrono::steady_clock::now();
    mission->Run(frames * kFrame);
    const double total =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    timers.SetEnabled(false);
    std::printf("\n%-12s %12s %8s\n", "subsystem", "us / frame", "share");
    double counted = 0.0;
    for (size_t p = 0; p < engine::FrameTimers::kPhases; ++p) {
        const auto phase = static_cast<engine::FramePhase>(p);
        const double us = timers.Seconds(phase) / static_cast<double>(timers.frames()) * 1e6;
        counted += us;
        std::printf("%-12s %12.1f %7.1f%%\n", engine::FramePhaseName(phase), us,
                    100.0 * us / (total * 1e6));
    }
    std::printf("%-12s %12.1f %7.1f%%\n", "(untimed)", total * 1e6 - counted,
                100.0 * (total * 1e6 - counted) / (total * 1e6));
    std::printf("%-12s %12.1f\n", "whole frame", total * 1e6);
}

int Survey(Mission& m) {
    game::GameManager* gm = game::GameManager::Instance();
    const int count = gm != nullptr ? static_cast<int>(gm->LevelsDataList.size()) : 0;
    std::printf("%8s %10s %10s %12s %10s\n", "mission", "objects", "components", "us / frame",
                "x real");
    int busiest = 0;
    double dearest = 0.0;
    for (int n = 1; n <= count; ++n) {
        m.Load(n);
        const double cost = m.FrameCost(600);
        const engine::testing::SceneCensus c = engine::testing::SceneCensus::Of(m.rt());
        std::printf("%8d %10zu %10zu %12.1f %10.1f\n", n, c.objects, c.components, cost * 1e6,
                    kFrame / cost);
        std::fflush(stdout);
        if (cost > dearest) {
            dearest = cost;
            busiest = n;
        }
    }
    std::printf("busiest: mission %d, %.1f us a frame\n", busiest, dearest * 1e6);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Error);
    int missionNumber = kBusiestMission;
    int countFrames = -1;
    bool survey = false;
    // Our own flags first; the rest go to the benchmark library.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--mission" && i + 1 < argc) {
            missionNumber = std::atoi(argv[++i]);
        } else if (a == "--frames" && i + 1 < argc) {
            countFrames = std::atoi(argv[++i]);
        } else if (a == "--survey") {
            survey = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    const fs::path dir = fs::temp_directory_path() / ("mission-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    int code = 0;
    {
        Mission m(dir);
        mission = &m;
        if (survey) {
            code = Survey(m);
        } else {
            m.Load(missionNumber);
            if (countFrames >= 0) {
                CALLGRIND_START_INSTRUMENTATION;
                m.Run(countFrames * kFrame);
                CALLGRIND_STOP_INSTRUMENTATION;
            } else {
                benchmark::RegisterBenchmark("BM_MissionFrame", BM_MissionFrame)->MinTime(3.0);
                engine::bench::RatioReporter reporter;
                benchmark::RunSpecifiedBenchmarks(&reporter);
                if (reporter.realTimes.count("BM_MissionFrame")) {
                    const double real = reporter.realTimes.at("BM_MissionFrame") * 1e-9;
                    const double cpu = reporter.cpuTimes.at("BM_MissionFrame") * 1e-9;
                    std::printf(
                        "mission %d: %.1f game seconds per real second, %.1f per second of "
                        "processor time (goal 100: %.2fx of it)\n",
                        missionNumber, kFrame / real, kFrame / cpu, kFrame / cpu / 100.0);
                }
                PrintSplit(m.rt(), 600);
            }
        }
        mission = nullptr;
    }
    fs::remove_all(dir);
    benchmark::Shutdown();
    return code;
}

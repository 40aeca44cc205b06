// Cost of one runtime frame with a game-sized load, against the bare language doing the same
// work: the virtual Update calls, the delayed-call checks and calls, the coroutine resumes.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/CountingAllocator.h"

namespace {

using engine::Component;
using engine::NextFrame;
using engine::Routine;
using engine::Runtime;
using engine::testing::AllocationCount;

// The load shared by both sides. Calls and routines are attached to the first 1000 objects, so
// those objects carry both and the other 9000 only have an Update.
constexpr int kObjects = 10000;
constexpr int kCalls = 1000;
constexpr int kRoutines = 1000;
constexpr float kStep = 1.0f / 60.0f;

// The runtime side ---------------------------------------------------------------------------

class Ticker : public Component {
public:
    // Registers the methods under the names that MakeWorld passes to Invoke, InvokeRepeating and
    // StartCoroutine; the strings there must match these.
    Ticker() {
        Bind("Tick", &Ticker::Tick);
        Bind("Wait", &Ticker::Wait);
    }
    void Update() override { ++updates; }
    void Tick() { ++ticks; }
    // Never finishes: it waits a frame, counts the resume and waits again, so each routine stays
    // live for the whole run.
    Routine Wait() {
        for (;;) {
            co_await NextFrame();
            ++resumes;
        }
    }
    int updates = 0;
    int ticks = 0;
    int resumes = 0;
};

// `firingCalls`: the delayed calls repeat every frame; otherwise they wait far in the future.
std::unique_ptr<Runtime> MakeWorld(int objects, int calls, int routines, bool firingCalls) {
    auto runtime = std::make_unique<Runtime>();
    for (int i = 0; i < objects; ++i) {
        auto* t = runtime->CreateObject("Ticker")->AddComponent<Ticker>();
        if (i < calls) {
            if (firingCalls) {
                t->InvokeRepeating("Tick", 0.0f, kStep);
            } else {
                // Far beyond the simulated time of a run, so the call stays pending and a frame
                // pays for checking it but not for making it.
                t->Invoke("Tick", 1.0e9f);
            }
        }
        if (i < routines) {
            t->StartCoroutine("Wait");
        }
    }
    for (int i = 0; i < 5; ++i) {
        runtime->Frame(kStep);  // Start, first waits, scratch lists
    }
    return runtime;
}

// Times whole frames and reports the allocations per frame. The count is taken after MakeWorld has
// built and warmed up the world, so set-up allocations are left out.
void RunFrames(benchmark::State& state, Runtime& runtime) {
    const long before = AllocationCount();
    for (auto _ : state) {
        runtime.Frame(kStep);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_RuntimeFrame(benchmark::State& state) {
    auto runtime = MakeWorld(kObjects, kCalls, kRoutines, false);
    RunFrames(state, *runtime);
}

void BM_RuntimeFrameCallsFiring(benchmark::State& state) {
    auto runtime = MakeWorld(kObjects, kCalls, kRoutines, true);
    RunFrames(state, *runtime);
}

void BM_RuntimeUpdatesOnly(benchmark::State& state) {
    auto runtime = MakeWorld(kObjects, 0, 0, false);
    RunFrames(state, *runtime);
    // Inverting the rate gives time per update, in seconds: a 100 us frame over 10000 objects is
    // 1e-8, or 10 ns.
    state.counters["ns/update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The bare side: the same work without the runtime --------------------------------------------

struct BareBase {
    // Objects are owned and deleted through this base, which requires the virtual destructor.
    virtual ~BareBase() = default;
    virtual void Update() = 0;
};
struct BareTicker : BareBase {
    void Update() override { ++updates; }
    int updates = 0;
};

// A delayed call reduced to the time it is due, its repeat interval and what to run.
struct BareCall {
    double due;
    double rate;
    std::function<void()> call;
};

// The smallest coroutine type that can be resumed by hand. It has no destructor, so dropping a
// BareTask leaves the coroutine alive; whoever keeps the handle must destroy it.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Starts suspended, so creating the task runs none of its body; the first resume does.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

// The first resume only reaches the co_await, and counting starts with the second: after 3 frames
// a routine has added 2. `resumes` is held by reference and must outlive the coroutine.
BareTask BareWait(int& resumes) {
    for (;;) {
        co_await std::suspend_always{};
        ++resumes;
    }
}

// Does the runtime's three kinds of work with plain containers. The calls capture `this` and the
// routines refer to `resumes`, so a world has to stay at the address where it was built.
struct BareWorld {
    std::vector<std::unique_ptr<BareBase>> objects;
    std::vector<BareCall> calls;
    std::vector<std::coroutine_handle<BareTask::promise_type>> routines;
    int ticks = 0;
    int resumes = 0;
    double time = 0.0;

    BareWorld(int objectCount, int callCount, int routineCount, bool firingCalls) {
        for (int i = 0; i < objectCount; ++i) {
            objects.push_back(std::make_unique<BareTicker>());
        }
        for (int i = 0; i < callCount; ++i) {
            calls.push_back({firingCalls ? 0.0 : 1.0e9, kStep, [this] { ++ticks; }});
        }
        for (int i = 0; i < routineCount; ++i) {
            // The temporary task goes away here and the world takes over its handle, which the
            // destructor destroys.
            routines.push_back(BareWait(resumes).handle);
        }
    }
    ~BareWorld() {
        for (auto h : routines) {
            h.destroy();
        }
    }
    void Frame() {
        time += kStep;
        for (auto& o : objects) {
            o->Update();
        }
        for (BareCall& c : calls) {
            // In the firing case, `due` starts at 0 and grows by the same step as `time`, so it
            // stays one step behind and each call fires exactly once per frame. Otherwise `due` is
            // 1e9 and only the comparison is paid for.
            if (c.due <= time) {
                c.due += c.rate;
                c.call();
            }
        }
        for (auto h : routines) {
            h.resume();
        }
    }
};

void RunBare(benchmark::State& state, BareWorld& world) {
    for (auto _ : state) {
        world.Frame();
        // Makes the compiler treat memory as read here, so it can't drop or merge the counter
        // updates across frames.
        benchmark::ClobberMemory();
    }
}

void BM_BareFrame(benchmark::State& state) {
    BareWorld world(kObjects, kCalls, kRoutines, false);
    RunBare(state, world);
}

void BM_BareFrameCallsFiring(benchmark::State& state) {
    BareWorld world(kObjects, kCalls, kRoutines, true);
    RunBare(state, world);
}

void BM_BareUpdatesOnly(benchmark::State& state) {
    BareWorld world(kObjects, 0, 0, false);
    RunBare(state, world);
}

// Each runtime benchmark is registered next to the bare one with the same load; main pairs them by
// these names.
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RuntimeFrameCallsFiring)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFrameCallsFiring)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RuntimeUpdatesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareUpdatesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    engine::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::map<std::string, double>& microseconds = reporter.realTimes;

    // Runtime benchmark first, bare counterpart second. The names must match the registered
    // functions, or the pair is silently skipped below.
    const std::pair<const char*, const char*> pairs[] = {
        {"BM_RuntimeFrame", "BM_BareFrame"},
        {"BM_RuntimeFrameCallsFiring", "BM_BareFrameCallsFiring"},
        {"BM_RuntimeUpdatesOnly", "BM_BareUpdatesOnly"},
    };
    std::printf("\n%d objects with Update, %d delayed calls, %d routines waiting a frame\n",
                kObjects, kCalls, kRoutines);
    for (const auto& [ours, bare] : pairs) {
        const auto a = microseconds.find(ours);
        const auto b = microseconds.find(bare);
        if (a != microseconds.end() && b != microseconds.end()) {
            std::printf("%-28s %9.1f us/frame  bare %9.1f us  ratio %.2f\n", ours, a->second,
                        b->second, a->second / b->second);
        }
    }
    return 0;
}

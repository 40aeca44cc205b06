#include "bench/citylife/FreeRoaming.h"

#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/GameScriptTarget.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"

namespace engine::bench {
namespace {

constexpr const char* kMenuToFreeRoaming = R"(wait 1
click @AcceptPrivacy
wait 4
click @OnHeroSelectionPlayButtonClicked
click @OnFreeModeButtonClicked
click @OnModeSelectionPlayButtonClicked
wait 3
click @SwitchScene
wait 9
)";

}  // namespace

FreeRoaming::FreeRoaming(const std::string& dataDir) {
    app::Options options;
    options.mode = app::RunMode::Headless;
    options.dataDir = dataDir;
    game_ = std::make_unique<app::Game>(options, dataDir);
    app::Script script;
    std::string error;
    if (!app::ParseScript(kMenuToFreeRoaming, script, error)) {
        std::fprintf(stderr, "free roaming: %s\n", error.c_str());
        std::exit(1);
    }
    app::GameScriptTarget target(runtime(), nullptr);
    app::ScriptDriver driver(std::move(script), "menu", target);
    double realTime = 0.0;
    for (;;) {
        const app::ScriptDriver::Status status = driver.Step(realTime);
        if (status == app::ScriptDriver::Status::Failed) {
            std::fprintf(stderr, "free roaming: %s\n", driver.failure().c_str());
            std::exit(1);
        }
        if (status != app::ScriptDriver::Status::Running) {
            break;
        }
        runtime().Frame(kFrameStep);
        realTime += kFrameStep;
    }
}

void FreeRoaming::Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrameStep + 0.5); ++i) {
        runtime().Frame(kFrameStep);
    }
}

}  // namespace engine::bench

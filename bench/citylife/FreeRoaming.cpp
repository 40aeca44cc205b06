/*
 * Starts the game headless, plays the menu script to reach free roaming, and then advances it by
 * whole frames on request. The constructor ends the process with status 1 if the script fails, so
 * callers need no check of their own.
 */
#include "bench/citylife/FreeRoaming.h"

#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/PlayScript.h"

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
    const app::ScriptPlay played =
        app::PlayScript(runtime(), kMenuToFreeRoaming, "menu", kFrameStep);
    if (played.status == app::ScriptDriver::Status::Failed) {
        std::fprintf(stderr, "free roaming: %s\n", played.failure.c_str());
        std::exit(1);
    }
}

void FreeRoaming::Run(double seconds) {
    // Rounds to the nearest whole frame, so the time simulated can differ from the request by up
    // to half a step.
    for (int i = 0; i < static_cast<int>(seconds / kFrameStep + 0.5); ++i) {
        runtime().Frame(kFrameStep);
    }
}

}  // namespace engine::bench

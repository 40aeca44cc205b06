// glacivar: the command line. See README.md for the modes and DESIGN notes in docs/.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/Game.h"
#include "app/GameScriptTarget.h"
#include "app/HeadlessLoop.h"
#include "app/PrefsCommand.h"
#include "app/StateDump.h"
#include "platform/runtime/Log.h"

namespace {

constexpr double kDefaultHeadlessSeconds = 10.0;

bool LoadScript(const std::string& path, app::Script& script, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read script " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string parseError;
    if (!app::ParseScript(text.str(), script, parseError)) {
        error = path + ":" + parseError;
        return false;
    }
    return true;
}

int RunHeadless(const app::Options& options, const std::string& dataDir) {
    app::Script script;
    std::string error;
    if (!options.scriptPath.empty() && !LoadScript(options.scriptPath, script, error)) {
        std::cerr << "glacivar: " << error << "\n";
        return 2;
    }
    app::Game game(options, dataDir);
    app::GameScriptTarget target(game.runtime(), nullptr);
    app::ScriptDriver driver(std::move(script), options.scriptPath, target);

    app::LoopSettings settings;
    settings.script = options.scriptPath.empty() ? nullptr : &driver;
    settings.seconds =
        options.seconds.value_or(options.scriptPath.empty() ? kDefaultHeadlessSeconds : -1.0);
    const app::LoopOutcome outcome = app::RunFixedLoop(game.runtime(), settings);
    if (outcome.exitCode != 0) {
        std::cerr << "glacivar: " << outcome.message << "\n";
    }
    if (!options.dumpPath.empty()) {
        if (!app::WriteStateDump(game.runtime(), options.dumpPath, error)) {
            std::cerr << "glacivar: " << error << "\n";
            return outcome.exitCode != 0 ? outcome.exitCode : 1;
        }
    }
    game.Shutdown();
    return outcome.exitCode;
}

int RunWindowed(const app::Options& /*options*/, const std::string& /*dataDir*/) {
    std::cerr << "glacivar: this build has no window yet; run with --headless\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The terminal shows warnings and errors; the data directory's log has everything.
    const char* verbose = std::getenv("GLACIVAR_VERBOSE");
    engine::Log::SetStderrThreshold(verbose != nullptr && *verbose == '1'
                                        ? engine::LogLevel::Debug
                                        : engine::LogLevel::Warning);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "glacivar: " << parsed.error << "\n" << app::UsageText();
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.mode == app::RunMode::Help) {
        std::cout << app::UsageText();
        return 0;
    }
    std::string error;
    const std::string dataDir = app::ResolveDataDirectory(options.dataDir, error);
    if (dataDir.empty()) {
        std::cerr << "glacivar: " << error << "\n";
        return 1;
    }
    switch (options.mode) {
        case app::RunMode::Prefs:
            return app::RunPrefsCommand(options.prefsArgs, dataDir, std::cout, std::cerr);
        case app::RunMode::Headless:
            return RunHeadless(options, dataDir);
        case app::RunMode::Window:
        case app::RunMode::Screenshot:
            return RunWindowed(options, dataDir);
        case app::RunMode::Help:
            break;
    }
    return 0;
}

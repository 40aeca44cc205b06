// glacivar: the command line. See README.md for the modes and DESIGN notes in docs/.
#include <cstdlib>
#include <functional>
#include <iostream>

#include "app/AutoplayRunner.h"
#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/Game.h"
#include "app/GameScriptTarget.h"
#include "app/HeadlessLoop.h"
#include "app/PrefsCommand.h"
#include "app/StateDump.h"
#include "app/WindowLoop.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/services/DataFile.h"
#include "platform/services/NotificationService.h"

namespace {

// Applies to headless and picture runs that have neither a script nor --seconds. A played window
// has no limit by default.
constexpr double kDefaultHeadlessSeconds = 10.0;
// Preference (int, 0 or 1): a played window pauses the game while it is not focused.
constexpr const char* kPauseOnFocusLossKey = "PauseOnFocusLoss";

// Fills script and returns true, or returns false with a message that lacks only the program's
// name. Parse errors start with the path and a colon, so that the user sees which file is meant.
bool LoadScript(const std::string& path, app::Script& script, std::string& error) {
    std::string text;
    std::string why;
    // Only Ok goes on to the parser; both failures return from inside the switch.
    switch (engine::DataFile::ReadText(path, app::kMaxScriptBytes, text, why)) {
        case engine::DataFile::Read::Missing:
            error = "cannot read script " + app::ScriptExcerpt(path, 200) + ": no such file";
            return false;
        case engine::DataFile::Read::Failed:
            error = "cannot read script: " + app::ScriptExcerpt(why, 300);
            return false;
        case engine::DataFile::Read::Ok:
            break;
    }
    std::string parseError;
    if (!app::ParseScript(text, script, parseError)) {
        error = app::ScriptExcerpt(path, 200) + ":" + parseError;
        return false;
    }
    return true;
}

// The script is loaded before the game is built, so a bad one costs nothing and returns 2. Other
// failures here return 1, and a failed loop returns its own code.
int RunHeadless(const app::Options& options, const std::string& dataDir) {
    app::Script script;
    std::string error;
    if (!options.scriptPath.empty() && !LoadScript(options.scriptPath, script, error)) {
        std::cerr << "glacivar: " << error << "\n";
        return 2;
    }
    app::Game game(options, dataDir);
    if (!game.CanSave(&error)) {
        std::cerr << "glacivar: " << error << "\n";
        return 1;
    }
    // No screenshot function is passed, since this mode has no window to take a picture of.
    app::GameScriptTarget target(game.runtime(), nullptr);
    // The script is moved into the driver, so the local variable must not be read after this.
    app::ScriptDriver driver(std::move(script), options.scriptPath, target);

    app::LoopSettings settings;
    settings.script = options.scriptPath.empty() ? nullptr : &driver;
    // An explicit --seconds wins in either case. Without it, a run with no script gets 10 seconds
    // and a scripted run gets -1.
    settings.seconds =
        options.seconds.value_or(options.scriptPath.empty() ? kDefaultHeadlessSeconds : -1.0);
    const app::LoopOutcome outcome = app::RunFixedLoop(game.runtime(), settings);
    if (outcome.exitCode != 0) {
        std::cerr << "glacivar: " << outcome.message << "\n";
    }
    // Written even after a failed loop, so the state it stopped in can be looked at. It has to
    // come before Shutdown, and the loop's exit code takes precedence over a failed dump.
    if (!options.dumpPath.empty()) {
        if (!app::WriteStateDump(game.runtime(), options.dumpPath, error)) {
            std::cerr << "glacivar: " << error << "\n";
            return outcome.exitCode != 0 ? outcome.exitCode : 1;
        }
    }
    game.Shutdown();
    return outcome.exitCode;
}

// A played window, or a hidden one whose picture is taken at the end (--screenshot). The
// picture run steps like a headless run: fixed 1/60 s frames, the script between frames and
// the same stopping rules, so a script gives the same frames in both modes.
int RunWindowed(const app::Options& options, const std::string& dataDir) {
    const bool picture = options.mode == app::RunMode::Screenshot;
    app::Script script;
    std::string error;
    if (!options.scriptPath.empty() && !LoadScript(options.scriptPath, script, error)) {
        std::cerr << "glacivar: " << error << "\n";
        return 2;
    }
    // Checked before the game is built. A picture run skips it because it can render offscreen.
    if (!picture && !app::ProbeDisplay(&error)) {
        app::PrintNoDisplay(error);
        return 1;
    }
    app::Game game(options, dataDir);
    if (!game.CanSave(&error)) {
        std::cerr << "glacivar: " << error << "\n";
        return 1;
    }
    engine::Runtime& runtime = game.runtime();
    // The window exists only inside RunWindow, so the screenshot function captures this pointer by
    // reference and beforeFrame fills it in before the script takes a step. It is valid only while
    // RunWindow runs. An empty string from the function means success.
    app::GameWindow* window = nullptr;
    app::GameScriptTarget target(runtime, [&window](const std::string& file) -> std::string {
        if (window == nullptr || !window->SaveScreenshot(file)) {
            return "could not write the screenshot " + file;
        }
        return "";
    });
    app::ScriptDriver driver(std::move(script), options.scriptPath, target);
    const bool hasScript = !options.scriptPath.empty();
    // A negative value means no time limit. Only a picture run without a script falls back to 10
    // seconds; a scripted run ends with its script, and a played one when the player closes it or
    // the game quits.
    const double seconds =
        options.seconds.value_or(picture && !hasScript ? kDefaultHeadlessSeconds : -1.0);

    app::WindowOptions settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    // Without the preferences service or the key, the game keeps running when focus is lost.
    if (const auto* prefs = runtime.FindService<engine::PlayerPrefs>()) {
        settings.pauseOnFocusLoss = prefs->GetInt(kPauseOnFocusLossKey, 0) != 0;
    }
    if (picture) {
        settings.requireDisplay = false;
        settings.hidden = true;
        // Nobody watches a hidden window, so frames run as fast as they can while each still
        // advances by the fixed step.
        settings.vsync = false;
        settings.fixedStep = app::LoopSettings::kFrameStep;
        settings.screenshotPath = options.screenshotPath;
    }
    int exitCode = 0;
    bool scriptDone = !hasScript;
    // The script steps first, so its commands take effect before the frame they precede. Returning
    // false ends the loop without running that frame, and RunWindow does not treat it as an error.
    settings.beforeFrame = [&](app::GameWindow& w, float /*step*/) {
        window = &w;
        const double now = runtime.time().unscaledTime;
        if (!scriptDone) {
            switch (driver.Step(now)) {
                case app::ScriptDriver::Status::Running:
                    break;
                case app::ScriptDriver::Status::Finished:
                    scriptDone = true;
                    break;
                case app::ScriptDriver::Status::Quit:
                    // Leaves exitCode at 0, so a script that quits counts as a success, unlike a
                    // failed one, which sets 2.
                    return false;
                case app::ScriptDriver::Status::Failed:
                    std::cerr << "glacivar: " << driver.failure() << "\n";
                    exitCode = 2;
                    return false;
            }
            // A finished script ends the run unless --seconds asks for more.
            if (scriptDone && seconds < 0.0) {
                return false;
            }
        }
        constexpr double kEpsilon = 1e-6;
        // The allowance absorbs rounding in the clock: with a limit of 10, a time of 9.9999995
        // already counts as reached and no extra frame runs.
        return seconds < 0.0 || now + kEpsilon < seconds;
    };
    const int windowCode = app::RunWindow(runtime, settings);
    // A script failure keeps its 2. Otherwise the window's own result decides, which is 1 when
    // there was no window or no picture.
    if (exitCode == 0) {
        exitCode = windowCode;
    }
    // By now the window is closed but the game is still up, which the dump needs. An earlier error
    // code is kept if the dump fails as well.
    if (!options.dumpPath.empty() && !app::WriteStateDump(runtime, options.dumpPath, error)) {
        std::cerr << "glacivar: " << error << "\n";
        exitCode = exitCode != 0 ? exitCode : 1;
    }
    game.Shutdown();
    return exitCode;
}

// Autoplay in a window: real frame times, so a person watches it at real speed.
int AutoplayWindow(engine::Runtime& runtime, const app::Options& options,
                   const std::function<bool()>& step) {
    app::WindowOptions window;
    window.title = "Glacivar - autoplay";
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    // step is captured by reference, which holds because RunWindow returns before this function
    // does. When step returns false, the window closes.
    window.beforeFrame = [&step](app::GameWindow& /*w*/, float /*dt*/) { return step(); };
    return app::RunWindow(runtime, window);
}

}  // namespace

// Returns 2 for a command line it cannot parse, 1 when the data directory or a needed display is
// missing, and otherwise the code of the chosen mode.
int main(int argc, char** argv) {
    // The terminal shows warnings and errors; the data directory's log has everything.
    const char* verbose = std::getenv("GLACIVAR_VERBOSE");
    // Only the first character counts: "1" and "10" both turn on debug output, while "true" does
    // not.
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
    // Listing reads only; every other mode saves (a run saves progress and settings).
    const bool onlyReads = options.mode == app::RunMode::Notifications ||
                           (options.mode == app::RunMode::Prefs && !options.prefsArgs.empty() &&
                            (options.prefsArgs[0] == "list" || options.prefsArgs[0] == "get"));
    std::string error;
    // The last argument is true for modes that write. "prefs list" and "prefs get" pass false,
    // while prefs with no arguments passes true. An empty result means failure, with the reason in
    // error.
    const std::string dataDir = app::ResolveDataDirectory(options.dataDir, error, !onlyReads);
    if (dataDir.empty()) {
        std::cerr << "glacivar: " << error << "\n";
        return 1;
    }
    switch (options.mode) {
        case app::RunMode::Prefs:
            return app::RunPrefsCommand(options.prefsArgs, dataDir, std::cout, std::cerr);
        case app::RunMode::Notifications:
            return engine::ListNotifications(dataDir, std::cout);
        case app::RunMode::Headless:
            return RunHeadless(options, dataDir);
        case app::RunMode::Autoplay:
            // Only autoplay in a window needs a display, and this is settled before the autoplay
            // run starts.
            if (options.autoplayWindow && !app::ProbeDisplay(&error)) {
                app::PrintNoDisplay(error);
                return 1;
            }
            // AutoplayWindow is handed over as a function, which takes the runtime and the step to
            // run before each frame.
            return app::RunAutoplay(options, dataDir, std::cout, std::cerr, AutoplayWindow);
        case app::RunMode::Window:
        case app::RunMode::Screenshot:
            return RunWindowed(options, dataDir);
        // Help has already returned above, so this case is not reached.
        case app::RunMode::Help:
            break;
    }
    return 0;
}

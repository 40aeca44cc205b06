#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

enum class RunMode { Window, Headless, Screenshot, Prefs, Notifications, Autoplay, Help };

// What the command line asked for. Parsing never exits; errors come back as text.
struct Options {
    RunMode mode = RunMode::Window;
    std::optional<double> seconds;  // real seconds of the loop
    std::string scriptPath;
    std::string dumpPath;  // "-" for stdout
    std::string screenshotPath;
    std::string dataDir;                 // "" = the default ($XDG_DATA_HOME/glacivar)
    std::string platform;                // "" = the settings file's, else desktop
    std::vector<std::string> prefsArgs;  // after "prefs"
    // autoplay: the career missions to play (ascending), the tutorial, call missions, and
    // whether to play in a window at real speed (else headless, as fast as it steps).
    std::vector<int> autoplayMissions;
    bool autoplayTutorial = false;
    int autoplayCalls = 0;
    bool autoplayWindow = false;
    bool autoplayVerbose = false;  // progress on stderr: what it does, game and real seconds
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app

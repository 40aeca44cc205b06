#pragma once

#include <functional>
#include <string>

#include "platform/services/UrlOpener.h"

namespace engine {
class PlayerPrefs;
class Runtime;
}  // namespace engine

namespace game {
struct GameSettings;
}

namespace content {

// What a run of the game is given: the program fills it from the command line, test
// fixtures from what they need.
struct GameServicesConfig {
    // Where the store, the settings file, the analytics and the reminders live; empty keeps
    // all of it in memory (tests).
    std::string dataDir;
    std::string platform;  // the command line's --platform; empty takes the settings file's
    engine::UrlOpener::Mode addresses = engine::UrlOpener::Mode::Record;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool sound = false;  // a real sound device (played windows only)
    // Every synthesised clip; false makes only the short ones, which debug-build tests want.
    bool allClips = true;
    // Runs on the store before any scene reads it (tests give consent, unlock missions).
    std::function<void(engine::PlayerPrefs&)> prepareStore;
    // Runs on the game settings once they are loaded (tests close the world clock's port).
    std::function<void(game::GameSettings&)> adjustSettings;
};

// Adds every service the game runs on, in the order the frame needs them: the preference
// store, device services, input, the interface, toasts, tweens, physics, navigation, sound,
// the advert, analytics and reminder services, the settings and the content tables. Only
// services that are not there yet are added.
void InstallGameServices(engine::Runtime& runtime, const GameServicesConfig& config);

}  // namespace content

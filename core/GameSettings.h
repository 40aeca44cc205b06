#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace engine {
class Runtime;
}

namespace game {

// Addresses the game opens, read from "settings.json" in the data directory. Every entry has
// a built-in default; a missing file, a file that is not JSON, or an entry of the wrong type
// or that is not an http(s) address leaves the default in place (with a log line), so the
// game never opens anything but a web address.
struct GameSettings {
    static constexpr const char* FileName = "settings.json";
    // Publishing accounts of the boot consent panel, index = AccountName (0 is "none").
    static constexpr size_t AccountCount = 7;

    std::array<std::string, AccountCount> accountPrivacyUrls;
    std::string privacyPolicyUrl;  // the menus' privacy link
    std::string storePageUrl;      // the game's own page in the app store (rating)
    std::string developerPageUrl;  // the maker's page in the app store
    std::string worldClockUrl;     // current date and time for the daily reward

    static GameSettings Defaults();
    // Reads <dataDir>/settings.json over the defaults.
    static GameSettings Load(const std::filesystem::path& dataDir);
    // Parses settings text over the defaults; `origin` names it in log lines.
    static GameSettings Parse(const std::string& text, const std::string& origin);

    // The settings service of the runtime; one with the defaults is added when none is.
    static const GameSettings& Of(engine::Runtime& runtime);
};

}  // namespace game

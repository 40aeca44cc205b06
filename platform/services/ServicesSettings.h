#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace engine {

// The settings of the local services: where their files go and how the four ad networks,
// the remote settings and the world clock behave. Read from "settings.json" in the data
// directory (the same file as the game's addresses); every entry has a default, and an
// entry of the wrong type or out of range (a number too large for a double included) keeps
// it, with a log line.
//
//   "platform"                       "desktop" | "android" | "ios" (the command line wins)
//   "adFillRates"                    {"Quorl": 1.0, "Merrow": 1.0, "Talvo": 1.0, "Vondra": 1.0}
//   "adLoadSeconds", "adRetrySeconds" how long a load takes, and the pause after no fill
//   "interstitialSeconds", "rewardedSeconds"  countdown of a house advert
//   "remoteSettingsUrl"              http(s) address of the remote settings ("" = file only)
//   "requestTimeoutSeconds"          time limit of one web request
//   "worldClockField"                field of a JSON world-clock answer holding the time
//   "worldClockFormat"               replaces the reward clock's time format when not ""; the
//                                    default reads the answers of the default world-clock
//                                    address (seconds and fractions included)
struct ServicesSettings {
    static constexpr const char* FileName = "settings.json";
    // A larger file (or one that is not a file) is not read; its defaults serve.
    static constexpr size_t MaxFileBytes = 256 * 1024;
    static constexpr size_t NetworkCount = 4;
    static constexpr std::array<const char*, NetworkCount> NetworkNames = {"Quorl", "Merrow",
                                                                           "Talvo", "Vondra"};

    std::filesystem::path dataDir;  // "" keeps every file in memory
    std::string platform = "desktop";
    std::array<float, NetworkCount> fillRates{1.0f, 1.0f, 1.0f, 1.0f};
    float adLoadSeconds = 1.0f;
    float adRetrySeconds = 10.0f;
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 15.0f;
    std::string remoteSettingsUrl;
    float requestTimeoutSeconds = 5.0f;
    std::string worldClockField = "datetime";
    std::string worldClockFormat = "yyyy-MM-dd'T'HH:mm:ss.FFFFFFFzzz";

    // Reads <dataDir>/settings.json over the defaults; dataDir is kept.
    static ServicesSettings Load(const std::filesystem::path& dataDir);
    static ServicesSettings Parse(const std::string& text, const std::string& origin);
};

}  // namespace engine

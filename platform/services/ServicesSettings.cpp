/*
 * Builds the services' settings by laying the entries of a JSON file over the defaults in the
 * struct. Load reads the file and hands its text to Parse, which checks entries one at a time
 * through ReadSeconds and ReadText. A bad entry therefore costs only itself, while text that is
 * not an object leaves the whole set at its defaults.
 */
#include "platform/services/ServicesSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/services/DataFile.h"
#include "platform/services/HttpRequest.h"
#include "platform/services/JsonText.h"

namespace engine {
namespace {

using nlohmann::json;

// Writes to target only when the entry is present and valid, so the caller's default survives
// otherwise. The check is made on the double, before narrowing to float, and both ends are
// allowed: with a max of 600, 600 is taken, while 700 is logged and the old value kept.
void ReadSeconds(const json& root, const char* key, float& target, float max,
                 const std::string& origin) {
    const auto it = root.find(key);
    if (it == root.end()) {
        return;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0 ||
        it->get<double>() > max) {
        Log::Warning("SERVICES", origin + ": '" + key + "' is not a number of seconds from 0 to " +
                                     std::to_string(static_cast<int>(max)) + "; keeping " +
                                     std::to_string(target));
        return;
    }
    target = static_cast<float>(it->get<double>());
}

// The limit is 256 bytes, not characters. An empty text passes and replaces the default.
void ReadText(const json& root, const char* key, std::string& target, const std::string& origin) {
    const auto it = root.find(key);
    if (it == root.end()) {
        return;
    }
    if (!it->is_string() || it->get<std::string>().size() > 256) {
        Log::Warning("SERVICES", origin + ": '" + key + "' is not a short text; ignored");
        return;
    }
    target = it->get<std::string>();
}

}  // namespace

ServicesSettings ServicesSettings::Parse(const std::string& text, const std::string& origin) {
    ServicesSettings s;
    const json root = JsonText::Parse(text);
    if (root.is_discarded() || !root.is_object()) {
        Log::Warning("SERVICES", origin + " is not a JSON object; using the defaults");
        return s;
    }
    // A short text is accepted here as it stands; it is not compared with the known platform
    // names.
    ReadText(root, "platform", s.platform, origin);
    if (const auto it = root.find("adFillRates"); it != root.end()) {
        if (!it->is_object()) {
            Log::Warning("SERVICES", origin + ": 'adFillRates' is not an object; ignored");
        } else {
            // Looking up the known names keeps fillRates in the order of NetworkNames; an entry
            // for another name is skipped without a log line.
            for (size_t i = 0; i < NetworkCount; ++i) {
                const auto rate = it->find(NetworkNames[i]);
                if (rate == it->end()) {
                    continue;
                }
                // The negated comparison also turns away a NaN, which a plain "less than 0" test
                // would let through.
                if (!rate->is_number() || !(rate->get<double>() >= 0.0) ||
                    rate->get<double>() > 1.0) {
                    Log::Warning("SERVICES", origin + ": fill rate of " + NetworkNames[i] +
                                                 " is not a number from 0 to 1; keeping 1");
                    continue;
                }
                s.fillRates[i] = static_cast<float>(rate->get<double>());
            }
        }
    }
    ReadSeconds(root, "adLoadSeconds", s.adLoadSeconds, 600.0f, origin);
    ReadSeconds(root, "adRetrySeconds", s.adRetrySeconds, 3600.0f, origin);
    ReadSeconds(root, "interstitialSeconds", s.interstitialSeconds, 600.0f, origin);
    ReadSeconds(root, "rewardedSeconds", s.rewardedSeconds, 600.0f, origin);
    ReadSeconds(root, "requestTimeoutSeconds", s.requestTimeoutSeconds, 120.0f, origin);
    // Zero passes ReadSeconds, but a request needs a real time limit, so it becomes 5 seconds
    // here. The other durations may stay 0.
    if (s.requestTimeoutSeconds <= 0.0f) {
        s.requestTimeoutSeconds = 5.0f;
    }
    // The address is read into a local first, so a refused one does not reach the settings. An
    // absent entry leaves it empty, which means no fetch.
    std::string url;
    ReadText(root, "remoteSettingsUrl", url, origin);
    std::string reason;
    if (!url.empty() && !HttpRequest::IsFetchable(url, reason)) {
        Log::Warning("SERVICES", origin + ": 'remoteSettingsUrl' refused (" + reason + ")");
    } else {
        s.remoteSettingsUrl = url;
    }
    ReadText(root, "worldClockField", s.worldClockField, origin);
    ReadText(root, "worldClockFormat", s.worldClockFormat, origin);
    return s;
}

ServicesSettings ServicesSettings::Load(const std::filesystem::path& dataDir) {
    ServicesSettings s;
    const std::filesystem::path path = dataDir / FileName;
    std::string text;
    std::string error;
    switch (DataFile::ReadText(path, MaxFileBytes, text, error)) {
        case DataFile::Read::Ok:
            s = Parse(text, path.string());
            break;
        case DataFile::Read::Failed:
            Log::Warning("SERVICES", error + "; using the defaults");
            break;
        case DataFile::Read::Missing:
            break;
    }
    // Set after the switch because Parse returns a fresh object with an empty dataDir, and
    // assigning that object would overwrite an earlier value.
    s.dataDir = dataDir;
    return s;
}

}  // namespace engine

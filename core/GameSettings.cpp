/*
 * Supplies the web addresses the game opens. Load reads the file and hands its text to Parse,
 * which starts from the built-in defaults and replaces an address only when the entry passes the
 * check in ReadAddress. Bad input therefore costs one entry or, at worst, the whole file, but a
 * complete set is still returned. Of gives the rest of the game the one shared copy held by the
 * runtime.
 */
#include "core/GameSettings.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DataFile.h"
#include "platform/services/JsonText.h"
#include "platform/services/ServicesSettings.h"

namespace game {
namespace {

using nlohmann::json;

bool IsWebAddress(const std::string& text) {
    return text.starts_with("https://") || text.starts_with("http://");
}

// A missing key is normal and stays silent; a present but unusable one is logged, and the target
// keeps its earlier value.
void ReadAddress(const json& root, const char* key, std::string& target,
                 const std::string& origin) {
    auto it = root.find(key);
    if (it == root.end()) {
        return;
    }
    // The type test must come first, because get<std::string>() throws on a value that is not a
    // string.
    if (!it->is_string() || !IsWebAddress(it->get<std::string>())) {
        engine::Log::Warning(
            "SETTINGS", origin + ": '" + key + "' is not an http(s) address; keeping " + target);
        return;
    }
    target = it->get<std::string>();
}

}  // namespace

GameSettings GameSettings::Defaults() {
    GameSettings s;
    s.accountPrivacyUrls[0] = "";
    // Starts at 1 because entry 0 stands for no account and stays empty.
    for (size_t i = 1; i < AccountCount; ++i) {
        s.accountPrivacyUrls[i] = "https://glacivar.example/privacy/account" + std::to_string(i);
    }
    s.privacyPolicyUrl = "https://glacivar.example/privacy";
    s.storePageUrl = "https://glacivar.example/store/glacivar";
    s.developerPageUrl = "https://glacivar.example/store/developer";
    s.worldClockUrl = "https://worldtimeapi.org/api/timezone/Etc/UTC";
    return s;
}

GameSettings GameSettings::Parse(const std::string& text, const std::string& origin) {
    GameSettings s = Defaults();
    const json root = engine::JsonText::Parse(text);
    // A discarded value marks text that failed to parse. Valid JSON with another root, such as an
    // array, is turned away as well, since the lookups below need an object.
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Warning("SETTINGS", origin + " is not a JSON object; using the defaults");
        return s;
    }
    ReadAddress(root, "privacyPolicyUrl", s.privacyPolicyUrl, origin);
    ReadAddress(root, "storePageUrl", s.storePageUrl, origin);
    ReadAddress(root, "developerPageUrl", s.developerPageUrl, origin);
    ReadAddress(root, "worldClockUrl", s.worldClockUrl, origin);
    // Accounts: {"1": "https://...", ...}; account 0 means none and has no address.
    if (auto it = root.find("accountPrivacyUrls"); it != root.end()) {
        if (!it->is_object()) {
            engine::Log::Warning("SETTINGS", origin + ": 'accountPrivacyUrls' is not an object");
        } else {
            // Looks up the keys "1" to "6"; any other key in the object is ignored without a log
            // line.
            for (size_t i = 1; i < AccountCount; ++i) {
                ReadAddress(*it, std::to_string(i).c_str(), s.accountPrivacyUrls[i], origin);
            }
        }
    }
    return s;
}

GameSettings GameSettings::Load(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = dataDir / FileName;
    std::string text;
    std::string error;
    // A missing file is an ordinary case and gives the defaults quietly, while a failed read logs
    // its error first.
    switch (engine::DataFile::ReadText(path, engine::ServicesSettings::MaxFileBytes, text, error)) {
        case engine::DataFile::Read::Ok:
            return Parse(text, path.string());
        case engine::DataFile::Read::Failed:
            engine::Log::Warning("SETTINGS", error + "; using the defaults");
            return Defaults();
        case engine::DataFile::Read::Missing:
            break;
    }
    return Defaults();
}

// The fallback holds the defaults and does not read the file, so loaded settings must be added to
// the runtime before the first call.
const GameSettings& GameSettings::Of(engine::Runtime& runtime) {
    if (const GameSettings* s = runtime.FindService<GameSettings>()) {
        return *s;
    }
    return runtime.AddService<GameSettings>(Defaults());
}

}  // namespace game

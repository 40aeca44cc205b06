/*
 * Answers key lookups from one JSON object that is settled at construction. The constructor adopts
 * the stored file first and then, given an address, starts a background request. BeginFrame checks
 * on that request and writes a good body to the same file without touching values_. Lookups
 * therefore give the same answers for the object's whole life, and a fetched copy counts only once
 * a later object reads it.
 */
#include "platform/services/RemoteSettings.h"

#include <limits>

#include "platform/runtime/Log.h"
#include "platform/services/DataFile.h"
#include "platform/services/JsonText.h"

namespace engine {
namespace {

// Applies the same test to a fetched body as Adopt applies to stored text, so a body that passes
// here can also be adopted at the next start.
bool IsSettingsObject(const std::string& text, std::string& reason) {
    const nlohmann::json j = JsonText::Parse(text);
    if (j.is_discarded() || !j.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    return true;
}

}  // namespace

RemoteSettings::RemoteSettings(std::filesystem::path dataDir, std::string url,
                               double timeoutSeconds)
    : dataDir_(std::move(dataDir)), url_(std::move(url)) {
    if (!dataDir_.empty()) {
        const std::filesystem::path path = dataDir_ / FileName;
        std::string text;
        std::string error;
        switch (DataFile::ReadText(path, MaxBytes, text, error)) {
            case DataFile::Read::Ok:
                Adopt(text, path.string());
                break;
            // No file is the normal state until a fetch has been stored, so unlike a failed read
            // it is not logged.
            case DataFile::Read::Missing:
                break;
            case DataFile::Read::Failed:
                Log::Warning("REMOTE", error + "; using the defaults");
                break;
        }
    }
    if (!url_.empty()) {
        request_ = std::make_unique<HttpRequest>();
        HttpRequest::Options options;
        options.url = url_;
        options.timeoutSeconds = timeoutSeconds;
        options.maxBytes = MaxBytes;
        options.accept = IsSettingsObject;
        request_->Start(std::move(options));
    }
}

std::unique_ptr<RemoteSettings> RemoteSettings::FromText(const std::string& json) {
    std::unique_ptr<RemoteSettings> s(new RemoteSettings());
    s->Adopt(json, "remote settings");
    return s;
}

// On bad text values_ stays the empty object it was initialised to, so lookups find no key and
// callers get their defaults.
void RemoteSettings::Adopt(const std::string& text, const std::string& origin) {
    nlohmann::json j = JsonText::Parse(text);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("REMOTE", origin + " is not a JSON object; using the defaults");
        return;
    }
    values_ = std::move(j);
}

bool RemoteSettings::HasKey(const std::string& key) const {
    return values_.contains(key);
}

std::optional<std::string> RemoteSettings::GetString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    if (!it->is_string()) {
        Log::Warning("REMOTE", "'" + key + "' is not a text; using the default");
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<int> RemoteSettings::GetInt(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    if (it->is_number_integer()) {
        // Signed and unsigned values are widened before the range check, so a large one is refused
        // instead of wrapping: 3000000000 is above 2147483647 and gives nothing. A number written
        // as 5.0 is stored as floating point and is refused as well.
        const auto wide = it->is_number_unsigned() ? static_cast<long double>(it->get<uint64_t>())
                                                   : static_cast<long double>(it->get<int64_t>());
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
            return static_cast<int>(wide);
        }
    }
    Log::Warning("REMOTE", "'" + key + "' is not a whole number in range; using the default");
    return std::nullopt;
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& def) const {
    return GetString(key).value_or(def);
}

int RemoteSettings::GetInt(const std::string& key, int def) const {
    return GetInt(key).value_or(def);
}

void RemoteSettings::BeginFrame(Runtime& /*runtime*/) {
    // A null request means that no fetch was asked for or that its outcome has been dealt with.
    if (request_ == nullptr || !request_->done()) {
        return;
    }
    const HttpRequest::Outcome& outcome = request_->outcome();
    if (!outcome.ok) {
        Log::Warning("REMOTE", "cannot fetch the remote settings: " + outcome.error);
    } else if (dataDir_.empty()) {
        Log::Info("REMOTE", "fetched the remote settings; no data directory to keep them");
    } else {
        std::string error;
        if (DataFile::WriteText(dataDir_ / FileName, outcome.body, error)) {
            Log::Info("REMOTE", "fetched the remote settings; they apply from the next start");
        } else {
            Log::Warning("REMOTE", error);
        }
    }
    // Must stay last, because outcome refers into the request. Dropping it on success and failure
    // alike means the outcome is handled once, and a failed fetch is not started again by this
    // object.
    request_.reset();
}

}  // namespace engine

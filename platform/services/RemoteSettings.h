#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/RuntimeSystem.h"
#include "platform/services/HttpRequest.h"

namespace engine {

// Settings the game's makers can change without a new build. The values in force are those
// of "remote_settings.json" in the data directory, read once when the service is created;
// when an address is given, the service also fetches a fresh copy in the background and
// keeps it in that file, so a remote change takes effect at the next start.
class RemoteSettings : public RuntimeSystem {
public:
    static constexpr const char* FileName = "remote_settings.json";
    static constexpr size_t MaxBytes = 256 * 1024;

    // dataDir "" means no file (the values stay empty); url "" means no fetch.
    RemoteSettings(std::filesystem::path dataDir, std::string url, double timeoutSeconds);
    // Values given directly (tests, tools).
    static std::unique_ptr<RemoteSettings> FromText(const std::string& json);

    bool HasKey(const std::string& key) const;
    // The value when the key holds one of that type; nothing otherwise (a wrong type is
    // logged once per read).
    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<int> GetInt(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    int GetInt(const std::string& key, int def) const;

    // Picks up the background fetch.
    void BeginFrame(Runtime& runtime) override;
    bool fetching() const { return request_ != nullptr; }
    HttpRequest* request() { return request_.get(); }

private:
    RemoteSettings() = default;
    void Adopt(const std::string& text, const std::string& origin);

    std::filesystem::path dataDir_;
    std::string url_;
    nlohmann::json values_ = nlohmann::json::object();
    std::unique_ptr<HttpRequest> request_;
};

}  // namespace engine

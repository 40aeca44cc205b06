#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/services/DateTime.h"

namespace engine {

// The analytics event sink: every custom event goes as one JSON line, its name and the
// moment it was sent, to "analytics.jsonl" in the data directory:
//   {"event":"GamePaused_AtGameTime:0:1:5","time":"2024-05-01T12:34:56.0000000+02:00"}
class AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    using Clock = std::function<DateTime()>;

    // dataDir "" keeps no file; clock defaults to the device's.
    explicit AnalyticsSink(const std::filesystem::path& dataDir, Clock clock = {});
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    void LogEvent(std::string_view name);

    int eventCount() const { return count_; }
    const std::string& lastEvent() const { return last_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    Clock clock_;
    int count_ = 0;
    std::string last_;
};

}  // namespace engine

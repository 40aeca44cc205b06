#include "platform/services/AnalyticsSink.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/services/DeviceClock.h"

namespace engine {

AnalyticsSink::AnalyticsSink(const std::filesystem::path& dataDir, Clock clock)
    : clock_(clock ? std::move(clock) : Clock(DeviceClock::SystemNow)) {
    if (dataDir.empty()) {
        return;
    }
    path_ = dataDir / FileName;
    file_ = std::fopen(path_.c_str(), "a");
    if (file_ == nullptr) {
        Log::Warning("ANALYTICS", "cannot open " + path_.string() + "; events are not kept");
    }
}

AnalyticsSink::~AnalyticsSink() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void AnalyticsSink::LogEvent(std::string_view name) {
    ++count_;
    last_ = std::string(name);
    Log::Debug("ANALYTICS", last_);
    if (file_ == nullptr) {
        return;
    }
    nlohmann::json line = {{"event", last_}, {"time", clock_().ToRoundTrip()}};
    // A name with broken UTF-8 (an item name from a data file) is kept, with its bad bytes
    // replaced, rather than dropped.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fprintf(file_, "%s\n", text.c_str());
    std::fflush(file_);
}

}  // namespace engine

#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/DateTime.h"
#include "platform/services/HttpRequest.h"

namespace engine {

// Asks a world-clock web service for the current date and time, without blocking: Request()
// starts the fetch on a worker, Poll() is called each frame until it answers Ready or
// Failed. The answer is either the time text itself (optionally in quotes) or a JSON object
// holding it under `field`; the text must match `format` exactly (see DateTimeFormat).
class WorldClock {
public:
    enum class State { Idle, Pending, Ready, Failed };

    struct Settings {
        std::string url;
        std::string format;
        std::string field = "datetime";
        int maxRetries = 3;
        double timeoutSeconds = 5.0;
    };

    // Starts asking; a previous request is dropped.
    void Request(const Settings& settings);
    // Main thread, each frame: picks up the answer and logs the failed attempts once.
    State Poll();
    State state() const { return state_; }
    // Valid in Ready.
    const DateTime& time() const { return time_; }
    // Why it failed (Failed).
    const std::string& error() const { return error_; }
    // Tools and tests: waits up to `limit` for the worker.
    bool WaitFor(std::chrono::milliseconds limit);

    // Reads one answer of the service. Nothing, with `error` saying why, for an empty,
    // oversized or malformed answer or a time in another format.
    static std::optional<DateTime> ReadAnswer(std::string_view body, std::string_view format,
                                              std::string_view field, std::string& error);
    static constexpr size_t MaxAnswerBytes = 16 * 1024;

private:
    Settings settings_;
    std::unique_ptr<HttpRequest> request_;
    State state_ = State::Idle;
    DateTime time_;
    std::string error_;
};

}  // namespace engine

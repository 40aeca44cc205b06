/*
 * Records log output by making itself the log's sink.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Log.h"

namespace engine {

// Collects log lines ("SUBSYSTEM: message") while it lives.
class LogCapture {
public:
    LogCapture() {
        // The lambda captures nothing, so it can be a plain function pointer; it gets the object
        // through self.
        Log::SetSink(
            [](LogLevel, std::string_view subsystem, std::string_view message, void* self) {
                static_cast<LogCapture*>(self)->lines.push_back(std::string(subsystem) + ": " +
                                                                std::string(message));
            },
            this);
    }
    // Clears the sink without restoring an earlier one, so captures must not overlap.
    ~LogCapture() { Log::SetSink(nullptr, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

}  // namespace engine

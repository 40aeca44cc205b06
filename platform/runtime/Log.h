#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine's log: every line names its subsystem ("PREFS: store moved aside ...").
// Lines go to stderr (from the threshold up) and, once a file is set, to that file too.
// It is the one process-wide facility of the engine, like the engine's console.
class Log {
public:
    static void Write(LogLevel level, std::string_view subsystem, std::string_view message);

    static void Debug(std::string_view subsystem, std::string_view message) {
        Write(LogLevel::Debug, subsystem, message);
    }
    static void Info(std::string_view subsystem, std::string_view message) {
        Write(LogLevel::Info, subsystem, message);
    }
    static void Warning(std::string_view subsystem, std::string_view message) {
        Write(LogLevel::Warning, subsystem, message);
    }
    static void Error(std::string_view subsystem, std::string_view message) {
        Write(LogLevel::Error, subsystem, message);
    }

    // Appends every later line to this file (the data directory's log); "" closes it. The
    // file never grows past maxBytes: when it is full (also when it is opened full) it
    // becomes <path>.1, replacing the older one, and a fresh file takes its place, so the
    // log holds the latest lines in at most twice maxBytes.
    static constexpr size_t DefaultMaxFileBytes = 1024 * 1024;
    static bool SetFile(const std::string& path, size_t maxBytes = DefaultMaxFileBytes);
    // Lines below this level are not written to stderr (the file gets everything from Info).
    static void SetStderrThreshold(LogLevel level);

    // Tests capture lines through this hook; nullptr removes it.
    using Sink = void (*)(LogLevel, std::string_view subsystem, std::string_view message, void*);
    static void SetSink(Sink sink, void* context);
};

}  // namespace engine

/*
 * Sends a log line to as many as three places: a sink callback, stderr and an appended file. The
 * static methods share one state object that holds the settings, the open file and a running count
 * of its bytes. Write hands the line to each place in turn. File lines go through WriteFileLine,
 * which cuts long text, rotates the file before it would overflow, and flushes. SetFile closes the
 * previous file before it opens the next.
 */
#include "platform/runtime/Log.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace engine {
namespace {

// A file line longer than this is cut: one runaway message must not fill the log.
constexpr size_t kMaxFileLineBytes = 16 * 1024;

struct LogState {
    std::FILE* file = nullptr;
    std::string path;
    size_t maxBytes = Log::DefaultMaxFileBytes;
    size_t bytes = 0;  // in the current file
    LogLevel stderrThreshold = LogLevel::Info;
    Log::Sink sink = nullptr;
    void* sinkContext = nullptr;
};

// Built on the first call, so code that logs during static initialisation already finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Moves the full file to <path>.1, replacing the older one, and starts a fresh file.
void Rotate(LogState& state) {
    if (state.file != nullptr) {
        std::fclose(state.file);
    }
    std::rename(state.path.c_str(), (state.path + ".1").c_str());
    state.file = std::fopen(state.path.c_str(), "a");
    state.bytes = 0;
}

// Opens the file for appending; a file that is already full is rotated first.
void OpenFile(LogState& state) {
    state.file = std::fopen(state.path.c_str(), "a");
    if (state.file == nullptr) {
        return;
    }
    std::fseek(state.file, 0, SEEK_END);
    const long size = std::ftell(state.file);
    // ftell gives -1 on failure, which is counted here as an empty file.
    state.bytes = size > 0 ? static_cast<size_t>(size) : 0;
    if (state.bytes >= state.maxBytes) {
        Rotate(state);
    }
}

void WriteFileLine(LogState& state, LogLevel level, std::string_view subsystem,
                   std::string_view message) {
    const bool cut = message.size() > kMaxFileLineBytes;
    if (cut) {
        message = message.substr(0, kMaxFileLineBytes);
    }
    const size_t length = std::strlen(LevelName(level)) + subsystem.size() + message.size() +
                          (cut ? 3 : 0) + 6;  // "[" "] " ": " "\n"
    // With maxBytes 100, a 25-byte line fits after 75 bytes but rotates the file after 76. An
    // empty file takes the line whatever its length, as rotating it would gain no room.
    if (state.bytes > 0 && state.bytes + length > state.maxBytes) {
        Rotate(state);
        // Rotate could not reopen the path. The null file makes Write skip this output until
        // SetFile opens one again.
        if (state.file == nullptr) {
            return;
        }
    }
    std::fprintf(state.file, "[%s] %.*s: %.*s%s\n", LevelName(level),
                 static_cast<int>(subsystem.size()), subsystem.data(),
                 static_cast<int>(message.size()), message.data(), cut ? "..." : "");
    // Hands the line to the system at once, so it is not lost in the stdio buffer if the process
    // dies.
    std::fflush(state.file);
    state.bytes += length;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view subsystem, std::string_view message) {
    LogState& state = State();
    // The sink comes before both level checks, so it receives Debug lines too.
    if (state.sink != nullptr) {
        state.sink(level, subsystem, message, state.sinkContext);
    }
    if (level >= state.stderrThreshold) {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(subsystem.size()), subsystem.data(),
                     static_cast<int>(message.size()), message.data());
    }
    if (state.file != nullptr && level >= LogLevel::Info) {
        WriteFileLine(state, level, subsystem, message);
    }
}

bool Log::SetFile(const std::string& path, size_t maxBytes) {
    LogState& state = State();
    if (state.file != nullptr) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    state.path = path;
    state.maxBytes = maxBytes;
    state.bytes = 0;
    if (path.empty()) {
        return true;
    }
    OpenFile(state);
    return state.file != nullptr;
}

void Log::SetStderrThreshold(LogLevel level) {
    State().stderrThreshold = level;
}

void Log::SetSink(Sink sink, void* context) {
    State().sink = sink;
    State().sinkContext = context;
}

}  // namespace engine

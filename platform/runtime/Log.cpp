#include "platform/runtime/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    LogLevel stderrThreshold = LogLevel::Info;
    Log::Sink sink = nullptr;
    void* sinkContext = nullptr;
};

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

}  // namespace

void Log::Write(LogLevel level, std::string_view subsystem, std::string_view message) {
    LogState& state = State();
    if (state.sink != nullptr) {
        state.sink(level, subsystem, message, state.sinkContext);
    }
    if (level >= state.stderrThreshold) {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(subsystem.size()), subsystem.data(),
                     static_cast<int>(message.size()), message.data());
    }
    if (state.file != nullptr && level >= LogLevel::Info) {
        std::fprintf(state.file, "[%s] %.*s: %.*s\n", LevelName(level),
                     static_cast<int>(subsystem.size()), subsystem.data(),
                     static_cast<int>(message.size()), message.data());
        std::fflush(state.file);
    }
}

bool Log::SetFile(const std::string& path) {
    LogState& state = State();
    if (state.file != nullptr) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    state.file = std::fopen(path.c_str(), "a");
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

#include "app/GameScriptTarget.h"

#include "app/StateDump.h"
#include "platform/runtime/Runtime.h"

namespace app {

std::string GameScriptTarget::ClickPath(const std::string& path) {
    return "no interface to click " + path;
}

std::string GameScriptTarget::ClickOperation(const std::string& operation) {
    return "no interface to click @" + operation;
}

std::string GameScriptTarget::Press(const std::string& name) {
    return "no input for " + name;
}

std::string GameScriptTarget::Release(const std::string& name) {
    return "no input for " + name;
}

std::string GameScriptTarget::Tap(const std::string& name) {
    return "no input for " + name;
}

std::string GameScriptTarget::Axis(const std::string& name, float /*value*/) {
    return "no input for " + name;
}

std::string GameScriptTarget::Dump(const std::string& target) {
    std::string error;
    return WriteStateDump(runtime_, target, error) ? "" : error;
}

std::string GameScriptTarget::Screenshot(const std::string& file) {
    if (!screenshot_) {
        return "screenshot needs --screenshot mode (a headless run draws nothing)";
    }
    return screenshot_(file);
}

}  // namespace app

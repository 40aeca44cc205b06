#include "app/GameScriptTarget.h"

#include <vector>

#include "app/StateDump.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

// One button is clicked; none or several is a script error that names what was found.
std::string ClickOne(engine::UiSystem* ui, const std::vector<engine::Button*>& buttons,
                     const std::string& what) {
    if (buttons.empty()) {
        return "no active button at " + what;
    }
    if (buttons.size() > 1) {
        std::string message = what + " matches " + std::to_string(buttons.size()) + " buttons:";
        for (const engine::Button* b : buttons) {
            message += " " + b->gameObject()->path();
        }
        return message;
    }
    const engine::UiClickResult result = ui->Click(buttons.front());
    return result.ok ? "" : result.message;
}

}  // namespace

std::string GameScriptTarget::ClickPath(const std::string& path) {
    auto* ui = runtime_.FindService<engine::UiSystem>();
    if (ui == nullptr) {
        return "no interface to click " + path;
    }
    return ClickOne(ui, ui->FindButtonsByPath(path), path);
}

std::string GameScriptTarget::ClickOperation(const std::string& operation) {
    auto* ui = runtime_.FindService<engine::UiSystem>();
    if (ui == nullptr) {
        return "no interface to click @" + operation;
    }
    return ClickOne(ui, ui->FindButtonsByOperation(operation), "@" + operation);
}

std::string GameScriptTarget::Press(const std::string& name) {
    auto* input = runtime_.FindService<engine::Input>();
    if (input == nullptr) {
        return "no input for " + name;
    }
    input->Press(name, engine::InputSource::Script);
    return "";
}

std::string GameScriptTarget::Release(const std::string& name) {
    auto* input = runtime_.FindService<engine::Input>();
    if (input == nullptr) {
        return "no input for " + name;
    }
    input->Release(name, engine::InputSource::Script);
    return "";
}

std::string GameScriptTarget::Tap(const std::string& name) {
    auto* input = runtime_.FindService<engine::Input>();
    if (input == nullptr) {
        return "no input for " + name;
    }
    input->Tap(name, engine::InputSource::Script);
    return "";
}

std::string GameScriptTarget::Axis(const std::string& name, float value) {
    auto* input = runtime_.FindService<engine::Input>();
    if (input == nullptr) {
        return "no input for " + name;
    }
    input->SetAxis(name, value, engine::InputSource::Script);
    return "";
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

/*
 * Carries out script commands on the running game, each answering with an empty string on success
 * or a message on failure. The interface and input services are looked up again at each call, so a
 * missing one turns into a message. Clicks look for buttons in the interface and go on only with a
 * single match; button and axis commands check the name through KeyBindings before they act on the
 * input service.
 */
#include "app/GameScriptTarget.h"

#include <vector>

#include "app/KeyBindings.h"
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
    // The interface can still refuse a button that was found, and its message then becomes the
    // script's error.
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

// Press, Release and Tap differ only in the call they hand to Button, which does the lookup and
// the name check. The Script source marks the input as coming from the script.
std::string GameScriptTarget::Press(const std::string& name) {
    return Button(name, [](engine::Input& input, std::string_view button) {
        input.Press(button, engine::InputSource::Script);
    });
}

std::string GameScriptTarget::Release(const std::string& name) {
    return Button(name, [](engine::Input& input, std::string_view button) {
        input.Release(button, engine::InputSource::Script);
    });
}

std::string GameScriptTarget::Tap(const std::string& name) {
    return Button(name, [](engine::Input& input, std::string_view button) {
        input.Tap(button, engine::InputSource::Script);
    });
}

std::string GameScriptTarget::Button(
    const std::string& name, const std::function<void(engine::Input&, std::string_view)>& act) {
    auto* input = runtime_.FindService<engine::Input>();
    if (input == nullptr) {
        return "no input for " + name;
    }
    // IsScriptButton resolves aliases by itself but answers only yes or no, so the name is
    // resolved again for the call: Enter is checked and sent as Return.
    if (!IsScriptButton(*input, name)) {
        return "no virtual button or key is called '" + name + "'";
    }
    act(*input, ScriptButtonName(name));
    return "";
}

std::string GameScriptTarget::Axis(const std::string& name, float value) {
    auto* input = runtime_.FindService<engine::Input>();
    if (input == nullptr) {
        return "no input for " + name;
    }
    // Unlike buttons, axis names have no aliases and are passed on as written.
    if (!IsScriptAxis(*input, name)) {
        return "no virtual axis is called '" + name + "'";
    }
    input->SetAxis(name, value, engine::InputSource::Script);
    return "";
}

std::string GameScriptTarget::Dump(const std::string& target) {
    std::string error;
    return WriteStateDump(runtime_, target, error) ? "" : error;
}

std::string GameScriptTarget::Screenshot(const std::string& file) {
    // An empty function means that this run has no way to draw; calling it would throw.
    if (!screenshot_) {
        return "screenshot needs --screenshot mode (a headless run draws nothing)";
    }
    return screenshot_(file);
}

}  // namespace app

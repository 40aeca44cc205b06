#pragma once

#include <functional>
#include <string_view>

#include "app/ScriptTarget.h"

namespace engine {
class Input;
class Runtime;
}  // namespace engine

namespace app {

// Carries a script's actions into the running game: clicks go through the interface's hit
// testing like a mouse click, key and axis commands through the input service. A button,
// key or axis name the game does not know (a typing error) is refused, so the script stops
// at it instead of running on without effect.
class GameScriptTarget : public ScriptTarget {
public:
    using ScreenshotFn = std::function<std::string(const std::string& file)>;

    GameScriptTarget(engine::Runtime& runtime, ScreenshotFn screenshot)
        : runtime_(runtime), screenshot_(std::move(screenshot)) {}

    std::string ClickPath(const std::string& path) override;
    std::string ClickOperation(const std::string& operation) override;
    std::string Press(const std::string& name) override;
    std::string Release(const std::string& name) override;
    std::string Tap(const std::string& name) override;
    std::string Axis(const std::string& name, float value) override;
    std::string Dump(const std::string& target) override;
    std::string Screenshot(const std::string& file) override;
    int SettleFrames(bool wasClick) const override { return wasClick ? 2 : 0; }

private:
    // Acts on a known button or key; a name the game does not know is a script error.
    std::string Button(const std::string& name,
                       const std::function<void(engine::Input&, std::string_view)>& act);

    engine::Runtime& runtime_;
    ScreenshotFn screenshot_;
};

}  // namespace app

#pragma once

#include <functional>

#include "app/ScriptTarget.h"

namespace engine {
class Runtime;
}

namespace app {

// Carries a script's actions into the running game: clicks go through the interface's hit
// testing like a mouse click, key and axis commands through the input service.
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
    engine::Runtime& runtime_;
    ScreenshotFn screenshot_;
};

}  // namespace app

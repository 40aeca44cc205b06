#pragma once

#include <memory>
#include <string>

#include "app/Game.h"

namespace engine::bench {

// The game without a window, taken through the menu into free roaming the way a player
// goes (the same script the QA runs use), in a data directory of its own.
class FreeRoaming {
public:
    static constexpr float kFrameStep = 1.0f / 60.0f;

    explicit FreeRoaming(const std::string& dataDir);
    Runtime& runtime() { return game_->runtime(); }
    // Frames of the headless loop for that many game seconds.
    void Run(double seconds);

private:
    std::unique_ptr<app::Game> game_;
};

}  // namespace engine::bench

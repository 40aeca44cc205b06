#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/runtime/Runtime.h"

namespace app {

// The running game: the runtime with every engine service plugged in, the game's scenes
// registered and the boot scene requested. Window and headless loops both drive it.
class Game {
public:
    Game(const Options& options, std::string dataDir);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Runtime& runtime() { return *runtime_; }
    const std::string& dataDir() const { return dataDir_; }
    // Saves the preference store (quitting saves, as on the phone).
    void Shutdown();
    // Whether the preference store has a file to save to; when not, `why` says so.
    bool CanSave(std::string* why) const;

private:
    std::string dataDir_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool shutDown_ = false;
};

}  // namespace app
